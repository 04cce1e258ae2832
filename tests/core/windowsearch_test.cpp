#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/geometry/windowsearch.h"

namespace {

constexpr double kNone = EpochSummary::kNoValue;

// Steps 600 s apart from t = 1000, each (visible, PDOP).
std::vector<EpochSummary> Series(const std::vector<std::pair<int, double>> &values) {
    std::vector<EpochSummary> steps;
    for (std::size_t k = 0; k < values.size(); ++k) {
        EpochSummary e;
        e.m_time = static_cast<std::int32_t>(1000 + 600 * k);
        e.m_visible = static_cast<std::uint8_t>(values[k].first);
        e.m_pdop = values[k].second;
        e.m_gdop = values[k].second + 1.0;
        steps.push_back(e);
    }
    return steps;
}

// "first-last:minVisible:maxDop" per window, the DOP to two decimals or "-".
std::string Describe(const std::vector<GoodWindow> &windows) {
    std::string s;
    for (const GoodWindow &w : windows) {
        char dop[16] = "-";
        if (!std::isnan(w.m_maxDop))
            std::snprintf(dop, sizeof dop, "%.2f", w.m_maxDop);
        s += (s.empty() ? "" : " ") + std::to_string(w.m_nFirst) + "-" + std::to_string(w.m_nLast) +
             ":" + std::to_string(w.m_nMinVisible) + ":" + dop;
    }
    return s;
}

TEST(WindowSearch, TableOfStepSeries) {
    const auto pdop = [](double max, std::int64_t minLength = 0, int sats = 6) {
        return WindowThresholds{sats, DopKind::Pdop, max, minLength};
    };
    struct Case {
        const char *what;
        std::vector<std::pair<int, double>> steps;
        WindowThresholds thresholds;
        const char *expected;
    };
    const Case cases[] = {
        {"no steps", {}, pdop(3), ""},
        {"nothing good", {{5, 2}, {7, 4}, {4, kNone}}, pdop(3), ""},
        {"every step good: one window over all",
         {{6, 2.5}, {8, 1.5}, {7, 2}},
         pdop(3),
         "0-2:6:2.50"},
        {"at the very start and the very end",
         {{6, 2}, {7, 2.2}, {3, 9}, {9, 1.1}, {6, 2.9}},
         pdop(3),
         "0-1:6:2.20 3-4:6:2.90"},
        {"a single-step dip in the count splits a window",
         {{8, 2}, {8, 2}, {5, 2}, {8, 2}, {8, 2}},
         pdop(3),
         "0-1:8:2.00 3-4:8:2.00"},
        {"a single-step dip in the geometry splits a window",
         {{8, 2}, {8, 3.01}, {8, 2}},
         pdop(3),
         "0-0:8:2.00 2-2:8:2.00"},
        {"a step without a DOP value is not good",
         {{8, 2}, {8, kNone}, {8, 2}},
         pdop(3),
         "0-0:8:2.00 2-2:8:2.00"},
        {"thresholds met exactly count", {{6, 3}, {6, 3}}, pdop(3), "0-1:6:3.00"},
        {"length exactly met: 3 steps last 1200 s",
         {{6, 2}, {6, 2}, {6, 2}, {1, 2}, {6, 2}, {6, 2}},
         pdop(3, 1200),
         "0-2:6:2.00"},
        {"length one second short", {{6, 2}, {6, 2}, {6, 2}}, pdop(3, 1201), ""},
        {"a single good step lasts 0 s", {{1, 2}, {6, 2}, {1, 2}}, pdop(3), "1-1:6:2.00"},
        {"no DOP threshold: counts alone, worst DOP still reported",
         {{6, kNone}, {7, 4}, {6, 12}},
         WindowThresholds{6, DopKind::Pdop, std::nullopt, 0},
         "0-2:6:12.00"},
        {"no DOP threshold and no value anywhere",
         {{6, kNone}, {7, kNone}},
         WindowThresholds{6, DopKind::Pdop, std::nullopt, 0},
         "0-1:6:-"},
        {"another kind is judged: GDOP is PDOP + 1 here",
         {{6, 2}, {6, 2.5}},
         WindowThresholds{6, DopKind::Gdop, 3.2, 0},
         "0-0:6:3.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Describe(FindGoodWindows(Series(c.steps), c.thresholds)), c.expected) << c.what;
}

TEST(WindowSearch, WindowTimesAndLength) {
    const auto steps = Series({{4, 1}, {6, 2}, {6, 2}, {6, 2}, {6, 2}});
    const auto windows = FindGoodWindows(steps, {6, DopKind::Pdop, 3.0, 0});
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].m_start, 1600);
    EXPECT_EQ(windows[0].m_end, 3400);
    EXPECT_EQ(windows[0].Length(), 1800);
}

} // namespace
