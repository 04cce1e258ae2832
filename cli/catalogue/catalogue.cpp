#include "cli/catalogue/catalogue.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace catalogue {

namespace {

struct Row {
    const char *m_context;
    const char *m_source;
    const char *m_english;
};

constexpr Row kRows[] = {
#include "trivora-plan_en.inc"
};

bool Before(const char *context, const char *source, const Row &row) {
    const int c = std::strcmp(context, row.m_context);
    return c < 0 || (c == 0 && std::strcmp(source, row.m_source) < 0);
}

} // namespace

std::string English(const char *context, const char *source) {
    // The rows are sorted by context and source, byte by byte.
    const auto at = std::partition_point(std::begin(kRows), std::end(kRows), [&](const Row &row) {
        return Before(row.m_context, row.m_source, Row{context, source, nullptr});
    });
    if (at != std::end(kRows) && std::strcmp(at->m_context, context) == 0 &&
        std::strcmp(at->m_source, source) == 0)
        return at->m_english;
    return {};
}

void Use(texts::Language language) {
    texts::SetLookup(language == texts::Language::English ? &English : nullptr, language);
}

} // namespace catalogue
