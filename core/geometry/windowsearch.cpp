#include "core/geometry/windowsearch.h"

#include <algorithm>
#include <cmath>

std::vector<GoodWindow> FindGoodWindows(std::span<const EpochSummary> steps,
                                        const WindowThresholds &t) {
    const auto good = [&](const EpochSummary &e) {
        if (e.m_visible < t.m_nMinSatellites)
            return false;
        // a step without a value (NaN) compares false, so it fails a DOP threshold
        return !t.m_maxDop || e.Dop(t.m_dopKind) <= *t.m_maxDop;
    };

    std::vector<GoodWindow> windows;
    std::size_t k = 0;
    while (k < steps.size()) {
        if (!good(steps[k])) {
            ++k;
            continue;
        }
        GoodWindow w;
        w.m_nFirst = k;
        w.m_nMinVisible = steps[k].m_visible;
        for (; k < steps.size() && good(steps[k]); ++k) {
            const EpochSummary &e = steps[k];
            w.m_nLast = k;
            w.m_nMinVisible = std::min<int>(w.m_nMinVisible, e.m_visible);
            const double dop = e.Dop(t.m_dopKind);
            if (!std::isnan(dop) && (std::isnan(w.m_maxDop) || dop > w.m_maxDop))
                w.m_maxDop = dop;
        }
        w.m_start = steps[w.m_nFirst].m_time;
        w.m_end = steps[w.m_nLast].m_time;
        if (w.Length() >= t.m_nMinLength)
            windows.push_back(w);
    }
    return windows;
}
