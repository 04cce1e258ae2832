#pragma once
// The DOP chart: one bar per time step of the forecast. For a store of GPS almanacs only each
// bar is as high as its GDOP on a fixed scale 0..16 (above 16 drawn at 16.5), coloured per
// half unit of GDOP; PDOP, HDOP, VDOP or TDOP can be shown instead, on the same scale and in
// the same colours, the kind's name then written above the value scale. With other systems
// the scale fits the values shown (DopScaleFor), the bars take the colour of their rating
// (DopRating) named in a legend, the good-window threshold of the kind shown is a line, and
// the kind's name stands above the value scale whatever the kind.

#include "core/geometry/dopvalues.h"
#include "views/canvas.h"
#include "views/chartview.h"
#include "views/systemstyle.h"

#include <optional>
#include <string>
#include <vector>

struct TimeChart;

class CIsDopView : public CChartView {
public:
    explicit CIsDopView(const CRuZideDoc &doc, DopKind kind = DopKind::Gdop)
        : CChartView(doc), m_kind(kind) {}
    void OnDraw(Canvas &canvas) const override;
    unsigned HelpContext() const override;
    std::optional<ChartReadout> ReadoutAt(const Canvas &canvas, Point p) const override;

    DopKind Kind() const { return m_kind; }
    void SetKind(DopKind kind) { m_kind = kind; }

private:
    //! The chart of a store with other systems than GPS, on a scale that fits its values.
    void DrawFitted(Canvas &canvas, const TimeChart &chart) const;

    DopKind m_kind;
};

//! The value scale of a DOP chart that fits its values: a grid line every step, which is 1, 2
//! or 5 times a power of ten, up to lines * step, the top.
struct DopScale {
    int stepHundredths = 20; //!< [hundredths of a DOP unit], 1 at least
    int lines = 5;           //!< grid lines above the axis, 1..kDopScaleMaxLines
};
//! Most grid lines a fitted DOP scale draws.
inline constexpr int kDopScaleMaxLines = 8;
//! The highest top of a fitted scale: a few steps of a near-singular geometry (DOP in the
//! hundreds) would otherwise flatten every other bar; their bars reach the top.
inline constexpr double kDopScaleCap = 50.0;

//! The finest scale whose top holds most (capped at kDopScaleCap) in at most
//! kDopScaleMaxLines lines; without a positive value, the scale of 1.0.
DopScale DopScaleFor(double most);
//! The label of grid line k (1..lines): "0.1", "1.5", "20", with as many decimals as the step.
std::string DopScaleLabel(const DopScale &scale, int k);

//! The ratings of a DOP value, as planners commonly read them: ideal up to 1, excellent up
//! to 2, good up to 5, moderate up to 10, fair up to 20, poor above.
inline constexpr int kDopRatings = 6;
//! The rating 0..kDopRatings - 1 of a value (>= 0).
int DopRating(double dop);
//! The colour of a rating's bars, from green (ideal) to red (poor).
Rgb DopRatingColour(int rating);
//! "≤ 1 理想" / "≤ 1 ideal", "1–2 优秀" / "1–2 excellent", ... in the user's language.
std::string DopRatingText(int rating);

//! The legend of a fitted DOP chart: the ratings from the lowest to the highest of those
//! present (bit r of ratings set: rating r is present), then the good-window threshold of
//! the kind shown when there is one (its dotted line; aboveTop: it lies above the scale and
//! is not drawn).
std::vector<LegendEntry> DopLegend(unsigned ratings, DopKind kind, std::optional<double> threshold,
                                   bool aboveTop);

//! The colour of the good-window threshold's line.
inline constexpr Rgb kDopThresholdColour{0, 0, 160};

//! A DOP value in whole hundredths, truncated: 0.499 -> 49, 16.00 -> 1600; anything above 16.00 is
//! 1650 (half a unit over the top grid line). -1 when there is no value (NaN or negative).
int DopHundredths(double dop);
