#include "shell/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

std::string QtLookup(const char *context, const char *source) {
    return QCoreApplication::translate(context, source).toStdString();
}

} // namespace

texts::Language ChosenLanguage(QSettings &settings) {
    const QString chosen = settings.value(QString::fromLatin1(kLanguageKey)).toString();
    if (chosen == QLatin1String("zh"))
        return texts::Language::Chinese;
    if (chosen == QLatin1String("en"))
        return texts::Language::English;
    return texts::LanguageOfEnvironment();
}

void RememberLanguage(QSettings &settings, texts::Language language) {
    settings.setValue(QString::fromLatin1(kLanguageKey), language == texts::Language::Chinese
                                                             ? QStringLiteral("zh")
                                                             : QStringLiteral("en"));
}

CLanguageTranslators::CLanguageTranslators() = default;

CLanguageTranslators::~CLanguageTranslators() {
    Remove();
    texts::SetLookup(nullptr, texts::Language::Chinese);
}

void CLanguageTranslators::Remove() {
    for (auto *translator : {m_pQt.get(), m_pProgram.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
    m_pQt.reset();
    m_pProgram.reset();
}

bool CLanguageTranslators::Install(texts::Language language) {
    Remove();
    texts::SetLookup(&QtLookup, language);
    if (language == texts::Language::Chinese) {
        // Qt's own dialogs (files, printing, message buttons) speak Chinese too.
        m_pQt = std::make_unique<QTranslator>();
        if (m_pQt->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(m_pQt.get());
        return true;
    }
    m_pProgram = std::make_unique<QTranslator>();
    if (!m_pProgram->load(QStringLiteral(":/translations/trivora-plan_en.qm"))) {
        texts::SetLookup(&QtLookup, texts::Language::Chinese);
        return false;
    }
    QCoreApplication::installTranslator(m_pProgram.get());
    return true;
}

QString HelpRoot() {
    return texts::CurrentLanguage() == texts::Language::English ? QStringLiteral("qrc:/help/en/")
                                                                : QStringLiteral("qrc:/help/");
}
