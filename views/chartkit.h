#pragma once
// What the charts share: the drawing area on screen and paper, the page frame around a
// printed chart, the time axis of the time-based charts, the bar layout of the count and DOP
// charts with its level colours, and the help context numbers. All geometry is integer
// device units with truncating arithmetic.

#include "core/epochsummary.h"
#include "core/geometry/skypoint.h"
#include "views/canvas.h"
#include "views/chartview.h"
#include "views/systemstyle.h"
#include "views/timeaxis.h"

#include <array>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CRuZideDoc;

//! Help context numbers of the charts.
inline constexpr unsigned kHelpSkyPlot = 0x200C9;
inline constexpr unsigned kHelpCountChart = 0x200CA;
inline constexpr unsigned kHelpDopChart = 0x200CB;
inline constexpr unsigned kHelpTrackChart = 0x200CD; //!< its own topic, no longer the DOP's
inline constexpr unsigned kHelpElevationChart = 0x200CE;

//! Bar colours of the count and DOP charts, index 0..16 (0 white, 16 black).
inline constexpr std::array<Rgb, 17> LevelColourTable{{
    Rgb::FromHex(0xFFFFFF),
    Rgb::FromHex(0xFF0000),
    Rgb::FromHex(0x00FF00),
    Rgb::FromHex(0x0000FF),
    Rgb::FromHex(0xFFFF00),
    Rgb::FromHex(0x00FFFF),
    Rgb::FromHex(0xFF00FF),
    Rgb::FromHex(0xFF8000),
    Rgb::FromHex(0x00FF80),
    Rgb::FromHex(0x8000FF),
    Rgb::FromHex(0x80FF00),
    Rgb::FromHex(0x0080FF),
    Rgb::FromHex(0xFF0080),
    Rgb::FromHex(0x800000),
    Rgb::FromHex(0x008000),
    Rgb::FromHex(0x000080),
    Rgb::FromHex(0x000000),
}};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGridGrey{128, 128, 128};

//! The page (printing) or client area (screen) as a rectangle at the origin.
Rect PageRect(const Canvas &canvas);

//! Page rectangle, margins and drawing area of one draw.
struct ChartArea {
    Rect page;  //!< PageRect of the canvas
    int mx = 0; //!< horizontal margin, Width(page)/5
    int my = 0; //!< vertical margin, Height(page)/5
    Rect area;  //!< R: page deflated by the margins (or the whole page, see below)
};

//! The drawing area R. With marginsOnScreen false (the sky plot) the margins apply only
//! when printing; on screen R is then the whole client area.
ChartArea DrawingArea(const Canvas &canvas, bool marginsOnScreen = true);

//! The page frame: R inflated by half the margins, halfway between R and the page edge.
Rect PageFrame(const ChartArea &a);

//! Draws the page frame with a black solid pen of penWidth [device units] and the current
//! brush, then restores the previous pen. Charts call it only when printing.
void DrawPageFrame(Canvas &canvas, const ChartArea &a, int penWidth);

//! Widths of printed lines [mm], whatever the printer's resolution; on screen the charts
//! keep their widths in pixels.
inline constexpr double kAxisWidthMm = 0.35;    //!< the time axes and their marks
inline constexpr double kGridWidthMm = 0.18;    //!< the value grid, the sky's dotted rings
inline constexpr double kOutlineWidthMm = 0.25; //!< the sky disc, its cross, the cut-off ring
inline constexpr double kFrameWidthMm = 0.5;    //!< the page frame
inline constexpr double kTrackBarWidthMm = 0.7; //!< the bars of the track chart
inline constexpr double kSkyTrackWidthMm = 0.6; //!< the satellite tracks of the sky plot

//! The width of a line: screenWidth [device units] on screen, printedMm converted at the
//! canvas's resolution (rounded, at least 1) on paper.
int LineWidth(const Canvas &canvas, double printedMm, int screenWidth);

//! Axis set-up of the time-based charts: selects a black solid pen (2 wide on screen, the
//! axis width on paper) and black text, draws the x axis (R.left, R.bottom) ->
//! (R.right + 20, R.bottom), the start and end labels "HH:MM" (in local time of zone with
//! local) under its ends, and the y axis (R.left, R.bottom) -> (R.left, R.top - 20). Leaves
//! the axis pen selected and returns the pen it replaced, for the chart to restore.
Pen DrawTimeAxis(Canvas &canvas, const Rect &r, std::chrono::sys_seconds start,
                 std::chrono::sys_seconds end, bool local = false,
                 const civiltime::TimeZone &zone = {});

//! What the start of a time-based chart's draw leaves: the metrics of the font, the drawing
//! area, the marks of the time axis and the pen the time axis replaced.
struct TimeChart {
    TextMetrics metrics;
    ChartArea area;
    TimeAxisLayout axis;
    Pen axisPen;
    Pen initialPen;
};

//! The start of the track, count and DOP charts: the drawing area with margins on screen and
//! paper (or the chart's own area R where it gives one), the page frame when printing, then the
//! time axis of DrawTimeAxis, whose pen stays selected, and the layout of its marks.
TimeChart BeginTimeChart(Canvas &canvas, const TimeAxisSpan &span, const Rect *area = nullptr);

//! The end of their draw: the marks of the time axis over what the chart drew, then the pen
//! the chart found is selected again.
void EndTimeChart(Canvas &canvas, const TimeChart &chart);

//! The span of the count and DOP charts' axis: the bars run from the first step at R.left to
//! the last at R.right (the window's end when there are fewer than two steps).
TimeAxisSpan BarTimeSpan(const CRuZideDoc &doc);

//! Number of bars for N result records: none for N < 1, one for N = 1, N - 1 otherwise.
int BarCount(int records);

//! Left and right edges of bar i of n (0 <= i < n) across r: neighbours overlap by two
//! units, the first starts at r.left + 1 and the last ends at r.right + 1.
struct BarSpan {
    int left = 0;
    int right = 0;
};
BarSpan BarEdges(const Rect &r, int i, int n);

//! One bar: its height above R.bottom [device units] and its LevelColourTable index (an
//! index outside 0..16 is drawn black). A bar that is not shown draws nothing.
struct BarShape {
    int height = 0;
    int colourIndex = 0;
    bool shown = true;
};

//! Draws n bars without outline, bar i from bar(i), restoring the pen and brush after.
void DrawBars(Canvas &canvas, const Rect &r, int n, const std::function<BarShape(int)> &bar);

//! Light green of the good windows behind the bars.
inline constexpr Rgb kGoodWindowGreen{200, 240, 200};
// The good window picked in the windows list, a deeper green than the others.
inline constexpr Rgb kMarkedWindowGreen{130, 205, 130};

//! The document's good windows shaded behind the n bars over r: from the left edge of the
//! bar of a window's first step to the right edge of the bar of its last step (the last bar
//! for a window that ends with the run), R's full height, without outline. Restores the pen
//! and brush. Nothing without windows. The document's marked window is kMarkedWindowGreen.
void DrawGoodWindows(Canvas &canvas, const Rect &r, int n, const CRuZideDoc &doc);

//! One piece of a stacked bar: from `bottom` to `top` above R.bottom [device units].
struct BarPiece {
    int bottom = 0;
    int top = 0;
    Rgb colour{};
};

//! Draws n stacked bars without outline, bar i from the pieces stack(i) (an empty piece draws
//! nothing), leaving out bars painted over entirely as DrawBars does; restores the pen and
//! brush after.
void DrawStackedBars(Canvas &canvas, const Rect &r, int n,
                     const std::function<std::vector<BarPiece>(int)> &stack);

//! The value grid over the bars: for k = 1..lines the label k * valueStep (in the text colour)
//! right-aligned on its baseline at (R.left, levelY(k)) and a grey line across to R.right,
//! then the closing line from (R.right, R.bottom) up to levelY(lines). Leaves the grid pen
//! selected.
void DrawValueGrid(Canvas &canvas, const Rect &r, const std::function<int(int)> &levelY,
                   int lines = 16, int valueStep = 1);
//! The same with the label of line k from label(k).
void DrawLabelledValueGrid(Canvas &canvas, const Rect &r, const std::function<int(int)> &levelY,
                           int lines, const std::function<std::string(int)> &label);

//! The legend of a time-based chart: in a row above the drawing area R, ending at R.right and
//! clear of the y axis's arrow. Nothing for an empty legend.
void DrawLegendAbove(Canvas &canvas, const Rect &r, const std::vector<LegendEntry> &legend);

//! The readout of the count or DOP chart at p: the step whose bar lies under p (between the
//! x axis and the tip of the y axis), its time in the clock of the document's axes and then
//! value(step) after a separator; nothing beside the bars or without any.
std::optional<ChartReadout>
BarReadoutAt(const Canvas &canvas, const CRuZideDoc &doc, Point p,
             const std::function<std::string(const EpochSummary &)> &value);

//! "方位角 123.4°，仰角 45.6°" of a sample: azimuth 0..360 from north through east, elevation
//! -90..90, to a tenth of a degree.
std::string LookText(const SkyPoint &s);

//! A computed coordinate [device units] truncated toward zero. Values beyond the int range
//! stick to its ends and NaN gives 0, so a degenerate input cannot make the conversion
//! undefined.
constexpr int TruncToInt(double v) {
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}
