#pragma once
// The English of the program's texts for the length of a scope, as the command line shows
// them outside a Chinese locale; the source texts (Chinese) again after it. Links the
// command line's catalogue (trivora_catalogue).

#include "cli/catalogue/catalogue.h"

namespace plantest {

class EnglishTexts {
public:
    EnglishTexts() { texts::SetLookup(&catalogue::English, texts::Language::English); }
    ~EnglishTexts() { texts::SetLookup(nullptr, texts::Language::Chinese); }
    EnglishTexts(const EnglishTexts &) = delete;
    EnglishTexts &operator=(const EnglishTexts &) = delete;
};

} // namespace plantest
