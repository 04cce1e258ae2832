#pragma once
// Writing a chart to a file: PNG and SVG as the chart shows in a window of the given size,
// PDF as the printed page (A4 landscape, 300 dots per inch, with the printing margins and
// page frame). Fonts and painting need a QGuiApplication, which the program creates. The
// file's bytes are made in memory first and then written like every other output of the
// program (plan/filelayer.h): a file is replaced whole or not at all.

#include "views/canvas.h"
#include "views/chartview.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CRuZideDoc;

//! Draws the chart `kind` of doc as the bytes of a file in format. size [pixels] is the window
//! the PNG or SVG is drawn for, each side 1..8192; the PDF is always one A4 landscape page.
//! Returns an empty text and fills bytes on success, otherwise what went wrong (UTF-8), also
//! when no QGuiApplication is running. A DOP chart shows dop; instant as CChartView::SetInstant,
//! with span as CRuZideView::SetSpan on the sky plot.
std::string RenderChartFile(ChartKind kind, const CRuZideDoc &doc, ChartFormat format, Size size,
                            std::vector<std::uint8_t> &bytes, DopKind dop = DopKind::Gdop,
                            std::optional<std::int32_t> instant = std::nullopt,
                            std::int32_t span = 3600);

//! Writes the chart `kind` of doc to path in the format its ending asks for (RenderChartFile),
//! replacing a file there whole or not at all, writing straight into a device or FIFO.
//! Returns an empty text on success, otherwise what went wrong (UTF-8).
std::string ExportChart(ChartKind kind, const CRuZideDoc &doc, const std::string &path,
                        Size size = {1200, 800}, DopKind dop = DopKind::Gdop,
                        std::optional<std::int32_t> instant = std::nullopt,
                        std::int32_t span = 3600);

//! Draws doc's field plan report (views/fieldreport.h) as the bytes of a PDF: its pages on A4
//! portrait at 300 dots per inch in ChartFont. Returns an empty text and fills bytes on
//! success, otherwise what went wrong (UTF-8), also when no QGuiApplication is running.
std::string RenderReportFile(const CRuZideDoc &doc, std::vector<std::uint8_t> &bytes);

//! Writes doc's field plan report to path (which must end in .pdf, any case) as
//! RenderReportFile draws it, replacing a file there whole or not at all. Returns an empty
//! text on success, otherwise what went wrong (UTF-8).
std::string ExportReport(const CRuZideDoc &doc, const std::string &path);
