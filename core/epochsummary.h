#pragma once

#include <cstdint>
#include <limits>

// The result of one time step of a prediction run.
struct EpochSummary {
    std::int32_t m_time = 0;    // GPS seconds of the step
    std::uint8_t m_visible = 0; // satellites of the selected group above the cut-off
    // Geometric dilution of precision of those satellites; NaN when the step has none
    // (fewer than four satellites or a singular geometry).
    double m_gdop = std::numeric_limits<double>::quiet_NaN();
};
