#include "views/istrackview.h"

#include "core/time/gpstime.h"
#include "core/time/leapseconds.h"
#include "plan/ruzidedoc.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "views/chartkit.h"
#include "views/timeaxis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using plantest::AddTracked;
using plantest::SetElevMask;
using plantest::SetWindow;
using namespace std::chrono;
using Kind = RecordingCanvas::OpKind;

namespace {

constexpr double kPi = 3.141592653589793;
const sys_seconds kStart = sys_days{2025y / April / 16} + 10h;
const std::int32_t kT0 = static_cast<std::int32_t>(leapseconds::GpsSecondsFromUtc(kStart));

// A plan of one hour (seven steps of 600 s) with a cut-off of 10 degrees.
void SetPlan(CRuZideDoc &doc, int satsSeen, seconds length = 3600s) {
    SetWindow(doc, kStart, kStart + length);
    SetElevMask(doc, 10);
    ResultOf(doc).m_nSatsSeen = satsSeen;
}

// Elevations [rad] at the steps 0, 600, 1200, ... s after the window start.
plantest::TrackedAlmanac MakeAlmanac(int prn, const std::vector<double> &elevations) {
    plantest::TrackedAlmanac a;
    a.almanac->m_prn = static_cast<std::uint8_t>(prn);
    std::int32_t t = kT0;
    for (const double e : elevations) {
        SkyPoint p;
        p.m_elevation = e;
        p.m_time = t;
        t += 600;
        a.track.push_back(p);
    }
    return a;
}

const double kCut = 10 * kPi / 180.0;
const double kUp = 0.5;
const double kDown = 0.05;

// The shapes the marks of the time axis add at the end of the drawing: a move and a line
// per mark, a text per labelled mark, the start's date and the zone.
std::size_t MarkShapes(const RecordingCanvas &canvas, const CRuZideDoc &doc) {
    const TimeAxisLayout layout = LayoutTimeAxis(
        canvas, DrawingArea(canvas).area,
        {doc.GetPlan().m_timeStart, doc.GetPlan().m_timeEnd, doc.GetPlan().m_timeEnd, false});
    std::size_t n = 2;
    for (const TimeTick &tick : layout.ticks)
        n += tick.label.empty() ? 2 : 3;
    return n;
}

// The drawing of the rows: every shape after the two axes and before the axis marks.
std::vector<RecordingCanvas::Op> RowShapes(const RecordingCanvas &canvas, const CRuZideDoc &doc) {
    std::vector<RecordingCanvas::Op> shapes = canvas.Shapes();
    const std::size_t marks = MarkShapes(canvas, doc);
    std::vector<RecordingCanvas::Op> out;
    int axisLines = 0;
    for (std::size_t i = 0; i + marks < shapes.size(); ++i) {
        if (axisLines < 2) {
            axisLines += shapes[i].kind == Kind::Line;
            continue;
        }
        out.push_back(shapes[i]);
    }
    return out;
}

std::vector<std::string> Rows(const RecordingCanvas &canvas, const CRuZideDoc &doc) {
    std::vector<std::string> out;
    for (const auto &op : RowShapes(canvas, doc))
        out.push_back(RecordingCanvas::ToLine(op));
    return out;
}

} // namespace

TEST(TrackColour, SequenceFromAResetAndItsProgramWideState) {
    const std::uint32_t expected[] = {
        0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x000000, 0x000080,
        0x0000FF, 0x008000, 0x008080, 0x0080FF, 0x00FF00, 0x00FF80, 0x00FFFF, 0x800000,
    };
    std::vector<std::uint32_t> got{NextTrackColour(true).Hex()};
    for (std::size_t i = 1; i < std::size(expected); ++i)
        got.push_back(NextTrackColour(false).Hex());
    EXPECT_EQ(got, std::vector<std::uint32_t>(std::begin(expected), std::end(expected)));

    // A reset restarts wherever the sequence stood.
    EXPECT_EQ(NextTrackColour(true).Hex(), 0x0000FFu);
    // The step halves after each black, to 2 and then to 1, never below.
    std::vector<std::uint32_t> seq{0x0000FF};
    for (int i = 1; i <= 161; ++i)
        seq.push_back(NextTrackColour(false).Hex());
    EXPECT_EQ(seq[34], 0x000000u);
    EXPECT_EQ(seq[35], 0x000040u);
    EXPECT_EQ(seq[158], 0xFFFFFFu);
    EXPECT_EQ(seq[159], 0x000000u);
    EXPECT_EQ(seq[160], 0x000040u);
    EXPECT_EQ(seq[161], 0x000080u);
}

TEST(TrackChart, RowsStackFromTheBottomWithTheirLabels) {
    struct Case {
        Size page;
        bool printing;
        int satsSeen;
        TextMetrics tm;
        std::vector<std::string> rows;
    };
    // Each satellite is up for the whole window: one bar from R.left to R.right.
    const Case cases[] = {
        // Height(R) = 100: h = 33, rows at R.bottom - 33, - 66, - 99; labels centred on
        // the row lines just left of the y axis
        {{1000, 166},
         false,
         3,
         {16, 8},
         {"move 200,100", "line 200,100 -> 800,100", "text 196,92 2 4", "move 200,67",
          "line 200,67 -> 800,67", "text 196,59 2 9", "move 200,34", "line 200,34 -> 800,34",
          "text 196,26 2 17"}},
        // odd metrics truncate the half line and half character
        {{1000, 166},
         false,
         3,
         {15, 9},
         {"move 200,100", "line 200,100 -> 800,100", "text 196,93 2 4", "move 200,67",
          "line 200,67 -> 800,67", "text 196,60 2 9", "move 200,34", "line 200,34 -> 800,34",
          "text 196,27 2 17"}},
        // more satellites than units of height: h = 0, every row on the axis itself and only
        // the first labelled, since the others' labels would lie on top of it
        {{1000, 166},
         false,
         101,
         {16, 8},
         {"move 200,133", "line 200,133 -> 800,133", "text 196,125 2 4", "move 200,133",
          "line 200,133 -> 800,133", "move 200,133", "line 200,133 -> 800,133"}},
        // one row of the full height: the next rows would lie above the device, and are
        // neither drawn nor labelled
        {{1000, 500},
         false,
         1,
         {16, 8},
         {"move 200,100", "line 200,100 -> 800,100", "text 196,92 2 4"}},
        // paper: the same rows inside the margins
        {{1000, 500},
         true,
         3,
         {16, 8},
         {"move 200,300", "line 200,300 -> 800,300", "text 196,292 2 4", "move 200,200",
          "line 200,200 -> 800,200", "text 196,192 2 9", "move 200,100", "line 200,100 -> 800,100",
          "text 196,92 2 17"}},
        // nothing to draw on
        {{0, 0},
         false,
         3,
         {16, 8},
         {"move 0,0", "line 0,0 -> 0,0", "text -4,-8 2 4", "move 0,0", "line 0,0 -> 0,0",
          "move 0,0", "line 0,0 -> 0,0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.cx << "x" << c.page.cy << " printing "
                                        << c.printing << " seen " << c.satsSeen);
        CRuZideDoc doc;
        SetPlan(doc, c.satsSeen);
        for (const int prn : {4, 9, 17})
            AddTracked(doc, MakeAlmanac(prn, std::vector<double>(7, kUp)));
        RecordingCanvas canvas(c.page, c.printing, c.tm);
        CIsTrackView(doc).OnDraw(canvas);
        EXPECT_EQ(Rows(canvas, doc), c.rows);
        EXPECT_EQ(canvas.OfKind(Kind::Rectangle).size(), c.printing ? 1u : 0u);
        EXPECT_EQ(canvas.CurrentPen(), Pen::Solid(0, kBlack));
    }
}

TEST(TrackChart, BarsStartAboveAndEndStrictlyBelowTheCutOff) {
    // Width(R) = 1000 over 3600 s: x(t) = 333 + trunc(t * 1000 / 3600).
    struct Case {
        const char *what;
        std::vector<double> elevations;
        std::vector<std::string> bars;
    };
    const Case cases[] = {
        {"rises, touches the cut-off without a break, sets, rises again until the end",
         {kDown, kUp, kUp, kCut, kUp, kDown, kUp},
         {"move 499,33", "line 499,33 -> 1166,33", "move 1333,33", "line 1333,33 -> 1333,33"}},
        {"exactly at the cut-off starts nothing",
         {kCut, kCut, kUp, kDown, kDown, kDown, kDown},
         {"move 666,33", "line 666,33 -> 833,33"}},
        {"up at the start, down from the last step: covers the step in which it sets",
         {kUp, kUp, kUp, kUp, kUp, kUp, kDown},
         {"move 333,33", "line 333,33 -> 1333,33"}},
        {"below the horizon counts as below",
         {kUp, -0.3, -1.0, kUp, kUp, kUp, kUp},
         {"move 333,33", "line 333,33 -> 499,33", "move 833,33", "line 833,33 -> 1333,33"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CRuZideDoc doc;
        SetPlan(doc, 1);
        AddTracked(doc, MakeAlmanac(12, c.elevations));
        RecordingCanvas canvas({1666, 166});
        CIsTrackView(doc).OnDraw(canvas);
        std::vector<std::string> rows = Rows(canvas, doc);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), "text 329,25 2 12") << "one label per row";
        rows.pop_back();
        EXPECT_EQ(rows, c.bars);
    }
}

TEST(TrackChart, RowColoursSkipWhiteAndSatellitesNeverUpTakeNone) {
    CRuZideDoc doc;
    SetPlan(doc, 10);
    for (int prn = 1; prn <= 20; ++prn) {
        // odd PRNs stay below the cut-off and get no row
        const double e = prn % 2 == 0 ? kUp : kDown;
        AddTracked(doc, MakeAlmanac(prn, std::vector<double>(7, e)));
    }
    RecordingCanvas canvas({1000, 1000}, false, {10, 8});
    CIsTrackView(doc).OnDraw(canvas);

    const std::uint32_t expected[] = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
                                      0xFFFF00, 0x000000, 0x000080, 0x0000FF, 0x008000};
    std::vector<std::uint32_t> barColours;
    std::vector<std::string> labels;
    for (const auto &op : RowShapes(canvas, doc)) {
        if (op.kind == Kind::Line) {
            EXPECT_EQ(op.pen.width, 2); // H_t / 5
            barColours.push_back(op.pen.colour.Hex());
        } else if (op.kind == Kind::Text && op.align == Align::RightTop && op.points[0].x == 196) {
            labels.push_back(op.text);
            EXPECT_EQ(op.textColour, kBlack);
        }
    }
    EXPECT_EQ(barColours, std::vector<std::uint32_t>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(labels,
              (std::vector<std::string>{"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"}));
}

TEST(TrackChart, DegenerateDocumentsDrawSafely) {
    {
        SCOPED_TRACE("no satellite above the cut-off: a blank page, not even axes");
        for (const bool printing : {false, true}) {
            CRuZideDoc doc;
            SetPlan(doc, 0);
            AddTracked(doc, MakeAlmanac(3, std::vector<double>(7, kUp)));
            RecordingCanvas canvas({1000, 500}, printing);
            CIsTrackView(doc).OnDraw(canvas);
            EXPECT_TRUE(canvas.Ops().empty());
        }
    }
    {
        SCOPED_TRACE("a window of one instant: its one step spans the whole width");
        CRuZideDoc doc;
        SetPlan(doc, 2, 0s);
        AddTracked(doc, MakeAlmanac(3, {kUp}));
        AddTracked(doc, MakeAlmanac(8, {kDown}));
        StoreOf(doc).m_almanacs.push_back(nullptr);
        RecordingCanvas canvas({1000, 500});
        CIsTrackView(doc).OnDraw(canvas);
        EXPECT_EQ(Rows(canvas, doc),
                  (std::vector<std::string>{"move 200,250", "line 200,250 -> 800,250",
                                            "text 196,242 2 3"}));
    }
}

TEST(TrackChart, RowsLowerThanALabelShareTheLabels) {
    struct Stride {
        int rowHeight, labelHeight, rows, stride;
    };
    const Stride strides[] = {
        {33, 16, 3, 1}, {17, 16, 31, 1}, {16, 16, 31, 2}, // a label as high as a row touches
        {9, 16, 31, 2}, {8, 16, 31, 4},  {5, 16, 130, 4},  {3, 16, 130, 8},
        {0, 16, 3, 4},  {0, 16, 1, 1},   {1, 16, 130, 32},
    };
    for (const Stride &s : strides)
        EXPECT_EQ(CIsTrackView::LabelStride(s.rowHeight, s.labelHeight, s.rows), s.stride)
            << s.rowHeight << " " << s.labelHeight << " " << s.rows;

    // 130 satellites in a 800 x 600 window: R is 360 high, rows 2 apart, so every 16th row is
    // labelled (16 rows are 32 high, 8 only 16) while every row keeps its bar.
    CRuZideDoc doc;
    SetPlan(doc, 130);
    for (int prn = 1; prn <= 130; ++prn)
        AddTracked(doc, MakeAlmanac(prn, std::vector<double>(7, kUp)));
    RecordingCanvas canvas({800, 600});
    CIsTrackView(doc).OnDraw(canvas);
    std::vector<int> labelYs;
    std::vector<std::string> labels;
    int bars = 0;
    for (const auto &op : RowShapes(canvas, doc)) {
        if (op.kind == Kind::Line)
            ++bars;
        if (op.kind == Kind::Text) {
            labels.push_back(op.text);
            labelYs.push_back(op.points[0].y);
        }
    }
    EXPECT_EQ(bars, 130);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"1", "17", "33", "49", "65", "81", "97", "113", "129"}));
    for (std::size_t i = 1; i < labelYs.size(); ++i)
        EXPECT_GT(labelYs[i - 1] - labelYs[i], 16) << "labels " << i - 1 << " and " << i;

    // Below six units a row (a fifth of the line height and three) the page scrolls: the
    // window must then be this high, Height(R) being three fifths of it, truncated.
    const TextMetrics tm{16, 8};
    EXPECT_EQ(CIsTrackView::MinimumRowHeight(tm), 6);
    EXPECT_EQ(CIsTrackView::MinimumPageHeight(0, tm), 0);
    EXPECT_EQ(CIsTrackView::MinimumPageHeight(1, tm), 10);
    EXPECT_EQ(CIsTrackView::MinimumPageHeight(31, tm), 310);
    EXPECT_EQ(CIsTrackView::MinimumPageHeight(130, tm), 1300);
    RecordingCanvas tall({800, 1300});
    const TrackLayout layout = CIsTrackView(doc).Layout(tall);
    EXPECT_EQ(layout.rowHeight, 6);
    EXPECT_EQ(layout.labelStride, 4);
    EXPECT_EQ(layout.barWidth, 3);
}

TEST(TrackChart, HelpContext) {
    CRuZideDoc doc;
    // Its own number, not the DOP chart's 0x200CB it used to share (a mend).
    EXPECT_EQ(CIsTrackView(doc).HelpContext(), 0x200CDu);
}
