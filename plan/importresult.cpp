#include "plan/importresult.h"

#include "core/texts.h"

#include <algorithm>
#include <tuple>

std::string ImportResult::RefusalText() const {
    if (m_nRefusalLine > 0)
        return texts::Arg(texts::Tr("ImportResult", "%1，第 %2 行：%3"),
                          {m_file.m_strPath, std::to_string(m_nRefusalLine), m_strRefusal});
    return texts::Arg(texts::Tr("ImportResult", "%1：%2"), {m_file.m_strPath, m_strRefusal});
}

void ImportResult::Count(std::optional<GnssSystem> system, ImportedKind kind, std::size_t n) {
    if (n == 0)
        return;
    // no system sorts after every system
    const auto order = [](const ImportCount &c) {
        return std::tuple(c.m_system ? SystemIndex(*c.m_system) : kSystemCount, c.m_kind);
    };
    const ImportCount key{system, kind, 0};
    auto at = std::lower_bound(
        m_counts.begin(), m_counts.end(), key,
        [&](const ImportCount &a, const ImportCount &b) { return order(a) < order(b); });
    if (at == m_counts.end() || order(*at) != order(key))
        at = m_counts.insert(at, key);
    at->m_nRead += n;
}
