#pragma once
// The command line's charts live in a module of their own (libtrivora-plan-charts.so), which
// only a run with --chart loads: every other run starts without Qt, as a small C program
// does. These are the entry points the module exports.

#include <cstddef>
#include <cstdint>

class CRuZideDoc;

// The exported names of the entry points.
inline constexpr const char *kChartEntryName = "trivora_plan_render_chart";
inline constexpr const char *kReportEntryName = "trivora_plan_render_report";

extern "C" {
// Receives the bytes of a chart file, in one or more pieces, in order.
using ChartSink = void (*)(void *context, const unsigned char *data, std::size_t size);
// Draws chart `kind` (a ChartKind value) of doc as a file in `format` (a ChartFormat value),
// PNG and SVG drawn for a window of width x height pixels, its words in `language` (a
// texts::Language value), and hands its bytes to sink with
// context; the program writes them where they belong. Returns 0 on success; otherwise 1 with
// what went wrong in error (UTF-8, cut to errorSize - 1 bytes and ended by a NUL). instant:
// the step time the charts show (CChartView::SetInstant) [GPS s], or nullptr for none.
using ChartEntry = int (*)(const CRuZideDoc *doc, int kind, int format, int language, int width,
                           int height, ChartSink sink, void *context, char *error,
                           std::size_t errorSize, const std::int32_t *instant);
// Draws doc's field plan report as a PDF, its words in `language`, handing its bytes to sink
// and returning as ChartEntry does.
using ReportEntry = int (*)(const CRuZideDoc *doc, int language, ChartSink sink, void *context,
                            char *error, std::size_t errorSize);
}
