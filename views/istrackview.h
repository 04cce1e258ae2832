#pragma once
// The satellite track chart: a timeline of the forecast window with one row per satellite
// that rises above the cut-off, stacked from the bottom in store order. A row holds a bar
// for every interval the satellite spends above the cut-off and its number left of the
// y axis. With other systems than GPS the rows are grouped by system (G R E C J I S from the
// bottom, a grey line between groups), labelled by satellite id, coloured by the system's
// family with a legend above the chart, and unhealthy satellites' bars are dotted. On screen
// their rows then start under the legend and end over the time axis's labels, the page's top
// and bottom fifths left out, so that a tall page of many rows that scrolls is rows all down;
// the window keeps the time axis in view under them (DrawAxisOnly).

#include "views/canvas.h"
#include "views/chartview.h"

#include <optional>

//! Where the track chart's rows lie on a canvas.
struct TrackLayout {
    Rect area;         //!< R, the drawing area
    int rowHeight = 0; //!< h = Height(R) / m_nSatsSeen [device units]; 0 puts every row on one line
    int labelStride = 1; //!< rows 0, k, 2k, ... (from the bottom) carry their number
    int barWidth = 0;    //!< pen width of the bars [device units]
    //! With other systems than GPS and a stride of 2: the rows between the labelled ones carry
    //! their label right of the chart instead, so every row is labelled.
    bool bothSides = false;
};

class CIsTrackView : public CChartView {
public:
    explicit CIsTrackView(const CRuZideDoc &doc) : CChartView(doc) {}
    //! Draws nothing at all while the document has no satellite above the cut-off
    //! (m_nSatsSeen < 1). Restarts the row colours through NextTrackColour.
    void OnDraw(Canvas &canvas) const override;
    unsigned HelpContext() const override;
    //! The satellite of the row under p with its elevation and azimuth at the step under p.
    std::optional<ChartReadout> ReadoutAt(const Canvas &canvas, Point p) const override;

    //! The rows on canvas: bars a fifth of the line height wide on screen, kTrackBarWidthMm
    //! on paper, and never wider than two thirds of a row so that neighbours stay apart.
    TrackLayout Layout(const Canvas &canvas) const;
    //! The smallest power of two k for which k rows are taller than a label (a line of
    //! text), so labelled rows never overlap; with rows of no height only the first is
    //! labelled (k = rows, at least 1).
    static int LabelStride(int rowHeight, int labelHeight, int rows);
    //! The least row height on screen [device units]: below it the page scrolls instead. With
    //! everyRow (a store with other systems than GPS) half a label and a little more, so that
    //! every row keeps a label (see TrackLayout::bothSides).
    static int MinimumRowHeight(const TextMetrics &tm, bool everyRow = false);
    //! The least window height [device units] that gives rows satellites rows of at least
    //! MinimumRowHeight; 0 for no rows. With everyRow (a store with other systems than GPS) the
    //! rows plus the bands above and below them (ScreenBands).
    static int MinimumPageHeight(int rows, const TextMetrics &tm, bool everyRow = false);

    //! On screen with other systems than GPS: the height above the rows, for the legend under
    //! half a line of room and the tip of the y axis, and below them, for the time axis's two
    //! rows of labels and half a line [device units].
    struct Bands {
        int top = 0;
        int bottom = 0;
    };
    static Bands ScreenBands(const TextMetrics &tm);

    //! The time axis alone as OnDraw draws it on canvas: its line, end labels, marks and zone,
    //! and the foot of the y axis. The window draws it over the bottom of the rows in view
    //! while they scroll.
    void DrawAxisOnly(Canvas &canvas) const;
    //! The height under the top of the axis's marks [device units]: the band of the page
    //! DrawAxisOnly draws in, counted from the page's bottom.
    int AxisBandHeight(const Canvas &canvas) const;
};

//! The row colours of the track chart. The state is program-wide and persists between
//! calls: reset true restarts the sequence and returns its first colour (blue); reset false
//! returns the next one. Blue is the fastest of three channels counting through the levels
//! 0, 64, 128, 192, 255; after white comes black, and the call after black halves the step
//! (4, 2, then 1), so later rounds repeat at finer levels. Before the first reset the
//! sequence stays black. Not thread-safe: drawing happens on one thread.
Rgb NextTrackColour(bool reset);
