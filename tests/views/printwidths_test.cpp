// Printed charts draw their lines with widths on paper, whatever the printer's resolution:
// axes 0.35 mm, grid and dotted rings 0.18 mm, the sky's outlines 0.25 mm, the page frame
// 0.5 mm, track bars 0.7 mm and sky tracks 0.6 mm; on screen they keep their pixels.

#include "plan/ruzidedoc.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "views/chartkit.h"
#include "views/istrackview.h"
#include "views/ruzideview.h"
#include "views/svnumview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>

using namespace std::chrono;
using Kind = RecordingCanvas::OpKind;

namespace {

constexpr Rgb kRed{255, 0, 0};

plantest::TrackedAlmanac UpAllWindow(int prn, std::int32_t t0) {
    plantest::TrackedAlmanac a;
    a.almanac->m_prn = static_cast<std::uint8_t>(prn);
    for (int i = 0; i < 7; ++i) {
        SkyPoint p;
        p.m_elevation = 0.8;
        p.m_time = t0 + 600 * i;
        a.track.push_back(p);
    }
    return a;
}

// The widths of the pens that lines and outlines of the given style and colour were drawn
// with.
std::set<int> Widths(const RecordingCanvas &canvas, PenStyle style, Rgb colour) {
    std::set<int> widths;
    for (const auto &op : canvas.Shapes())
        if (op.kind != Kind::Move && op.kind != Kind::Text && op.pen.style == style &&
            op.pen.colour == colour)
            widths.insert(op.pen.width);
    return widths;
}

} // namespace

TEST(PrintWidths, LinesKeepTheirWidthOnPaperAtEveryResolution) {
    CRuZideDoc doc;
    const sys_seconds start = sys_days{2025y / April / 16} + 10h;
    doc.SetPlan({GeodeticPoint{}, 10, start, start + 1h});
    const auto t0 = static_cast<std::int32_t>(
        (doc.GetPlan().m_timeStart - sys_days{1980y / January / 6}).count());
    for (int i = 0; i < 7; ++i)
        ResultOf(doc).m_epochs.push_back({t0 + 600 * i, 6, 2.0});
    plantest::AddTracked(doc, UpAllWindow(5, t0));
    ResultOf(doc).m_nSatsSeen = 1;

    struct Case {
        int dpi;
        bool printing;
        int axis, grid, frame, bar;          // time charts
        int outline, ring, cutoff, skyTrack; // sky plot (its frame is the same 0.5 mm)
    };
    // mm * dpi / 25.4, rounded: 0.35 mm is 4.13 dots at 300 dpi and 16.54 at 1200.
    const Case cases[] = {
        {96, false, 2, 1, 0, 3, 1, 0, 0, 3}, // screen: pixels as ever (bars: line height / 5)
        {300, true, 4, 2, 6, 8, 3, 2, 3, 7},
        {600, true, 8, 4, 12, 17, 6, 4, 6, 14},
        {1200, true, 17, 9, 24, 33, 12, 9, 12, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi");
        // A4 landscape at the resolution, the font 10 pt high in its dots.
        const Size page{c.dpi * 297 * 10 / 254, c.dpi * 210 * 10 / 254};
        const TextMetrics tm{c.dpi * 16 / 96, c.dpi * 8 / 96};
        {
            RecordingCanvas canvas(page, c.printing, tm, c.dpi);
            CSVNumView(doc).OnDraw(canvas);
            EXPECT_EQ(Widths(canvas, PenStyle::Solid, kBlack),
                      (c.printing ? std::set<int>{c.frame, c.axis} : std::set<int>{c.axis}));
            EXPECT_EQ(Widths(canvas, PenStyle::Solid, kGridGrey), std::set<int>{c.grid});
        }
        {
            RecordingCanvas canvas(page, c.printing, tm, c.dpi);
            CIsTrackView(doc).OnDraw(canvas);
            const std::set<int> bars = Widths(canvas, PenStyle::Solid, Rgb::FromHex(0x0000FF));
            EXPECT_EQ(bars, std::set<int>{c.bar});
        }
        {
            RecordingCanvas canvas(page, c.printing, tm, c.dpi);
            CRuZideView(doc).OnDraw(canvas);
            EXPECT_EQ(Widths(canvas, PenStyle::Solid, kBlack),
                      (c.printing ? std::set<int>{c.frame, c.outline} : std::set<int>{c.outline}));
            EXPECT_EQ(Widths(canvas, PenStyle::Dotted, kBlack), std::set<int>{c.ring});
            EXPECT_EQ(Widths(canvas, PenStyle::Solid, kRed), std::set<int>{c.cutoff});
            EXPECT_EQ(Widths(canvas, PenStyle::Solid, Rgb::FromHex(0x0000FF)),
                      std::set<int>{c.skyTrack});
        }
    }
}
