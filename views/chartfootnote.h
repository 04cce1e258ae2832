#pragma once
// The footnote a chart carries on paper and in its files: what the forecast warns of about
// its data (CRuZideDoc::Notices: old or stale records, no almanac near the window), set under
// the chart in the chart's font, so that a page handed on says what the screen's notice bar
// said. The window shows the warnings in that bar instead and draws no footnote.

#include "views/canvas.h"

#include <span>
#include <string>
#include <vector>

class CChartView;

//! The lines notes take at width [device units, below 1 counts as 1] in canvas's font: each
//! note starts a line; a note wider than width breaks after a space, between two CJK
//! characters or after CJK punctuation, never before a comma, a stop or a closing bracket nor
//! inside brackets or at the space before them ("G05 (13.2 天)" stays whole), and inside a word
//! only when the word alone is wider than width. Lines keep no trailing space; an empty note gives
//! no line.
std::vector<std::string> FootnoteLines(const Canvas &canvas, std::span<const std::string> notes,
                                       int width);

//! Draws chart on canvas with notes under it: the chart on the page less the footnote's height
//! (as OnDraw draws it on a page of that size), then a line's height with a short rule in its
//! middle, the lines of notes in black and half a line's height to the bottom; the rule and the
//! lines start a tenth of the page width from the left and are at most the page less a tenth on
//! either side wide. The footnote takes at most a third of the page: a longer one ends its last
//! line with "…". With no notes, or a page too low for one line, the chart alone on the whole page.
void DrawWithFootnote(const CChartView &chart, Canvas &canvas, std::span<const std::string> notes);
