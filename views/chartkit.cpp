#include "views/chartkit.h"

#include "core/constants.h"
#include "core/text/texts.h"
#include "core/time/gpstime.h"
#include "plan/ruzidedoc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

Rect PageRect(const Canvas &canvas) {
    const Size s = canvas.PageSize();
    return {0, 0, s.cx, s.cy};
}

ChartArea DrawingArea(const Canvas &canvas, bool marginsOnScreen) {
    ChartArea a;
    a.page = PageRect(canvas);
    a.mx = a.page.Width() / 5;
    a.my = a.page.Height() / 5;
    a.area = (marginsOnScreen || canvas.IsPrinting()) ? a.page.Deflated(a.mx, a.my) : a.page;
    return a;
}

Rect PageFrame(const ChartArea &a) {
    const Rect r = a.page.Deflated(a.mx, a.my);
    return r.Inflated(a.mx / 2, a.my / 2);
}

void DrawPageFrame(Canvas &canvas, const ChartArea &a, int penWidth) {
    const Pen previous = canvas.SelectPen(Pen::Solid(penWidth, kBlack));
    canvas.Rectangle(PageFrame(a));
    canvas.SelectPen(previous);
}

int LineWidth(const Canvas &canvas, double printedMm, int screenWidth) {
    if (!canvas.IsPrinting())
        return screenWidth;
    return std::max(1, static_cast<int>(std::lround(printedMm * canvas.DotsPerInch() / 25.4)));
}

Pen DrawTimeAxis(Canvas &canvas, const Rect &r, std::chrono::sys_seconds start,
                 std::chrono::sys_seconds end, bool local, const civiltime::TimeZone &zone) {
    const Pen previous = canvas.SelectPen(Pen::Solid(LineWidth(canvas, kAxisWidthMm, 2), kBlack));
    canvas.SetTextColour(kBlack);
    canvas.MoveTo({r.left, r.bottom});
    canvas.LineTo({r.right + 20, r.bottom});
    canvas.TextOut({r.left, r.bottom}, AxisHourMinute(start, local, zone), Align::LeftTop);
    canvas.TextOut({r.right, r.bottom}, AxisHourMinute(end, local, zone), Align::RightTop);
    canvas.MoveTo({r.left, r.bottom});
    canvas.LineTo({r.left, r.top - 20});
    return previous;
}

TimeChart BeginTimeChart(Canvas &canvas, const TimeAxisSpan &span, const Rect *area) {
    TimeChart chart;
    chart.metrics = canvas.Metrics();
    chart.area = DrawingArea(canvas);
    if (area)
        chart.area.area = *area;
    if (canvas.IsPrinting())
        DrawPageFrame(canvas, chart.area,
                      LineWidth(canvas, kFrameWidthMm, chart.metrics.height / 5));
    chart.initialPen =
        DrawTimeAxis(canvas, chart.area.area, span.start, span.end, span.local, span.zone);
    chart.axisPen = Pen::Solid(LineWidth(canvas, kAxisWidthMm, 2), kBlack);
    chart.axis = LayoutTimeAxis(canvas, chart.area.area, span);
    return chart;
}

void EndTimeChart(Canvas &canvas, const TimeChart &chart) {
    canvas.SelectPen(chart.axisPen);
    canvas.SetTextColour(kBlack);
    DrawTimeTicks(canvas, chart.area.area, chart.axis);
    canvas.SelectPen(chart.initialPen);
}

TimeAxisSpan BarTimeSpan(const CRuZideDoc &doc) {
    TimeAxisSpan span{doc.GetPlan().m_timeStart, doc.GetPlan().m_timeEnd, doc.GetPlan().m_timeEnd,
                      doc.GetPlan().m_bLocalTime, doc.GetPlan().m_zone};
    if (doc.Result().m_epochs.size() >= 2)
        span.right =
            span.start + std::chrono::seconds{std::int64_t{doc.Result().m_epochs.back().m_time} -
                                              doc.Result().m_epochs.front().m_time};
    return span;
}

int BarCount(int records) {
    if (records < 1)
        return 0;
    return records == 1 ? 1 : records - 1;
}

BarSpan BarEdges(const Rect &r, int i, int n) {
    // Products in 64 bits: a wide page times a long forecast must not overflow.
    const std::int64_t w = r.Width();
    BarSpan s;
    s.left = (i == 0) ? r.left + 1 : static_cast<int>(r.left + w * i / n - 1);
    s.right = (i == n - 1) ? r.right + 1 : static_cast<int>(r.left + w * (i + 1) / n + 1);
    return s;
}

namespace {

// With more bars than device units, several bars start at the same left edge and all but the
// last of them end at the same right edge, so a bar with a later one of that group at least
// as high is painted over entirely: it is left out. With fewer bars than units each group is
// one bar and every bar is drawn. heights[i] < 0: bar i is not shown.
std::vector<bool> CoveredBars(const Rect &r, const std::vector<int> &heights) {
    const int n = static_cast<int>(heights.size());
    std::vector<bool> hidden(heights.size(), false);
    int groupLeft = 0;
    int highest = -1; // highest later bar of the group, -1: none yet
    for (int i = n - 1; i >= 0; --i) {
        const int height = heights[static_cast<std::size_t>(i)];
        if (height < 0)
            continue;
        const int left = BarEdges(r, i, n).left;
        if (highest < 0 || left != groupLeft) {
            groupLeft = left;
            highest = height;
            continue;
        }
        if (highest >= height)
            hidden[static_cast<std::size_t>(i)] = true;
        else
            highest = height;
    }
    return hidden;
}

} // namespace

void DrawBars(Canvas &canvas, const Rect &r, int n, const std::function<BarShape(int)> &bar) {
    if (n < 1)
        return;
    std::vector<BarShape> shapes(static_cast<std::size_t>(n));
    std::vector<int> heights(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        shapes[static_cast<std::size_t>(i)] = bar(i);
        const BarShape &shape = shapes[static_cast<std::size_t>(i)];
        heights[static_cast<std::size_t>(i)] = shape.shown ? shape.height : -1;
    }
    const std::vector<bool> hidden = CoveredBars(r, heights);

    const Pen previousPen = canvas.SelectPen(Pen::Null());
    for (int i = 0; i < n; ++i) {
        const BarShape &shape = shapes[static_cast<std::size_t>(i)];
        if (!shape.shown || hidden[static_cast<std::size_t>(i)])
            continue;
        const BarSpan span = BarEdges(r, i, n);
        const Rgb colour = (shape.colourIndex >= 0 && shape.colourIndex < 17)
                               ? LevelColourTable[static_cast<std::size_t>(shape.colourIndex)]
                               : LevelColourTable[16];
        const Brush previousBrush = canvas.SelectBrush(Brush::Solid(colour));
        canvas.Rectangle({span.left, r.bottom - shape.height, span.right, r.bottom});
        canvas.SelectBrush(previousBrush);
    }
    canvas.SelectPen(previousPen);
}

void DrawGoodWindows(Canvas &canvas, const Rect &r, int n, const CRuZideDoc &doc) {
    if (n < 1 || doc.Result().m_windows.empty())
        return;
    const Pen previousPen = canvas.SelectPen(Pen::Null());
    const Brush previousBrush = canvas.SelectBrush(Brush::Solid(kGoodWindowGreen));
    const auto bar = [n](std::size_t step) {
        return static_cast<int>(std::min<std::size_t>(step, static_cast<std::size_t>(n - 1)));
    };
    for (std::size_t i = 0; i < doc.Result().m_windows.size(); ++i) {
        const GoodWindow &w = doc.Result().m_windows[i];
        const bool marked = doc.MarkedWindow() == i;
        if (marked)
            canvas.SelectBrush(Brush::Solid(kMarkedWindowGreen));
        const int left = BarEdges(r, bar(w.m_nFirst), n).left;
        const int right = BarEdges(r, bar(w.m_nLast), n).right;
        canvas.Rectangle({left, r.top, right, r.bottom});
        if (marked)
            canvas.SelectBrush(Brush::Solid(kGoodWindowGreen));
    }
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
}

void DrawStackedBars(Canvas &canvas, const Rect &r, int n,
                     const std::function<std::vector<BarPiece>(int)> &stack) {
    if (n < 1)
        return;
    std::vector<std::vector<BarPiece>> stacks(static_cast<std::size_t>(n));
    std::vector<int> heights(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        stacks[static_cast<std::size_t>(i)] = stack(i);
        for (const BarPiece &piece : stacks[static_cast<std::size_t>(i)])
            heights[static_cast<std::size_t>(i)] =
                std::max(heights[static_cast<std::size_t>(i)], piece.top);
    }
    const std::vector<bool> hidden = CoveredBars(r, heights);

    const Pen previousPen = canvas.SelectPen(Pen::Null());
    for (int i = 0; i < n; ++i) {
        if (hidden[static_cast<std::size_t>(i)])
            continue;
        const BarSpan span = BarEdges(r, i, n);
        for (const BarPiece &piece : stacks[static_cast<std::size_t>(i)]) {
            if (piece.top <= piece.bottom)
                continue;
            const Brush previousBrush = canvas.SelectBrush(Brush::Solid(piece.colour));
            canvas.Rectangle(
                {span.left, r.bottom - piece.top, span.right, r.bottom - piece.bottom});
            canvas.SelectBrush(previousBrush);
        }
    }
    canvas.SelectPen(previousPen);
}

void DrawValueGrid(Canvas &canvas, const Rect &r, const std::function<int(int)> &levelY, int lines,
                   int valueStep) {
    DrawLabelledValueGrid(canvas, r, levelY, lines,
                          [valueStep](int k) { return std::to_string(k * valueStep); });
}

void DrawLabelledValueGrid(Canvas &canvas, const Rect &r, const std::function<int(int)> &levelY,
                           int lines, const std::function<std::string(int)> &label) {
    canvas.SelectPen(Pen::Solid(LineWidth(canvas, kGridWidthMm, 1), kGridGrey));
    for (int k = 1; k <= lines; ++k) {
        const int y = levelY(k);
        canvas.TextOut({r.left, y}, label(k), Align::RightBaseline);
        canvas.MoveTo({r.left, y});
        canvas.LineTo({r.right, y});
    }
    canvas.MoveTo({r.right, r.bottom});
    canvas.LineTo({r.right, levelY(lines)});
}

void DrawLegendAbove(Canvas &canvas, const Rect &r, const std::vector<LegendEntry> &legend) {
    if (legend.empty())
        return;
    const Size extent = LegendExtent(canvas, legend, false);
    DrawLegend(canvas, {r.right - extent.cx, r.top - 20 - canvas.Metrics().height - extent.cy},
               legend, false);
}

std::string LookText(const SkyPoint &s) {
    double azimuth = s.m_azimuth * constants::kDegPerRad;
    if (azimuth < 0.0)
        azimuth += 360.0;
    if (azimuth >= 359.95) // shows as 0.0, not 360.0
        azimuth = 0.0;
    char az[32];
    char el[32];
    std::snprintf(az, sizeof az, "%.1f", azimuth);
    std::snprintf(el, sizeof el, "%.1f", s.m_elevation * constants::kDegPerRad);
    return texts::Arg(texts::Tr("ChartKit", "方位角 %1°，仰角 %2°"), {az, el});
}

std::optional<ChartReadout>
BarReadoutAt(const Canvas &canvas, const CRuZideDoc &doc, Point p,
             const std::function<std::string(const EpochSummary &)> &value) {
    const Rect r = DrawingArea(canvas).area;
    const int records =
        static_cast<int>(std::min<std::size_t>(doc.Result().m_epochs.size(), INT_MAX));
    const int n = BarCount(records);
    // The bars and the axis arrow above them: from the axis up to the arrow's tip.
    if (n < 1 || r.Width() <= 0 || p.x < r.left || p.x > r.right || p.y > r.bottom ||
        p.y < r.top - 20)
        return std::nullopt;
    const int step =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{p.x - r.left} * n / r.Width(), n - 1));
    const EpochSummary &epoch = doc.Result().m_epochs[static_cast<std::size_t>(step)];
    return ChartReadout{texts::Arg(texts::Tr("ChartKit", "%1　%2"),
                                   {AxisDateTime(std::int64_t{epoch.m_time},
                                                 doc.GetPlan().m_bLocalTime, doc.GetPlan().m_zone),
                                    value(epoch)}),
                        step, -1};
}
