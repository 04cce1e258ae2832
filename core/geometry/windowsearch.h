#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/epochsummary.h"
#include "core/geometry/dopvalues.h"

// What makes a stretch of steps good enough to observe in.
struct WindowThresholds {
    int m_nMinSatellites = 4;          // at least this many visible at every step, 0..255
    DopKind m_dopKind = DopKind::Pdop; // the dilution judged and reported
    std::optional<double> m_maxDop;    // at most this at every step; none: not judged
    std::int64_t m_nMinLength = 0;     // the stretch lasts at least this long [s], >= 0

    friend bool operator==(const WindowThresholds &, const WindowThresholds &) = default;
};

// One good window: a maximal run of consecutive steps that all meet the satellite and DOP
// thresholds, long enough to count.
struct GoodWindow {
    std::size_t m_nFirst = 0; // index of its first step
    std::size_t m_nLast = 0;  // index of its last step (>= m_nFirst)
    std::int32_t m_start = 0; // GPS seconds of the first step
    std::int32_t m_end = 0;   // GPS seconds of the last step
    int m_nMinVisible = 0;    // fewest satellites at any of its steps
    // Worst (largest) dilution of the judged kind at any of its steps; NaN when no step of
    // it has a value (possible only without a DOP threshold).
    double m_maxDop = EpochSummary::kNoValue;

    // m_end - m_start [s]: the span the steps cover. The plan is known only at its steps,
    // so a window is never stretched beyond them; a single step lasts 0 s.
    std::int64_t Length() const { return std::int64_t{m_end} - m_start; }
};

// Every good window of a run's steps (in time order, as a prediction run leaves them), in
// time order. A step is good when it has at least m_nMinSatellites satellites and, with a
// DOP threshold, a value of the judged kind that is at most m_maxDop (a step without a
// value is not good). Each maximal run of good steps is one window, kept when its Length()
// is at least m_nMinLength. Thresholds met exactly count as met.
std::vector<GoodWindow> FindGoodWindows(std::span<const EpochSummary> steps,
                                        const WindowThresholds &thresholds);
