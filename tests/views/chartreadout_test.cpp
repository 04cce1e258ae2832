// What the charts read out under the pointer: the step, row or track point under a pixel,
// with its time in the clock of the axes and its value, on the layout each chart draws.

#include "core/time/gpstime.h"
#include "core/time/leapseconds.h"
#include "plan/ruzidedoc.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/tzscope.h"
#include "views/isdopview.h"
#include "views/istrackview.h"
#include "views/ruzideview.h"
#include "views/svnumview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

const sys_seconds kStart = sys_days{2025y / April / 16} + 10h;
const auto kT0 = static_cast<std::int32_t>(leapseconds::GpsSecondsFromUtc(kStart));
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// One hour in seven steps of 600 s; the page 1000 x 500 puts R at (200, 100, 800, 400).
void SetPlan(CRuZideDoc &doc) {
    doc.SetPlan({GeodeticPoint{}, 10, kStart, kStart + 1h});
    const std::uint8_t visible[] = {4, 5, 6, 7, 8, 9, 10};
    const double gdop[] = {kNoValue, 9.0, 2.5, 2.25, 1.875, 3.0, 4.0};
    for (int i = 0; i < 7; ++i)
        ResultOf(doc).m_epochs.push_back({kT0 + 600 * i, visible[i], gdop[i]});
}

// A satellite up (0.5 rad, azimuth -0.5 rad) at the steps given, below the horizon otherwise.
plantest::TrackedAlmanac Satellite(int prn, const std::vector<bool> &up) {
    plantest::TrackedAlmanac a;
    a.almanac->m_prn = static_cast<std::uint8_t>(prn);
    for (std::size_t i = 0; i < up.size(); ++i) {
        SkyPoint p;
        p.m_azimuth = -0.5;
        p.m_elevation = up[i] ? 0.5 : -0.2;
        p.m_time = kT0 + 600 * static_cast<std::int32_t>(i);
        a.track.push_back(p);
    }
    return a;
}

std::string TextAt(const CChartView &view, Size page, Point p) {
    const RecordingCanvas canvas(page);
    const std::optional<ChartReadout> readout = view.ReadoutAt(canvas, p);
    return readout ? readout->text : "none";
}

} // namespace

TEST(ChartReadout, BarChartsReadTheStepOfTheBarUnderThePointer) {
    CRuZideDoc doc;
    SetPlan(doc);
    const CSVNumView count(doc);
    const CIsDopView dop(doc);
    // Six bars of 100 units: bar i from x = 200 + 100 i, its step's time and value.
    struct Case {
        Point p;
        const char *count;
        const char *dop;
    };
    const Case cases[] = {
        {{450, 300}, "2025-04-16 10:20 UTC　可见卫星 6 颗", "2025-04-16 10:20 UTC　GDOP 2.50"},
        {{200, 399}, "2025-04-16 10:00 UTC　可见卫星 4 颗", "2025-04-16 10:00 UTC　GDOP —"},
        {{800, 80}, "2025-04-16 10:50 UTC　可见卫星 9 颗", "2025-04-16 10:50 UTC　GDOP 3.00"},
        {{199, 300}, "none", "none"}, // left of the y axis
        {{801, 300}, "none", "none"}, // right of the bars
        {{450, 401}, "none", "none"}, // under the x axis
        {{450, 79}, "none", "none"},  // above the y axis's tip
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(TextAt(count, {1000, 500}, c.p), c.count);
        EXPECT_EQ(TextAt(dop, {1000, 500}, c.p), c.dop);
    }
    const RecordingCanvas canvas({1000, 500});
    EXPECT_EQ(count.ReadoutAt(canvas, {450, 300})->step, 2);

    // A window entered in local time reads in local time, with the zone.
    TzScope tz(kShanghai);
    doc.SetPlan({GeodeticPoint{}, 10, kStart, kStart + 1h, true});
    EXPECT_EQ(TextAt(count, {1000, 500}, {450, 300}), "2025-04-16 18:20 UTC+8　可见卫星 6 颗");

    // Without steps nothing is under the pointer.
    ResultOf(doc).m_epochs.clear();
    EXPECT_EQ(TextAt(dop, {1000, 500}, {450, 300}), "none");
}

TEST(ChartReadout, TrackChartReadsTheRowsSatelliteAtTheStepUnderThePointer) {
    CRuZideDoc doc;
    SetPlan(doc);
    // PRN 3 never rises and has no row; rows of 100 units at y = 300 (PRN 4), 200 (9) and
    // 100 (17); x = 200 + t / 6 for t seconds into the window.
    plantest::AddTracked(doc, Satellite(3, std::vector<bool>(7, false)));
    plantest::AddTracked(doc, Satellite(4, {true, true, false, false, false, false, false}));
    plantest::AddTracked(doc, Satellite(9, std::vector<bool>(7, true)));
    plantest::AddTracked(doc, Satellite(17, {false, false, false, false, false, true, true}));
    ResultOf(doc).m_nSatsSeen = 3;
    const CIsTrackView track(doc);
    struct Case {
        Point p;
        const char *text;
    };
    const Case cases[] = {
        {{250, 300}, "2025-04-16 10:00 UTC　卫星 4：方位角 331.4°，仰角 28.6°"},
        // the row's satellite also while it is down: its elevation says so
        {{500, 260}, "2025-04-16 10:30 UTC　卫星 4：方位角 331.4°，仰角 -11.5°"},
        {{500, 249}, "2025-04-16 10:30 UTC　卫星 9：方位角 331.4°，仰角 28.6°"},
        {{799, 100}, "2025-04-16 10:50 UTC　卫星 17：方位角 331.4°，仰角 28.6°"},
        {{800, 100}, "2025-04-16 11:00 UTC　卫星 17：方位角 331.4°，仰角 28.6°"},
        {{500, 49}, "none"},  // above the top row
        {{500, 351}, "none"}, // below the bottom row's half
        {{150, 300}, "none"}, // among the labels
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(TextAt(track, {1000, 500}, c.p), c.text);
    }
    const RecordingCanvas canvas({1000, 500});
    const std::optional<ChartReadout> r = track.ReadoutAt(canvas, {500, 200});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->almanac, 2);
    EXPECT_EQ(r->step, 3);
}

TEST(ChartReadout, SkyPlotReadsTheNearestTrackPoint) {
    CRuZideDoc doc;
    SetPlan(doc);
    plantest::TrackedAlmanac a;
    a.almanac->m_prn = 7;
    // Due north at 0.5 rad: zenith distance 1.0708 rad of pi/2 on a radius of 300 puts it
    // trunc(204.5) = 204 above the centre (500, 300) of a 1000 x 600 screen; due east at
    // 1.0 rad: 0.5708 of pi/2, 109 right of the centre; one sample below the horizon.
    a.track.push_back(SkyPoint(LookAngles{}, kT0));
    a.track[0].m_azimuth = 0.0;
    a.track[0].m_elevation = 0.5;
    a.track.push_back(SkyPoint(LookAngles{}, kT0 + 600));
    a.track[1].m_azimuth = 3.141592653589793 / 2;
    a.track[1].m_elevation = 1.0;
    a.track.push_back(SkyPoint(LookAngles{}, kT0 + 1200));
    a.track[2].m_azimuth = 0.0;
    a.track[2].m_elevation = -0.1;
    plantest::AddTracked(doc, std::move(a));
    const CRuZideView sky(doc);
    struct Case {
        Point p;
        const char *text;
    };
    const Case cases[] = {
        {{500, 96}, "卫星 7　2025-04-16 10:00 UTC　方位角 0.0°，仰角 28.6°"},
        {{510, 106}, "卫星 7　2025-04-16 10:00 UTC　方位角 0.0°，仰角 28.6°"},
        {{600, 300}, "卫星 7　2025-04-16 10:10 UTC　方位角 90.0°，仰角 57.3°"},
        {{500, 300}, "none"}, // the centre is more than a line height from either point
        {{500, 20}, "none"},  // where the sample below the horizon would lie: not drawn
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(TextAt(sky, {1000, 600}, c.p), c.text);
    }
}
