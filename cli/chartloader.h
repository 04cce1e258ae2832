#pragma once
// Loading the command line's chart module on demand (see cli/chartmodule.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "views/canvas.h"
#include "views/chartview.h"

class CRuZideDoc;

// Draws chart kind of doc as the bytes of a file in format through the chart module, loading
// it on the first call; size [pixels] as for RenderChartFile (views/qt/chartexport.h).
// Returns an empty text and fills bytes on success, otherwise what went wrong (UTF-8), also
// when the module cannot be found or loaded. The module is looked for at
// $TRIVORA_CHART_MODULE, next to the program, in the library folder of the installation, and
// in the build tree, in that order.
// instant: as CChartView::SetInstant.
std::string RenderChartThroughModule(ChartKind kind, const CRuZideDoc &doc, ChartFormat format,
                                     Size size, std::vector<std::uint8_t> &bytes,
                                     std::optional<std::int32_t> instant = std::nullopt);

// Draws doc's field plan report as the bytes of a PDF (RenderReportFile) through the chart
// module, as RenderChartThroughModule does.
std::string RenderReportThroughModule(const CRuZideDoc &doc, std::vector<std::uint8_t> &bytes);
