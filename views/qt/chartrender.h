#pragma once
// The one render routine of the charts. The window, the printer and its preview, and the PNG,
// SVG and PDF files all wrap their painter in one QtCanvas here and call the chart's OnDraw;
// they differ only in the device, the font and the background their painter is set up with,
// in whether the paper rules (margins, page frame) apply, and in the title block and the
// footnote: paper and files carry what the forecast is of above the chart (views/charttitle.h)
// and its warnings under it (views/chartfootnote.h); the window shows the warnings in its
// notice bar instead.

#include "views/canvas.h"

#include <QFont>
#include <QImage>

class CChartView;
class QPainter;
class QPaintDevice;

//! The font the charts are drawn with into files: a CJK-capable sans serif at 10 points (so
//! its size in device units follows the device's resolution).
QFont ChartFont();

//! Draws chart on painter (active on its device, with the chart's font set and the background
//! painted) for a drawing area of page [device units, negative sides count as 0]; printing
//! selects the paper rules; footnote puts the title block of the chart's document above the
//! chart and its warnings (CRuZideDoc::Notices) under it, the chart then taking the page less
//! their height.
void DrawChart(const CChartView &chart, QPainter &painter, Size page, bool printing, bool footnote);

//! Draws chart as a window of size [pixels] shows it, in ChartFont on white, on painter
//! (active), with the footnote: the PNG and SVG files.
void DrawChartAsShown(const CChartView &chart, QPainter &painter, Size size);

//! Draws chart into a new image of size [pixels] as DrawChartAsShown does; a side below 1
//! counts as 1.
QImage RenderChart(const CChartView &chart, Size size);

//! Draws chart as one printed page on device (a printer or a PDF writer, set up already; no
//! dialog), with the footnote: the page is the device's printable area in its own dots, the
//! text in font, or in the painter's default font for the device when font is nullptr. False
//! when the device could not be painted on.
bool PrintChart(const CChartView &chart, QPaintDevice &device, const QFont *font = nullptr);
