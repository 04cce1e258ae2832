#pragma once
// The field plan report: the plan for the crew on two printed pages. The first carries the
// title block (views/charttitle.h), the good windows as a table, the sky at the start of the
// best window and the forecast's warnings as a footnote; the second the count and DOP charts,
// marking that instant. Laid out and drawn on our Canvas; views/qt writes the pages to a PDF.

#include "views/canvas.h"
#include "views/chartview.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CRuZideDoc;

inline constexpr int kReportPages = 2;

//! The good windows as the report lists them, in the user's language: the header (start and
//! end in the window's clock, minutes, fewest satellites, largest DOP of the kind judged), one
//! row per window of the last forecast in time order, and the line said instead when there
//! is none: no good window, or no good-window conditions set.
struct ReportTable {
    std::array<std::string, 5> header;
    std::vector<std::array<std::string, 5>> rows;
    std::string none; //!< empty when there are rows
};
ReportTable ReportTableOf(const CRuZideDoc &doc);

//! The instant the report's sky chart shows [GPS s]: the start of the longest good window
//! (the first of equally long ones); without windows the first step of the forecast; nothing
//! without steps.
std::optional<std::int32_t> ReportInstant(const CRuZideDoc &doc);

//! Where page (0 or 1) of the report puts its parts on canvas [device units]: the text at the
//! head (title block and table, page 0), the footnote of warnings at its foot (page 0, empty
//! without warnings) and the charts. Every part lies inside the page; no two overlap.
struct ReportPageLayout {
    Rect head;
    Rect notes;
    struct Chart {
        ChartKind kind = ChartKind::Sky;
        Rect area;
    };
    std::vector<Chart> charts; //!< a chart without room to draw in is left out
};
ReportPageLayout ReportLayoutOf(const Canvas &canvas, const CRuZideDoc &doc, int page);

//! Draws page (0 or 1) of doc's report on canvas (a printed page, at any resolution): the
//! lines of the head in black from a tenth of the page width, the table's columns two average
//! characters apart (rows that would take the head past half the page are left out and
//! counted in a last line), and each chart as OnDraw draws it on a page of its area.
void DrawReportPage(const CRuZideDoc &doc, Canvas &canvas, int page);
