#include "views/isdopview.h"

#include "plan/ruzidedoc.h"
#include "views/chartkit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

int DopHundredths(double dop) {
    const double hundredths = 100.0 * dop;
    if (!(hundredths >= 0.0))
        return -1;
    // trunc(x) > 1600 exactly when x >= 1601; compared before converting so that a huge
    // value cannot overflow the integer.
    if (hundredths >= 1601.0)
        return 1650;
    return static_cast<int>(hundredths);
}

void CIsDopView::OnDraw(Canvas &canvas) const {
    const CRuZideDoc &doc = GetDocument();
    const TimeChart chart = BeginTimeChart(canvas, BarTimeSpan(doc));
    const Rect &r = chart.area.area;

    // Device units per hundredth of a GDOP unit.
    const double s = r.Height() / 1600.0;
    const auto &epochs = doc.Result().m_epochs;
    const int records = static_cast<int>(std::min<std::size_t>(epochs.size(), INT_MAX));
    DrawGoodWindows(canvas, r, BarCount(records), doc);
    DrawBars(canvas, r, BarCount(records), [&](int i) {
        const int f = DopHundredths(epochs[static_cast<std::size_t>(i)].Dop(m_kind));
        if (f < 0)
            return BarShape{0, 0, false};
        // Half a unit per colour; 8.50 and beyond all share the last colour, black.
        return BarShape{static_cast<int>(f * s), std::min(f / 50, 16)};
    });
    DrawValueGrid(canvas, r, [&](int k) { return r.bottom - static_cast<int>(100 * k * s); });
    if (m_kind != DopKind::Gdop || !doc.GpsAlmanacsOnly())
        canvas.TextOut({r.left - chart.metrics.aveCharWidth, r.top - 20},
                       std::string(DopKindName(m_kind)), Align::RightBottom);
    EndTimeChart(canvas, chart);
}

unsigned CIsDopView::HelpContext() const {
    return kHelpDopChart;
}

std::optional<ChartReadout> CIsDopView::ReadoutAt(const Canvas &canvas, Point p) const {
    const DopKind kind = m_kind;
    return BarReadoutAt(canvas, GetDocument(), p, [kind](const EpochSummary &e) {
        const std::string name(DopKindName(kind));
        // The chart's own reading of a value: no bar, no number.
        if (DopHundredths(e.Dop(kind)) < 0)
            return name + " —";
        char text[32];
        std::snprintf(text, sizeof text, " %.2f", e.Dop(kind));
        return name + text;
    });
}
