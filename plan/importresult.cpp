#include "plan/importresult.h"

#include "core/text/texts.h"

#include <algorithm>
#include <tuple>

std::string ImportResult::RefusalText() const {
    if (m_nRefusalLine > 0)
        return texts::Arg(texts::Tr("ImportResult", "%1，第 %2 行：%3"),
                          {m_file.m_strPath, std::to_string(m_nRefusalLine), m_strRefusal});
    return texts::Arg(texts::Tr("ImportResult", "%1：%2"), {m_file.m_strPath, m_strRefusal});
}

void ImportResult::NotePassedOver(const std::vector<orbitlimits::PassedOver> &passedOver) {
    for (std::size_t i = 0; i < passedOver.size() && i < kMaxPassedOverNotes; ++i)
        m_notes.push_back(texts::Arg(texts::Tr("ImportResult", "略过第 %1 行的记录：%2"),
                                     {std::to_string(passedOver[i].line), passedOver[i].reason}));
    if (passedOver.size() > kMaxPassedOverNotes)
        m_notes.push_back(texts::Arg(texts::Tr("ImportResult", "另有 %1 个轨道不可能的记录被略过"),
                                     {std::to_string(passedOver.size() - kMaxPassedOverNotes)}));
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
