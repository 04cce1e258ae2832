#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "core/geometry/spacevector.h"
#include "core/satid.h"

// The Earth-fixed positions of a run's satellites at each of its steps. They do not depend
// on where the sky is watched from, so one table serves the runs of many sites that
// forecast the same satellites at the same steps (the command line's --sites).
struct PositionTable {
    std::int64_t m_nKey = 0;              // what the satellites' records were chosen by (the
                                          // almanac group's time; 0 when chosen per step)
    std::vector<SatId> m_ids;             // the satellites, in run order
    std::vector<std::int32_t> m_times;    // the step times [GPS s]
    std::vector<SpaceVector> m_positions; // [m], step-major: step k, satellite i at
                                          // k * m_ids.size() + i

    // Step k's positions, one per satellite in run order.
    std::span<const SpaceVector> Step(std::size_t k) const {
        return std::span<const SpaceVector>(m_positions).subspan(k * m_ids.size(), m_ids.size());
    }
    bool Fits(std::int64_t key, std::span<const SatId> ids,
              std::span<const std::int32_t> times) const;
};

// One table shared by the runs of several threads: the first run that asks fills it (the
// others wait meanwhile), every later one with the same key, satellites and steps reads it.
class PositionCache {
public:
    // The table for these satellites and steps: made by make() (its key set to key) when
    // the cache is empty; nullptr when the cache holds a table of other satellites or steps (the
    // caller then computes its own positions). make() runs at most once per cache.
    std::shared_ptr<const PositionTable> For(std::int64_t key, std::span<const SatId> ids,
                                             std::span<const std::int32_t> times,
                                             const std::function<PositionTable()> &make);

private:
    std::mutex m_mutex;
    std::shared_ptr<const PositionTable> m_pTable;
};
