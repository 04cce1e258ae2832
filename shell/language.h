#pragma once
// The language of the desktop program: View > Language when the user chose one (remembered
// with the other settings), else the system locale (zh_* Chinese, anything else English).
// Chinese is the program's source language: it needs no catalogue of ours, only Qt's own
// Chinese for Qt's dialogs; English loads the program's catalogue built from
// res/translations/trivora-plan_en.ts.

#include <QString>

#include <memory>

#include "core/text/texts.h"

class QSettings;
class QTranslator;

//! The settings key of the user's choice: "zh" or "en"; absent while none was made.
inline constexpr const char *kLanguageKey = "Language";

//! The language chosen in settings, else that of the locale (LC_ALL, LC_MESSAGES, LANG).
texts::Language ChosenLanguage(QSettings &settings);
//! Remembers the user's choice.
void RememberLanguage(QSettings &settings, texts::Language language);

//! The translators of one language, installed into the application while it lives. The
//! language the program speaks is the one record of it below the shell,
//! texts::CurrentLanguage(), which Install sets.
class CLanguageTranslators {
public:
    CLanguageTranslators();
    ~CLanguageTranslators();
    //! Installs language's translators in place of those installed before, and the lookup of
    //! the layers below the shell through Qt's translator. False when the program's English
    //! catalogue could not be loaded (the texts then stay Chinese).
    bool Install(texts::Language language);

private:
    void Remove();
    std::unique_ptr<QTranslator> m_pQt;      // Qt's own dialogs and buttons
    std::unique_ptr<QTranslator> m_pProgram; // the program's texts (English only)
};

//! The help folder of the language shown, "qrc:/help/" or "qrc:/help/en/".
QString HelpRoot();
