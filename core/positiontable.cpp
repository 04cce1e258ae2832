#include "core/positiontable.h"

#include <algorithm>

bool PositionTable::Fits(std::int64_t key, std::span<const SatId> ids,
                         std::span<const std::int32_t> times) const {
    return key == m_nKey && std::ranges::equal(ids, m_ids) && std::ranges::equal(times, m_times);
}

std::shared_ptr<const PositionTable>
PositionCache::For(std::int64_t key, std::span<const SatId> ids,
                   std::span<const std::int32_t> times,
                   const std::function<PositionTable()> &make) {
    std::lock_guard lock(m_mutex);
    if (!m_pTable) {
        PositionTable table = make();
        table.m_nKey = key;
        m_pTable = std::make_shared<const PositionTable>(std::move(table));
    }
    return m_pTable->Fits(key, ids, times) ? m_pTable : nullptr;
}
