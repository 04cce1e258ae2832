#pragma once
// The elevation chart: every satellite's elevation against time over the forecast window,
// 0 to 90 degrees up the y axis (a grid line every 15), the window's time axis along the
// bottom. A satellite's curve takes its system's colour family (dotted where its record says
// unhealthy in a store with other systems than GPS) where it counts as in view, above the
// cut-off and the mask at its azimuth, and a thin grey where the cut-off or the mask hides it;
// below the horizon it is not drawn. The cut-off is a red line with its angle right of the
// plot; each pass in view carries the satellite's label at its highest point where the label
// finds room, and a legend above the chart names the systems and the grey of the hidden
// parts. No curve and no satellite's label is drawn outside the plot.

#include "views/canvas.h"
#include "views/chartview.h"

#include <optional>

class CElevationView : public CChartView {
public:
    explicit CElevationView(const CRuZideDoc &doc) : CChartView(doc) {}
    //! Draws the axes and the grid whatever the forecast holds, the curves of its tracks.
    void OnDraw(Canvas &canvas) const override;
    unsigned HelpContext() const override;
    //! The satellite whose curve passes nearest p (within a line height) at the step under p,
    //! with its elevation and azimuth there.
    std::optional<ChartReadout> ReadoutAt(const Canvas &canvas, Point p) const override;

    //! The y of an elevation [rad] on the plot r: r.bottom at 0, r.top at 90 degrees, clamped
    //! to the plot.
    static int ElevationY(const Rect &r, double elevation);
};

//! Grey of the parts of a curve the cut-off or the mask hides.
inline constexpr Rgb kHiddenCurveGrey{185, 185, 185};
//! Red of the cut-off line (the sky plot's cut-off ring is red too).
inline constexpr Rgb kCutoffRed{255, 0, 0};
