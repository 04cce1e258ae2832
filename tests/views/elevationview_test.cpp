// The elevation chart on a recording canvas: the cut-off line, each curve in its system's
// colour where the satellite counts and grey where the cut-off or the mask hides it, nothing
// below the horizon and nothing outside the plot.

#include "views/elevationview.h"

#include "core/time/leapseconds.h"
#include "plan/ruzidedoc.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "views/chartkit.h"
#include "views/systemstyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using plantest::SetElevMask;
using plantest::SetWindow;
using namespace std::chrono;
using Kind = RecordingCanvas::OpKind;

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;
const sys_seconds kStart = sys_days{2023y / March / 12} + 4h;
const std::int32_t kT0 = static_cast<std::int32_t>(leapseconds::GpsSecondsFromUtc(kStart));

// A store that is not GPS almanacs only, a one-hour window of seven steps, a 10 degree cut-off.
struct MixedDoc {
    CRuZideDoc doc;
    MixedDoc() {
        SetWindow(doc, kStart, kStart + 1h);
        SetElevMask(doc, 10);
        StoreOf(doc).m_broadcasts.emplace_back();
    }
    // elevations [deg] at the seven steps, all at one azimuth [deg]
    void Add(const char *id, const std::vector<double> &elevations, double azimuth = 0.0,
             bool healthy = true) {
        SatelliteTrack t;
        t.m_id = *SatId::Parse(id);
        t.m_kind = RecordKind::Broadcast;
        t.m_bHealthy = healthy;
        for (std::size_t k = 0; k < elevations.size(); ++k) {
            SkyPoint p;
            p.m_elevation = elevations[k] * kDeg;
            p.m_azimuth = azimuth * kDeg;
            p.m_time = kT0 + 600 * static_cast<std::int32_t>(k);
            p.m_bUnhealthy = !healthy;
            t.m_track.push_back(p);
        }
        ResultOf(doc).m_tracks.push_back(t);
        ResultOf(doc).m_nSatsSeen += 1;
        ResultOf(doc).m_epochs.resize(elevations.size());
    }
};

bool Inside(const Rect &r, Point p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The lines drawn with a pen of colour c.
std::vector<RecordingCanvas::Op> LinesIn(const RecordingCanvas &canvas, Rgb c) {
    std::vector<RecordingCanvas::Op> out;
    for (const auto &op : canvas.OfKind(Kind::Line))
        if (op.pen.colour == c)
            out.push_back(op);
    return out;
}

} // namespace

TEST(ElevationChart, IsAChartKindOfItsOwn) {
    EXPECT_EQ(ParseChartKind("elevation"), ChartKind::Elevation);
    EXPECT_EQ(ChartKindName(ChartKind::Elevation), "elevation");
    MixedDoc m;
    const auto view = MakeChartView(ChartKind::Elevation, m.doc);
    ASSERT_NE(dynamic_cast<const CElevationView *>(view.get()), nullptr);
    EXPECT_EQ(view->HelpContext(), kHelpElevationChart);
}

TEST(ElevationChart, DrawsTheCutoffAndEachCurveInItsSystemColourInsideThePlot) {
    MixedDoc m;
    // G05 rises through the cut-off and sets below the horizon; R12 stays above it.
    m.Add("G05", {-5, 5, 30, 60, 30, 5, -5});
    m.Add("R12", {40, 45, 50, 55, 60, 65, 70});
    struct Case {
        Size page;
        bool printing;
    };
    for (const Case c : {Case{{1000, 600}, false}, Case{{3300, 2400}, true}}) {
        SCOPED_TRACE(c.printing ? "paper" : "screen");
        RecordingCanvas canvas(c.page, c.printing, {16, 8}, c.printing ? 300 : 96);
        CElevationView(m.doc).OnDraw(canvas);
        const Rect r = DrawingArea(canvas).area;

        // The cut-off: one red line across the plot at 10 of 90 degrees.
        const auto red = LinesIn(canvas, kCutoffRed);
        ASSERT_EQ(red.size(), 1u);
        const int yCut = CElevationView::ElevationY(r, 10 * kDeg);
        EXPECT_EQ(yCut, r.bottom - r.Height() / 9);
        EXPECT_EQ(red[0].points[0], (Point{r.left, yCut}));
        EXPECT_EQ(red[0].points[1], (Point{r.right, yCut}));
        const auto texts = canvas.OfKind(Kind::Text);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto &op) {
            return op.text == "截止角 10°" && op.textColour == kCutoffRed;
        }));

        // G05 in the first GPS shade, above the cut-off only; R12 in the first GLONASS shade,
        // from its first step to its last.
        const auto g05 = LinesIn(canvas, SystemColour(GnssSystem::Gps, 0));
        const auto r12 = LinesIn(canvas, SystemColour(GnssSystem::Glonass, 0));
        ASSERT_FALSE(g05.empty());
        ASSERT_FALSE(r12.empty());
        for (const auto &op : g05)
            for (const Point p : op.points)
                EXPECT_LE(p.y, yCut + 1);
        EXPECT_EQ(r12.front().points[0].x, r.left);
        EXPECT_EQ(r12.back().points[1].x, r.right);
        EXPECT_EQ(r12.back().points[1].y, CElevationView::ElevationY(r, 70 * kDeg));
        // Under the cut-off G05 is grey, and it stops at the horizon.
        const auto grey = LinesIn(canvas, kHiddenCurveGrey);
        ASSERT_FALSE(grey.empty());
        for (const auto &op : grey)
            for (const Point p : op.points)
                EXPECT_GE(p.y, yCut - 1);
        const int lowest = std::max_element(grey.begin(), grey.end(),
                                            [](const auto &a, const auto &b) {
                                                return std::max(a.points[0].y, a.points[1].y) <
                                                       std::max(b.points[0].y, b.points[1].y);
                                            })
                               ->points[1]
                               .y;
        EXPECT_LE(lowest, r.bottom);

        // Every curve, every label: inside the plot; the labels above the cut-off.
        for (const auto &op : canvas.Shapes()) {
            const bool curve =
                op.kind == Kind::Line && (op.pen.colour == SystemColour(GnssSystem::Gps, 0) ||
                                          op.pen.colour == SystemColour(GnssSystem::Glonass, 0) ||
                                          op.pen.colour == kHiddenCurveGrey);
            if (!curve)
                continue;
            for (const Point p : op.points)
                EXPECT_TRUE(Inside(r, p)) << RecordingCanvas::ToLine(op);
        }
        for (const char *label : {"G05", "R12"}) {
            const auto it = std::find_if(texts.begin(), texts.end(),
                                         [&](const auto &op) { return op.text == label; });
            ASSERT_NE(it, texts.end()) << label;
            const Size size = canvas.TextExtent(label);
            EXPECT_TRUE(Inside(r, it->points[0]) &&
                        Inside(r, {it->points[0].x + size.cx, it->points[0].y + size.cy}))
                << label;
            EXPECT_LE(it->points[0].y + size.cy, yCut) << label; // clear of the hidden parts
        }
    }
}

TEST(ElevationChart, TheMaskGreysWhatItHidesAboveTheCutoff) {
    MixedDoc m;
    // A wall of 40 degrees from azimuth 30 to 60: E07 at azimuth 45 and 30 degrees elevation
    // stands behind it all hour, C21 at azimuth 90 beside it.
    PlanOf(m.doc).m_mask = *HorizonMask::FromPoints({{30, 0}, {30, 40}, {60, 40}, {60, 0}});
    m.Add("E07", {30, 30, 30, 30, 30, 30, 30}, 45);
    m.Add("C21", {30, 30, 30, 30, 30, 30, 30}, 90);
    RecordingCanvas canvas({1000, 600});
    CElevationView(m.doc).OnDraw(canvas);
    const Rect r = DrawingArea(canvas).area;
    const int y30 = CElevationView::ElevationY(r, 30 * kDeg);
    const auto grey = LinesIn(canvas, kHiddenCurveGrey);
    const auto e07 = LinesIn(canvas, SystemColour(GnssSystem::Galileo, 0));
    const auto c21 = LinesIn(canvas, SystemColour(GnssSystem::BeiDou, 0));
    EXPECT_TRUE(e07.empty());
    // Both across the whole hour at 30 degrees: C21 in its colour, E07 grey.
    for (const auto *curve : {&c21, &grey}) {
        ASSERT_FALSE(curve->empty());
        EXPECT_EQ(curve->front().points[0], (Point{r.left, y30}));
        EXPECT_EQ(curve->back().points[1], (Point{r.right, y30}));
        for (const auto &op : *curve)
            EXPECT_EQ(op.points[1].y, y30);
    }
    // A pass hidden all along carries no label; the one in view does.
    const auto texts = canvas.OfKind(Kind::Text);
    const auto has = [&](const char *t) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const auto &op) { return op.text == t; });
    };
    EXPECT_FALSE(has("E07"));
    EXPECT_TRUE(has("C21"));
}

TEST(ElevationChart, AnUnhealthySatelliteIsDottedAndTheLegendNamesTheSystems) {
    MixedDoc m;
    m.Add("G05", {20, 30, 40, 50, 40, 30, 20}, 0, false);
    m.Add("E07", {20, 30, 40, 50, 40, 30, 20}, 180);
    RecordingCanvas canvas({1000, 600});
    CElevationView(m.doc).OnDraw(canvas);
    const auto g05 = LinesIn(canvas, SystemColour(GnssSystem::Gps, 0));
    ASSERT_FALSE(g05.empty());
    EXPECT_EQ(g05[0].pen.style, PenStyle::Dotted);
    const auto e07 = LinesIn(canvas, SystemColour(GnssSystem::Galileo, 0));
    ASSERT_FALSE(e07.empty());
    EXPECT_EQ(e07[0].pen.style, PenStyle::Solid);
    const auto texts = canvas.OfKind(Kind::Text);
    for (const std::string name : {"GPS", "Galileo", "低于截止角或被遮挡"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto &op) {
            return op.text == name;
        })) << name;
}

TEST(ElevationChart, ReadsOutTheSatelliteUnderThePointer) {
    MixedDoc m;
    m.Add("G05", {20, 30, 40, 50, 40, 30, 20}, 0);
    m.Add("R12", {70, 70, 70, 70, 70, 70, 70}, 90);
    RecordingCanvas canvas({1000, 600});
    const CElevationView view(m.doc);
    const Rect r = DrawingArea(canvas).area;
    // Step 3 lies half way across the hour; G05 stands at 50 degrees there.
    const Point p{r.left + r.Width() / 2, CElevationView::ElevationY(r, 50 * kDeg) + 3};
    const auto readout = view.ReadoutAt(canvas, p);
    ASSERT_TRUE(readout);
    EXPECT_EQ(readout->step, 3);
    EXPECT_EQ(readout->almanac, 0);
    EXPECT_NE(readout->text.find("G05"), std::string::npos) << readout->text;
    EXPECT_NE(readout->text.find("50.0°"), std::string::npos) << readout->text;
    // Far from every curve, and off the plot: nothing.
    EXPECT_FALSE(view.ReadoutAt(canvas, {p.x, CElevationView::ElevationY(r, 5 * kDeg)}));
    EXPECT_FALSE(view.ReadoutAt(canvas, {r.left - 5, p.y}));
}

// A long window of short steps: the samples of one pixel column are drawn as that column's
// extent, a few lines a column, and the highest and lowest of them are still reached.
TEST(ElevationChart, ManyStepsInOneColumnDrawAsItsExtent) {
    MixedDoc m;
    std::vector<double> zigzag(3601);
    for (std::size_t k = 0; k < zigzag.size(); ++k)
        zigzag[k] = k % 2 == 0 ? 20.0 : 40.0;
    m.Add("G05", zigzag);
    // one-second steps over the hour
    for (std::size_t k = 0; k < zigzag.size(); ++k)
        ResultOf(m.doc).m_tracks[0].m_track[k].m_time = kT0 + static_cast<std::int32_t>(k);
    RecordingCanvas canvas({1000, 600});
    CElevationView(m.doc).OnDraw(canvas);
    const Rect r = DrawingArea(canvas).area;
    const auto curve = LinesIn(canvas, SystemColour(GnssSystem::Gps, 0));
    ASSERT_FALSE(curve.empty());
    EXPECT_LE(curve.size(), static_cast<std::size_t>(4 * (r.Width() + 1))); // not one a step
    int low = r.bottom;
    int high = r.top;
    for (const auto &op : curve)
        for (const Point p : op.points) {
            EXPECT_TRUE(Inside(r, p));
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    EXPECT_EQ(low, CElevationView::ElevationY(r, 40 * kDeg));
    EXPECT_EQ(high, CElevationView::ElevationY(r, 20 * kDeg));
    EXPECT_EQ(curve.back().points[1].x, r.right);
}

// Twenty passes culminating together: the labels that find room keep apart and inside the
// plot; the others are left out rather than overprinted.
TEST(ElevationChart, CrowdedPassesKeepTheirLabelsApart) {
    MixedDoc m;
    for (int n = 1; n <= 20; ++n) {
        const std::string id =
            std::string(n % 2 ? "G" : "E") + (n < 10 ? "0" : "") + std::to_string(n);
        m.Add(id.c_str(), {20, 40, 60, 70 + n * 0.5, 60, 40, 20});
    }
    RecordingCanvas canvas({1000, 600});
    CElevationView(m.doc).OnDraw(canvas);
    const Rect r = DrawingArea(canvas).area;
    std::vector<Rect> boxes;
    for (const auto &op : canvas.OfKind(Kind::Text))
        if (SatId::Parse(op.text)) {
            const Size s = canvas.TextExtent(op.text);
            boxes.push_back(
                {op.points[0].x, op.points[0].y, op.points[0].x + s.cx, op.points[0].y + s.cy});
        }
    ASSERT_FALSE(boxes.empty());
    EXPECT_LT(boxes.size(), 20u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(Inside(r, {boxes[i].left, boxes[i].top}) &&
                    Inside(r, {boxes[i].right, boxes[i].bottom}));
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].left < boxes[j].right && boxes[j].left < boxes[i].right &&
                         boxes[i].top < boxes[j].bottom && boxes[j].top < boxes[i].bottom)
                << i << " " << j;
    }
}
