#pragma once

#include <string>

#include "core/text/texts.h"

// The English catalogue of the command line and its chart module, made at build time from
// res/translations/trivora-plan_en.ts: the same words the desktop program shows, without Qt.
namespace catalogue {

// The English text of source in context, empty when the catalogue has none (a texts::Lookup).
std::string English(const char *context, const char *source);

// Installs the lookup of language for every later texts::Tr: the catalogue for English,
// none (the source texts) for Chinese.
void Use(texts::Language language);

} // namespace catalogue
