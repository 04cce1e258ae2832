// The visible-satellite count chart and the DOP chart, drawn on a recording canvas.

#include "plan/ruzidedoc.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "views/chartkit.h"
#include "views/isdopview.h"
#include "views/svnumview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

using plantest::SetWindow;
using namespace std::chrono;
using Kind = RecordingCanvas::OpKind;

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

struct Doc {
    CRuZideDoc doc;
    Doc() {
        SetWindow(doc, sys_days{2025y / April / 16} + 16h, sys_days{2025y / April / 16} + 40h);
    }
    void SetVisible(std::initializer_list<int> counts) {
        ResultOf(doc).m_epochs.clear();
        for (const int v : counts)
            ResultOf(doc).m_epochs.push_back({0, static_cast<std::uint8_t>(v), 2.0});
    }
    void SetGdop(std::initializer_list<double> values) {
        ResultOf(doc).m_epochs.clear();
        for (const double g : values)
            ResultOf(doc).m_epochs.push_back({0, 5, g});
    }
};

std::unique_ptr<CChartView> Make(bool dop, const CRuZideDoc &doc) {
    if (dop)
        return std::make_unique<CIsDopView>(doc);
    return std::make_unique<CSVNumView>(doc);
}

// What the marks of the time axis add to a chart's drawing: a line per mark, a text per
// labelled mark, the start's date and the zone.
struct AxisMarks {
    std::size_t lines = 0;
    std::size_t texts = 2;
};
AxisMarks MarksOf(const RecordingCanvas &canvas, const CRuZideDoc &doc) {
    AxisMarks marks;
    for (const TimeTick &tick :
         LayoutTimeAxis(canvas, DrawingArea(canvas).area, BarTimeSpan(doc)).ticks) {
        ++marks.lines;
        marks.texts += tick.label.empty() ? 0 : 1;
    }
    return marks;
}

// A page whose drawing area is (200, 100, 800, 400): 300 high, so u = 18 and s = 0.1875.
constexpr Size kPage{1000, 500};
constexpr Rect kArea{200, 100, 800, 400};

} // namespace

TEST(BarCharts, FrameAxesAndGridOnScreenAndPaper) {
    Doc d;
    d.SetVisible({4, 8, 6});
    for (const bool dop : {false, true}) {
        for (const bool printing : {false, true}) {
            SCOPED_TRACE(testing::Message() << (dop ? "dop" : "count") << " printing " << printing);
            RecordingCanvas canvas(kPage, printing, {20, 9}, printing ? 300 : 96);
            Make(dop, d.doc)->OnDraw(canvas);
            const auto shapes = canvas.Shapes();
            std::size_t next = 0;
            if (printing) {
                // the page frame first, 0.5 mm wide: 6 dots at 300 dpi
                ASSERT_EQ(shapes[0].kind, Kind::Rectangle);
                EXPECT_EQ(shapes[0].rect(), (Rect{100, 50, 900, 450}));
                EXPECT_EQ(shapes[0].pen, Pen::Solid(6, kBlack));
                next = 1;
            }
            const std::vector<std::string> axes{
                "move 200,400",         "line 200,400 -> 820,400",
                "text 200,400 0 16:00", "text 800,400 2 16:00",
                "move 200,400",         "line 200,400 -> 200,80",
            };
            for (const auto &line : axes)
                EXPECT_EQ(RecordingCanvas::ToLine(shapes.at(next++)), line);
            // 2 pixels on screen, 0.35 mm on paper: 4 dots at 300 dpi
            EXPECT_EQ(shapes[next - 1].pen, Pen::Solid(printing ? 4 : 2, kBlack));
            EXPECT_EQ(canvas.OfKind(Kind::Rectangle).size(), printing ? 3u : 2u);
            // the steps of this document carry no times: no marks, only the start's date and
            // the zone
            EXPECT_EQ(canvas.OfKind(Kind::Text).size(), 2u + 16u + 2u);
            EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 2u + 17u);
            // the pen and brush the chart found are back in place
            EXPECT_EQ(canvas.CurrentPen(), Pen::Solid(0, kBlack));
            EXPECT_EQ(canvas.CurrentBrush(), Brush::Solid({255, 255, 255}));
        }
    }
}

TEST(BarCharts, NoRecordsGivesAxesAndGridOnly) {
    Doc d;
    for (const bool dop : {false, true}) {
        RecordingCanvas canvas(kPage);
        Make(dop, d.doc)->OnDraw(canvas);
        EXPECT_TRUE(canvas.OfKind(Kind::Rectangle).empty());
        const AxisMarks marks = MarksOf(canvas, d.doc);
        EXPECT_EQ(canvas.OfKind(Kind::Text).size(), 18u + marks.texts);
        EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 19u + marks.lines);
    }
}

TEST(BarCharts, DegenerateAreasDrawWithoutFailing) {
    Doc d;
    d.SetVisible({3, 40, 0, 12});
    const Size pages[] = {{0, 0}, {1, 1}, {5, 2000}, {3000, 3}, {10, 10}};
    for (const Size page : pages) {
        for (const bool dop : {false, true}) {
            RecordingCanvas canvas(page, dop);
            Make(dop, d.doc)->OnDraw(canvas);
            for (const auto &rect : canvas.OfKind(Kind::Rectangle)) {
                if (rect.pen.style == PenStyle::Null) {
                    EXPECT_LE(rect.rect().top, rect.rect().bottom);
                }
            }
            EXPECT_EQ(canvas.OfKind(Kind::Text).size(), 18u + MarksOf(canvas, d.doc).texts);
        }
    }
    // less than 16 units high: grid and labels collapse onto the x axis, bars have no height
    RecordingCanvas canvas({1000, 25});
    CSVNumView(d.doc).OnDraw(canvas);
    const int bottom = 25 - 5;
    for (const auto &t : canvas.OfKind(Kind::Text)) {
        if (t.align == Align::RightBaseline) {
            EXPECT_EQ(t.points[0].y, bottom);
        }
    }
    for (const auto &r : canvas.OfKind(Kind::Rectangle))
        EXPECT_EQ(r.rect().top, bottom);
}

TEST(CountChart, BarsRiseOneUnitPerSatelliteUpToSixteen) {
    Doc d;
    // the last record starts no interval and is not drawn
    d.SetVisible({0, 1, 5, 15, 16, 17, 255, 7, 9});
    RecordingCanvas canvas(kPage);
    CSVNumView(d.doc).OnDraw(canvas);
    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 8u);
    const int shown[] = {0, 1, 5, 15, 16, 16, 16, 7};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const BarSpan span = BarEdges(kArea, static_cast<int>(i), 8);
        EXPECT_EQ(rects[i].rect(), (Rect{span.left, 400 - 18 * shown[i], span.right, 400})) << i;
        EXPECT_EQ(rects[i].brush, Brush::Solid(LevelColourTable[shown[i]])) << i;
        EXPECT_EQ(rects[i].pen.style, PenStyle::Null);
    }
    EXPECT_EQ(rects.front().rect().left, kArea.left + 1);
    EXPECT_EQ(rects.back().rect().right, kArea.right + 1);
    EXPECT_EQ(rects[4].brush.colour, kBlack); // 16 and more are black

    // levels at whole units: k * 18 above the axis, closing line up to level 16
    const auto lines = canvas.OfKind(Kind::Line);
    const auto texts = canvas.OfKind(Kind::Text);
    for (int k = 1; k <= 16; ++k) {
        EXPECT_EQ(texts[static_cast<std::size_t>(k + 1)].points[0], (Point{200, 400 - 18 * k}));
        EXPECT_EQ(texts[static_cast<std::size_t>(k + 1)].text, std::to_string(k));
    }
    EXPECT_EQ(RecordingCanvas::ToLine(lines.back()), "line 800,400 -> 800,112");
}

TEST(CountChart, OneRecordSpansTheWholeWidth) {
    Doc d;
    d.SetVisible({9});
    RecordingCanvas canvas(kPage);
    CSVNumView(d.doc).OnDraw(canvas);
    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect(), (Rect{201, 400 - 9 * 18, 801, 400}));
    EXPECT_EQ(rects[0].brush.colour, LevelColourTable[9]);
}

TEST(CountChart, ColourFollowsTheCount) {
    Doc d;
    d.SetVisible({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0});
    RecordingCanvas canvas(kPage);
    CSVNumView(d.doc).OnDraw(canvas);
    const std::uint32_t hex[17] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF,
                                   0xFF00FF, 0xFF8000, 0x00FF80, 0x8000FF, 0x80FF00, 0x0080FF,
                                   0xFF0080, 0x800000, 0x008000, 0x000080, 0x000000};
    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 17u);
    for (std::size_t i = 0; i < 17; ++i)
        EXPECT_EQ(rects[i].brush.colour.Hex(), hex[i]) << i;
}

TEST(DopChart, HundredthsTruncateAndSaturate) {
    const std::pair<double, int> cases[] = {
        {0.0, 0},       {0.499, 49},     {0.50, 50},
        {0.29, 28}, // 100 * 0.29 is 28.999...
        {1.7321, 173},  {8.49, 849},     {8.50, 850},
        {16.00, 1600},  {16.0099, 1600}, {16.01, 1650},
        {99.0, 1650},   {1e300, 1650},   {std::numeric_limits<double>::infinity(), 1650},
        {kNoValue, -1}, {-1.0, -1},
    };
    for (const auto &[gdop, f] : cases)
        EXPECT_EQ(DopHundredths(gdop), f) << gdop;
}

TEST(DopChart, BarHeightsAndColoursPerHalfUnit) {
    // Drawing area 1600 high: one device unit per hundredth.
    constexpr Size page{1000, 2666};
    constexpr Rect area{200, 533, 800, 2133};
    struct Case {
        double gdop;
        bool shown;
        int height;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {0.25, true, 25, 0xFFFFFF},    {0.499, true, 49, 0xFFFFFF},
        {0.50, true, 50, 0xFF0000},    {0.75, true, 75, 0xFF0000},
        {1.25, true, 125, 0x00FF00},   {1.75, true, 175, 0x0000FF},
        {2.25, true, 225, 0xFFFF00},   {8.00, true, 800, 0x000000},
        {8.49, true, 849, 0x000000},   {8.50, true, 850, 0x000000},
        {12.0, true, 1200, 0x000000},  {16.00, true, 1600, 0x000000}, // reaches level 16 exactly
        {16.01, true, 1650, 0x000000}, // half a unit above it, into the margin
        {kNoValue, false, 0, 0},       // fewer than four satellites: no bar
        {1.0, true, 100, 0x00FF00},
    };
    Doc d;
    for (const Case &c : cases)
        ResultOf(d.doc).m_epochs.push_back({0, 4, c.gdop});
    ResultOf(d.doc).m_epochs.push_back({0, 4, 3.0}); // closes the last interval
    RecordingCanvas canvas(page);
    CIsDopView(d.doc).OnDraw(canvas);
    const auto rects = canvas.OfKind(Kind::Rectangle);
    const int n = static_cast<int>(std::size(cases));
    std::size_t next = 0;
    for (int i = 0; i < n; ++i) {
        const Case &c = cases[i];
        if (!c.shown)
            continue;
        SCOPED_TRACE(c.gdop);
        ASSERT_LT(next, rects.size());
        const BarSpan span = BarEdges(area, i, n);
        EXPECT_EQ(rects[next].rect(),
                  (Rect{span.left, area.bottom - c.height, span.right, area.bottom}));
        EXPECT_EQ(rects[next].brush.colour.Hex(), c.colour);
        ++next;
    }
    EXPECT_EQ(next, rects.size());

    // Grid levels at whole GDOP values, 100 units apart.
    const auto texts = canvas.OfKind(Kind::Text);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(texts[static_cast<std::size_t>(k + 1)].points[0],
                  (Point{200, area.bottom - 100 * k}));
    EXPECT_EQ(RecordingCanvas::ToLine(canvas.OfKind(Kind::Line).back()),
              "line 800,2133 -> 800,533");
}

TEST(DopChart, LevelsTruncateOnAnUnevenScale) {
    Doc d;
    d.SetGdop({3.0, 3.0});
    RecordingCanvas canvas(kPage); // 300 high: s = 0.1875 per hundredth
    CIsDopView(d.doc).OnDraw(canvas);
    const auto texts = canvas.OfKind(Kind::Text);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(texts[static_cast<std::size_t>(k + 1)].points[0].y,
                  400 - static_cast<int>(18.75 * k))
            << k;
    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect(), (Rect{201, 400 - 56, 801, 400})); // trunc(300 * 0.1875)
    EXPECT_EQ(rects[0].brush.colour, LevelColourTable[6]);
}

TEST(BarCharts, HelpContexts) {
    Doc d;
    const CSVNumView count(d.doc);
    const CIsDopView dop(d.doc);
    EXPECT_EQ(count.HelpContext(), 0x200CAu);
    EXPECT_EQ(dop.HelpContext(), 0x200CBu);
    EXPECT_EQ(count.CommandHelpContext(0), 0x200CAu);
    EXPECT_EQ(dop.CommandHelpContext(0x1234), 0x1234u);
    EXPECT_EQ(&count.GetDocument(), &d.doc);
}

TEST(BarCharts, GoodWindowsAreShadedBehindTheirBars) {
    // Five records, four bars 150 wide over (200..800); windows of steps 0-1 and 3-4 (the
    // last record has no bar of its own: the window ends with the last bar).
    Doc d;
    d.SetVisible({8, 8, 3, 8, 8});
    ResultOf(d.doc).m_windows = {GoodWindow{0, 1, 0, 600, 8, 1.5},
                                 GoodWindow{3, 4, 1800, 2400, 8, 1.5}};
    for (const bool dop : {false, true}) {
        RecordingCanvas canvas(kPage);
        Make(dop, d.doc)->OnDraw(canvas);
        std::vector<Rect> shaded;
        std::size_t firstBar = 0, firstShade = 0;
        const auto rects = canvas.OfKind(Kind::Rectangle);
        for (std::size_t k = 0; k < rects.size(); ++k) {
            if (rects[k].brush == Brush::Solid(kGoodWindowGreen)) {
                shaded.push_back(rects[k].rect());
                firstShade = firstShade ? firstShade : k + 1;
            } else {
                firstBar = firstBar ? firstBar : k + 1;
            }
        }
        EXPECT_EQ(shaded, (std::vector<Rect>{{201, 100, 501, 400}, {649, 100, 801, 400}})) << dop;
        EXPECT_LT(firstShade, firstBar) << dop; // behind the bars
    }
}

TEST(BarCharts, TheMarkedWindowIsShadedDeeperThanTheOthers) {
    Doc d;
    d.SetVisible({8, 8, 3, 8, 8});
    ResultOf(d.doc).m_windows = {GoodWindow{0, 1, 0, 600, 8, 1.5},
                                 GoodWindow{3, 4, 1800, 2400, 8, 1.5}};
    d.doc.MarkWindow(1);
    for (const bool dop : {false, true}) {
        RecordingCanvas canvas(kPage);
        Make(dop, d.doc)->OnDraw(canvas);
        std::vector<Rect> light, marked;
        for (const auto &rect : canvas.OfKind(Kind::Rectangle)) {
            if (rect.brush == Brush::Solid(kGoodWindowGreen))
                light.push_back(rect.rect());
            if (rect.brush == Brush::Solid(kMarkedWindowGreen))
                marked.push_back(rect.rect());
        }
        EXPECT_EQ(light, (std::vector<Rect>{{201, 100, 501, 400}})) << dop;
        EXPECT_EQ(marked, (std::vector<Rect>{{649, 100, 801, 400}})) << dop;
    }
}
