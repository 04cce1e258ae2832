#include "core/text/texts.h"

#include <cstdlib>

namespace texts {

namespace {
Lookup g_lookup = nullptr;
Language g_language = Language::Chinese;
} // namespace

void SetLookup(Lookup lookup, Language language) {
    g_lookup = lookup;
    g_language = language;
}

Language CurrentLanguage() {
    return g_language;
}

std::string Tr(const char *context, const char *source) {
    if (g_lookup) {
        std::string text = g_lookup(context, source);
        if (!text.empty())
            return text;
    }
    return source;
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

Language LanguageOfLocale(std::string_view name) {
    return name.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

Language LanguageOfEnvironment() {
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return LanguageOfLocale(value);
    }
    return Language::English;
}

} // namespace texts
