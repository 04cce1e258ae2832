// The footnote of the forecast's warnings under a chart on paper and in files, drawn on a
// recording canvas (every code point 8 units wide, lines 16 high).

#include "plan/ruzidedoc.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "views/chartfootnote.h"
#include "views/svnumview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono;
using Kind = RecordingCanvas::OpKind;

namespace {

constexpr TextMetrics kMetrics{16, 8};

// A count chart of a day with something on it.
struct CountChart {
    CRuZideDoc doc;
    CSVNumView chart{doc};
    CountChart() {
        plantest::SetWindow(doc, sys_days{2025y / April / 16},
                            sys_days{2025y / April / 16} + hours(24));
        for (int k = 0; k < 145; ++k)
            ResultOf(doc).m_epochs.push_back({0, static_cast<std::uint8_t>(6 + k % 5), 2.0});
    }
};

} // namespace

TEST(ChartFootnote, LinesBreakWhereTheTextAllows) {
    const RecordingCanvas canvas({1000, 600}, false, kMetrics);
    struct Case {
        const char *name;
        std::vector<std::string> notes;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"after spaces", {"aaa bbb ccc ddd"}, 80, {"aaa bbb", "ccc ddd"}},
        {"fits whole", {"aaa bbb ccc ddd"}, 120, {"aaa bbb ccc ddd"}},
        {"between CJK characters",
         {"以下卫星的轨道数据过旧，预报"},
         40,
         {"以下卫星的", "轨道数据过", "旧，预报"}},
        {"no line starts with a comma or a closing bracket",
         {"G01 (3.5 天)，G02 (4.0 天)"},
         96,
         {"G01 (3.5 天)，", "G02 (4.0 天)"}},
        {"brackets wider than the line", {"a (bcdefg)"}, 40, {"a (bc", "defg)"}},
        {"a word wider than the line", {"abcdefghijkl"}, 40, {"abcde", "fghij", "kl"}},
        {"each note its own line; an empty one none", {"one", "", "two"}, 800, {"one", "two"}},
        {"no width", {"ab"}, 0, {"a", "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FootnoteLines(canvas, c.notes, c.width), c.lines) << c.name;
}

// The chart takes the page less the footnote, exactly as OnDraw draws on a page that size;
// under it a rule and the lines, from a tenth of the width.
TEST(ChartFootnote, StandsUnderTheChartDrawnOnTheRestOfThePage) {
    const CountChart c;
    const std::vector<std::string> notes = {
        std::string(150, 'x'),
        "历书时间超过了一个月，星历预报精度可能不够！",
    };
    RecordingCanvas page({1000, 600}, false, kMetrics);
    DrawWithFootnote(c.chart, page, notes);
    // 800 units = 100 code points a line: two lines for the first note, one for the second
    const int top = 600 - 3 * 16 - 24; // a line and a half of gaps
    RecordingCanvas upper({1000, top}, false, kMetrics);
    c.chart.OnDraw(upper);
    const std::vector<std::string> all = page.Lines();
    const std::vector<std::string> chart = upper.Lines();
    ASSERT_EQ(all.size(), chart.size() + 7);
    EXPECT_TRUE(std::equal(chart.begin(), chart.end(), all.begin()));
    const std::vector<std::string> footnote(all.begin() + static_cast<long>(chart.size()),
                                            all.end());
    const int rule = top + 8;
    EXPECT_EQ(footnote, (std::vector<std::string>{
                            "pen solid 0 #000000",
                            "move 100," + std::to_string(rule),
                            "line 100," + std::to_string(rule) + " -> 300," + std::to_string(rule),
                            "textcolour #000000",
                            "text 100," + std::to_string(top + 16) + " 0 " + std::string(100, 'x'),
                            "text 100," + std::to_string(top + 32) + " 0 " + std::string(50, 'x'),
                            "text 100," + std::to_string(top + 48) + " 0 " + notes[1],
                        }));
}

TEST(ChartFootnote, WithoutNotesTheChartHasTheWholePage) {
    const CountChart c;
    RecordingCanvas page({1000, 600}, false, kMetrics);
    DrawWithFootnote(c.chart, page, {});
    RecordingCanvas whole({1000, 600}, false, kMetrics);
    c.chart.OnDraw(whole);
    EXPECT_EQ(page.Lines(), whole.Lines());
    // a page too low for a line of footnote: the chart alone as well
    RecordingCanvas low({1000, 90}, false, kMetrics);
    const std::vector<std::string> notes = {"warning"};
    DrawWithFootnote(c.chart, low, notes);
    RecordingCanvas lowWhole({1000, 90}, false, kMetrics);
    c.chart.OnDraw(lowWhole);
    EXPECT_EQ(low.Lines(), lowWhole.Lines());
}

// At most a third of the page; what does not fit ends in an ellipsis. On paper the rule has a
// width on paper.
TEST(ChartFootnote, TakesAtMostAThirdOfThePage) {
    const CountChart c;
    const std::vector<std::string> notes = {std::string(4000, 'y')};
    RecordingCanvas page({1000, 600}, true, kMetrics, 300);
    DrawWithFootnote(c.chart, page, notes);
    std::vector<RecordingCanvas::Op> texts;
    for (const RecordingCanvas::Op &op : page.OfKind(Kind::Text))
        if (op.text.starts_with("y"))
            texts.push_back(op);
    const std::size_t most = (600 / 3 - 24) / 16; // 11
    ASSERT_EQ(texts.size(), most);
    EXPECT_EQ(texts.back().text, std::string(99, 'y') + "\u2026");
    EXPECT_EQ(texts.back().points[0].y, 600 - 8 - 16); // half a line below it
    EXPECT_EQ(page.TextExtent(texts.back().text).cx, 800);
    const auto pens = page.OfKind(Kind::Pen);
    EXPECT_EQ(pens.back().pen, Pen::Solid(300 / 96, {0, 0, 0}));
}
