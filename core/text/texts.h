#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The words a person reads. Every text of the program is written in its source language,
// Chinese, and looked up by a context and that source text in the language the front end
// chose: the desktop program asks Qt's translator, the command line its own catalogue; both
// are made from res/translations/trivora-plan_en.ts. Without a lookup a text stays Chinese, so
// the Chinese a person sees is the source text itself, byte for byte.
//
// The layers below the front ends report what happened as such a text, its context being the
// message id, and the values that go into it (%1..%9); the front end installs the lookup that
// words it in the user's language.

// Marks a source text that is looked up later (a table row, a constant): the translation
// tools read it as QT_TRANSLATE_NOOP, and texts::Tr as QCoreApplication::translate.
#define TRIVORA_TEXT(context, source) source

namespace texts {

enum class Language { Chinese, English };

// The text of source in the user's language (UTF-8); empty when the catalogue has none.
using Lookup = std::string (*)(const char *context, const char *source);

// Installs the lookup every later Tr uses (nullptr: the source texts) and the language it
// words in, which the date forms of the plan layer follow. A front end sets both at start-up,
// before any text is worded, and again when the user chooses another language.
void SetLookup(Lookup lookup, Language language);

// The language installed with the lookup: Chinese until a front end says otherwise.
Language CurrentLanguage();

// source (UTF-8) in the user's language: the lookup's text, or source itself when there is
// no lookup or it has no text for it.
std::string Tr(const char *context, const char *source);

// text with %1..%9 replaced by args[0..8], as QString::arg does it; a % not followed by the
// number of a given argument stays as it is.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);

// The language a locale name means: "zh", "zh_CN.UTF-8", "zh_TW" ... Chinese, anything else
// (also "", "C", "POSIX") English.
Language LanguageOfLocale(std::string_view name);

// The language of the messages the environment asks for: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty, as the C library picks the messages' locale.
Language LanguageOfEnvironment();

} // namespace texts
