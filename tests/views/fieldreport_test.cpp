// The field plan report: its table of good windows, the instant its sky chart shows, and the
// layout of its two pages on a recording canvas (every code point one average character
// wide), from the sample's forecast at Beijing.

#include "views/fieldreport.h"

#include "plan/civiltime.h"
#include "plan/ruzidedoc.h"
#include "tests/support/doctesting.h"
#include "tests/support/englishtexts.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "views/charttitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono;
using Kind = RecordingCanvas::OpKind;

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

// The sample over a day at Beijing with the thresholds given, its forecast made.
void SampleDay(CRuZideDoc &doc, std::optional<WindowThresholds> thresholds) {
    // The plan is copied, edited and handed back with SetPlan before ComputePlan runs, so the
    // forecast is made with this site and these thresholds. Latitude and longitude go in as
    // radians: 39°54'27" is 39.9075 degrees before the factor kDeg.
    plantest::LoadSampleWindow(doc, 24h);
    Plan plan = doc.GetPlan();
    plan.m_site = {(39 + 54 / 60.0 + 27 / 3600.0) * kDeg, (116 + 23 / 60.0 + 17 / 3600.0) * kDeg,
                   50.0};
    plan.m_thresholds = thresholds;
    doc.SetPlan(plan);
    doc.ComputePlan();
}

std::string Minute(std::int32_t gps) {
    // Keeps the first 16 characters of the formatted time. The tests compare whole strings with
    // this, so the report has to cut its times at the same place.
    return civiltime::FormatGpsSeconds(gps).substr(0, 16);
}

bool Inside(Rect r, Size page) {
    // The edges are closed: a rectangle that ends exactly at page.cx or page.cy is inside. One of
    // zero size passes too, but one whose sides are swapped does not.
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
           r.right <= page.cx && r.bottom <= page.cy;
}

bool Overlap(Rect a, Rect b) {
    // Strict comparisons, so rectangles that only share an edge do not overlap: with a from 0 to
    // 10 and b from 10 to 20 across, b.left < a.right is 10 < 10 and fails.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST(FieldReport, TableListsTheWindowsOrSaysWhyThereAreNone) {
    struct Case {
        const char *what;
        std::optional<WindowThresholds> thresholds;
        std::string none;        // empty: a row per window
        std::string englishNone; // the same in English
    };
    const Case cases[] = {
        {"no conditions", std::nullopt, "没有设定良好观测时段的条件",
         "No good-window conditions set"},
        {"conditions nothing meets", WindowThresholds{30, DopKind::Pdop, std::nullopt, 0},
         "没有良好观测时段", "No good window"},
        {"six satellites and PDOP 2.5", WindowThresholds{6, DopKind::Pdop, 2.5, 0}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CRuZideDoc doc;
        SampleDay(doc, c.thresholds);
        const auto &windows = doc.Result().m_windows;
        const ReportTable table = ReportTableOf(doc);
        EXPECT_EQ(table.none, c.none);
        // Stops the test on a mismatch, because the loop below indexes the rows by window.
        ASSERT_EQ(table.rows.size(), windows.size());
        // Ties the case to its forecast: the cases with a message must yield no window, and the
        // last one at least one, so the loop below cannot pass by having nothing to check.
        EXPECT_EQ(c.none.empty(), !windows.empty());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const GoodWindow &w = windows[i];
            EXPECT_EQ(table.rows[i][0], Minute(w.m_start));
            EXPECT_EQ(table.rows[i][1], Minute(w.m_end));
            // Compared exactly, so the cell has to carry the whole length in minutes: a window of
            // 5400 s must read back as 90.
            EXPECT_EQ(std::stod(table.rows[i][2]), static_cast<double>(w.Length()) / 60.0);
            EXPECT_EQ(table.rows[i][3], std::to_string(w.m_nMinVisible));
            // The tolerance leaves room for a cell rounded to two decimals: 2.468 shown as 2.47 is
            // off by 0.002.
            EXPECT_NEAR(std::stod(table.rows[i][4]), w.m_maxDop, 0.005);
            EXPECT_LE(w.m_maxDop, 2.5);
        }
        // Lives to the end of this pass of the loop, so only the second table is expected in
        // English and the next case starts with the Chinese texts again.
        const plantest::EnglishTexts english;
        const ReportTable inEnglish = ReportTableOf(doc);
        EXPECT_EQ(inEnglish.none, c.englishNone);
        // Without thresholds there is no DOP kind to name, and the heading is expected to fall
        // back to GDOP.
        const std::string dop = c.thresholds ? "Largest PDOP" : "Largest GDOP";
        EXPECT_EQ(inEnglish.header,
                  (std::array<std::string, 5>{"Start (UTC)", "End (UTC)", "Minutes",
                                              "Fewest satellites", dop}));
    }
}

TEST(FieldReport, TheSkyIsShownAtTheStartOfTheLongestWindow) {
    struct Case {
        const char *what;
        std::vector<std::pair<std::int32_t, std::int32_t>> windows; // start, end
        bool steps;
        std::optional<std::int32_t> instant;
    };
    // The lengths decide: 600, 1200 and 600 s pick the window at 2000, and two of 1200 s pick the
    // earlier. A window of one step has length 0 and still goes before the first step.
    const Case cases[] = {
        {"the longest", {{1000, 1600}, {2000, 3200}, {4000, 4600}}, true, 2000},
        {"the first of two as long", {{1000, 2200}, {3000, 4200}}, true, 1000},
        {"a window of one step", {{1600, 1600}}, true, 1600},
        {"no window: the first step", {}, true, 500},
        {"no steps: none", {}, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CRuZideDoc doc;
        for (const auto &[start, end] : c.windows) {
            GoodWindow w;
            w.m_start = start;
            w.m_end = end;
            ResultOf(doc).m_windows.push_back(w);
        }
        // The first step, 500, is the start of no window in the cases, so an answer of 500 can
        // only come from the fallback.
        if (c.steps)
            for (const std::int32_t t : {500, 1100}) {
                EpochSummary e{};
                e.m_time = t;
                ResultOf(doc).m_epochs.push_back(e);
            }
        EXPECT_EQ(ReportInstant(doc), c.instant);
    }
}

// Both pages on an A4 sheet at 300 and 96 dots per inch and on a page too small for the
// charts: the title block's lines, a row per window and the warning on the first page, the
// sky there and the count and DOP charts on the second, inside the page and apart from each
// other and from the text; nothing drawn outside the page.
TEST(FieldReport, PagesHoldTitleTableChartsAndNoticesInsideThePage) {
    struct Case {
        const char *what;
        Size page;
        TextMetrics metrics;
        int dpi;
        bool charts; // room for them
    };
    const Case cases[] = {
        {"A4 at 300 dpi", {2480, 3508}, {42, 20}, 300, true},
        {"A4 at 96 dpi", {794, 1123}, {16, 8}, 96, true},
        {"a page too small for charts", {240, 120}, {16, 8}, 96, false},
    };
    CRuZideDoc doc;
    SampleDay(doc, WindowThresholds{6, DopKind::Pdop, 2.5, 0});
    // Added by hand once the forecast is made, so the pages have a notice to place whatever
    // warnings the forecast itself gave.
    ResultOf(doc).m_warnings.push_back("历书时间超过了一个月，星历预报精度可能不够！");
    const auto &windows = doc.Result().m_windows;
    ASSERT_GE(windows.size(), 3u);
    TitleBlock block = TitleBlockOf(TitleFactsOf(doc));
    std::vector<std::string> title = block.left;
    title.insert(title.end(), block.right.begin(), block.right.end());

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<ChartKind>> kinds;
        for (int page = 0; page < kReportPages; ++page) {
            SCOPED_TRACE(page);
            RecordingCanvas canvas(c.page, true, c.metrics, c.dpi);
            // The layout is asked for on the same canvas that is drawn on next, so its rectangles
            // can be held against the recorded shapes.
            const ReportPageLayout layout = ReportLayoutOf(canvas, doc, page);
            kinds.emplace_back();
            for (std::size_t i = 0; i < layout.charts.size(); ++i) {
                const Rect area = layout.charts[i].area;
                kinds.back().push_back(layout.charts[i].kind);
                EXPECT_TRUE(Inside(area, c.page));
                EXPECT_FALSE(Overlap(area, layout.head));
                EXPECT_FALSE(Overlap(area, layout.notes));
                for (std::size_t j = i + 1; j < layout.charts.size(); ++j)
                    EXPECT_FALSE(Overlap(area, layout.charts[j].area));
            }
            EXPECT_TRUE(Inside(layout.head, c.page));
            EXPECT_TRUE(Inside(layout.notes, c.page));

            DrawReportPage(doc, canvas, page);
            for (const auto &op : canvas.Shapes())
                for (const Point p : op.points)
                    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= c.page.cx && p.y <= c.page.cy)
                        << RecordingCanvas::ToLine(op);
            std::vector<std::string> texts;
            for (const auto &op : canvas.OfKind(Kind::Text)) {
                texts.push_back(op.text);
                // Matches on the beginning only, so a notice broken into lines is still found by
                // its first line, which must fit in the notes area with its full text height.
                if (op.text.find("历书时间") == 0) {
                    EXPECT_GE(op.points[0].y, layout.notes.top);
                    EXPECT_LE(op.points[0].y + c.metrics.height, layout.notes.bottom);
                }
            }
            // Counts texts equal to the whole string; a title line or notice that was split or
            // shortened would count 0.
            const auto has = [&](const std::string &text) {
                return std::count(texts.begin(), texts.end(), text);
            };
            // The small page has by now been checked for staying inside its bounds; only the
            // counts of its texts are skipped, and its chart kinds are still compared after the
            // page loop.
            if (!c.charts)
                continue;
            if (page == 0) {
                for (const std::string &line : title)
                    EXPECT_EQ(has(line), 1) << line;
                std::size_t rows = 0;
                // Each row is recognised by its start time, so the sum comes to the number of
                // windows when every start is written once on the page.
                for (const GoodWindow &w : windows)
                    rows += has(Minute(w.m_start));
                EXPECT_EQ(rows, windows.size());
                EXPECT_EQ(has("历书时间超过了一个月，星历预报精度可能不够！"), 1);
            } else {
                EXPECT_EQ(has("历书时间超过了一个月，星历预报精度可能不够！"), 0);
            }
        }
        using K = ChartKind;
        // One inner list per page, in drawing order; the small page must give two empty lists, not
        // charts squeezed to fit.
        EXPECT_EQ(kinds, c.charts ? (std::vector<std::vector<K>>{{K::Sky}, {K::Count, K::Dop}})
                                  : (std::vector<std::vector<K>>{{}, {}}));
    }
}
