#include "views/fieldreport.h"

#include "core/text/texts.h"
#include "plan/civiltime.h"
#include "plan/ruzidedoc.h"
#include "views/canvaspart.h"
#include "views/chartfootnote.h"
#include "views/charttitle.h"
#include "views/ruzideview.h"
#include "views/timeaxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr std::string_view kEllipsis = "\u2026";

// "YYYY-MM-DD HH:MM" of a step in the window's clock.
std::string Minute(const CRuZideDoc &doc, std::int32_t gps) {
    return civiltime::FormatGpsSeconds(gps, doc.GetPlan().m_bLocalTime, doc.GetPlan().m_zone)
        .substr(0, 16);
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The DOP kind the report judges and shows: the thresholds' own, else that of --chart dop.
DopKind ReportDop(const CRuZideDoc &doc) {
    return doc.GetPlan().m_thresholds ? doc.GetPlan().m_thresholds->m_dopKind : DopKind::Gdop;
}

// The head's lines as placed: the title block's lines broken to width, the table's title,
// header and rows (or the line said instead), and how many rows were left out.
struct Head {
    std::vector<std::string> title;
    ReportTable table;
    std::size_t shownRows = 0;
    std::size_t leftOut = 0;
    int lines = 0; // rows of text in all, the rule's half lines not counted
};

Head HeadOf(const Canvas &canvas, const CRuZideDoc &doc) {
    const Size page = canvas.PageSize();
    const int lineHeight = std::max(1, canvas.Metrics().height);
    const int width = std::max(1, page.cx - 2 * (page.cx / 10));
    Head head;
    TitleBlock block = TitleBlockOf(TitleFactsOf(doc));
    std::vector<std::string> all = block.left;
    all.insert(all.end(), block.right.begin(), block.right.end());
    head.title = FootnoteLines(canvas, all, width);
    head.table = ReportTableOf(doc);
    // title lines, a line between, the table's title, its header or its line
    const int fixed = static_cast<int>(head.title.size()) + 3;
    // Half a line above, one and a half around the rule: the head takes at most half the page.
    const int room = (page.cy / 2) / lineHeight - 2 - fixed;
    const std::size_t rows = head.table.rows.size();
    if (static_cast<int>(rows) <= std::max(0, room)) {
        head.shownRows = rows;
    } else {
        head.shownRows = static_cast<std::size_t>(std::max(0, room - 1));
        head.leftOut = rows - head.shownRows;
    }
    head.lines = fixed + static_cast<int>(head.shownRows) + (head.leftOut > 0 ? 1 : 0);
    return head;
}

int HeadHeight(const Canvas &canvas, const Head &head) {
    const int lineHeight = canvas.Metrics().height;
    return lineHeight / 2 + head.lines * lineHeight + 2 * lineHeight;
}

// The footnote's lines: at most a fifth of the page, the last one ending in "…" when cut.
std::vector<std::string> NoteLines(const Canvas &canvas, const CRuZideDoc &doc) {
    const Size page = canvas.PageSize();
    const int lineHeight = std::max(1, canvas.Metrics().height);
    const int width = std::max(1, page.cx - 2 * (page.cx / 10));
    std::vector<std::string> lines = FootnoteLines(canvas, doc.Notices(), width);
    const auto most = static_cast<std::size_t>(std::max(0, (page.cy / 5) / lineHeight - 2));
    if (lines.size() > most) {
        lines.resize(most);
        if (!lines.empty())
            lines.back() += std::string(kEllipsis);
    }
    return lines;
}

int NotesHeight(const Canvas &canvas, std::size_t lines) {
    const int lineHeight = canvas.Metrics().height;
    return lines == 0 ? 0 : lineHeight + static_cast<int>(lines) * lineHeight + lineHeight / 2;
}

// A chart's area when it has room for a chart: a few lines high and wide.
bool Roomy(const Canvas &canvas, Rect r) {
    const TextMetrics tm = canvas.Metrics();
    return r.right - r.left >= 20 * tm.aveCharWidth && r.bottom - r.top >= 6 * tm.height;
}

} // namespace

ReportTable ReportTableOf(const CRuZideDoc &doc) {
    const Plan &plan = doc.GetPlan();
    const std::string zone =
        ZoneName(AxisOffsetAt(plan.m_timeStart, plan.m_bLocalTime, plan.m_zone), plan.m_bLocalTime);
    ReportTable table;
    table.header = {texts::Arg(texts::Tr("FieldReport", "开始（%1）"), {zone}),
                    texts::Arg(texts::Tr("FieldReport", "结束（%1）"), {zone}),
                    texts::Tr("FieldReport", "分钟"), texts::Tr("FieldReport", "最少卫星数"),
                    texts::Arg(texts::Tr("FieldReport", "最大 %1"),
                               {std::string(DopKindName(ReportDop(doc)))})};
    for (const GoodWindow &w : doc.Result().m_windows)
        table.rows.push_back(
            {Minute(doc, w.m_start), Minute(doc, w.m_end),
             Fixed(static_cast<double>(w.Length()) / 60.0, 0), std::to_string(w.m_nMinVisible),
             std::isnan(w.m_maxDop) ? texts::Tr("FieldReport", "无") : Fixed(w.m_maxDop, 2)});
    if (!plan.m_thresholds)
        table.none = texts::Tr("FieldReport", "没有设定良好观测时段的条件");
    else if (table.rows.empty())
        table.none = texts::Tr("FieldReport", "没有良好观测时段");
    return table;
}

std::optional<std::int32_t> ReportInstant(const CRuZideDoc &doc) {
    const ForecastResult &result = doc.Result();
    const GoodWindow *best = nullptr;
    for (const GoodWindow &w : result.m_windows)
        if (!best || w.Length() > best->Length())
            best = &w;
    if (best)
        return best->m_start;
    if (!result.m_epochs.empty())
        return result.m_epochs.front().m_time;
    return std::nullopt;
}

ReportPageLayout ReportLayoutOf(const Canvas &canvas, const CRuZideDoc &doc, int page) {
    const Size size = canvas.PageSize();
    const int lineHeight = canvas.Metrics().height;
    ReportPageLayout layout;
    const auto add = [&](ChartKind kind, Rect area) {
        if (Roomy(canvas, area))
            layout.charts.push_back({kind, area});
    };
    if (page == 0) {
        const int head = std::min(size.cy, HeadHeight(canvas, HeadOf(canvas, doc)));
        layout.head = {0, 0, size.cx, head};
        const int notes =
            std::min(size.cy - head, NotesHeight(canvas, NoteLines(canvas, doc).size()));
        layout.notes = {0, size.cy - notes, size.cx, size.cy};
        add(ChartKind::Sky, {0, head, size.cx, size.cy - notes});
    } else {
        // Half a line's gap between the two charts.
        const int middle = size.cy / 2;
        add(ChartKind::Count, {0, 0, size.cx, middle - lineHeight / 4});
        add(ChartKind::Dop, {0, middle + lineHeight / 4, size.cx, size.cy});
    }
    return layout;
}

void DrawReportPage(const CRuZideDoc &doc, Canvas &canvas, int page) {
    const ReportPageLayout layout = ReportLayoutOf(canvas, doc, page);
    const std::optional<std::int32_t> instant = ReportInstant(doc);
    for (const ReportPageLayout::Chart &c : layout.charts) {
        const std::unique_ptr<CChartView> chart = MakeChartView(c.kind, doc, ReportDop(doc));
        if (!chart)
            continue;
        chart->SetInstant(instant);
        CanvasPart part(canvas, Point{c.area.left, c.area.top},
                        Size{c.area.right - c.area.left, c.area.bottom - c.area.top});
        chart->OnDraw(part);
    }
    if (page != 0)
        return;

    const Size size = canvas.PageSize();
    const TextMetrics tm = canvas.Metrics();
    const int lineHeight = tm.height;
    const int inset = size.cx / 10;
    const int width = size.cx - 2 * inset;
    const Pen rule = Pen::Solid(canvas.IsPrinting() ? canvas.DotsPerInch() / 96 : 0, kBlack);
    canvas.SetTextColour(kBlack);
    const Head head = HeadOf(canvas, doc);
    int y = lineHeight / 2;
    const auto line = [&](int x, const std::string &text) {
        if (y + lineHeight <= layout.head.bottom)
            canvas.TextOut({x, y}, text, Align::LeftTop);
    };
    for (const std::string &text : head.title) {
        line(inset, text);
        y += lineHeight;
    }
    y += lineHeight / 2;
    if (y <= layout.head.bottom) {
        canvas.SelectPen(rule);
        canvas.MoveTo({inset, y});
        canvas.LineTo({inset + width, y});
    }
    y += lineHeight;
    line(inset, texts::Tr("FieldReport", "良好观测时段"));
    y += lineHeight;
    if (!head.table.none.empty()) {
        line(inset, head.table.none);
        y += lineHeight;
    } else {
        // Each column as wide as its widest text, two average characters apart.
        std::array<int, 5> x{};
        x[0] = inset;
        for (std::size_t c = 1; c < x.size(); ++c) {
            int widest = canvas.TextExtent(head.table.header[c - 1]).cx;
            for (std::size_t r = 0; r < head.shownRows; ++r)
                widest = std::max(widest, canvas.TextExtent(head.table.rows[r][c - 1]).cx);
            x[c] = x[c - 1] + widest + 2 * tm.aveCharWidth;
        }
        for (std::size_t c = 0; c < x.size(); ++c)
            line(x[c], head.table.header[c]);
        y += lineHeight;
        for (std::size_t r = 0; r < head.shownRows; ++r) {
            for (std::size_t c = 0; c < x.size(); ++c)
                line(x[c], head.table.rows[r][c]);
            y += lineHeight;
        }
        if (head.leftOut > 0)
            line(inset, texts::Arg(texts::Tr("FieldReport", "另有 %1 个良好观测时段未列出"),
                                   {std::to_string(head.leftOut)}));
    }

    const std::vector<std::string> notes = NoteLines(canvas, doc);
    if (notes.empty() || layout.notes.bottom - layout.notes.top < NotesHeight(canvas, notes.size()))
        return;
    y = layout.notes.top + lineHeight / 2;
    canvas.SelectPen(rule);
    canvas.MoveTo({inset, y});
    canvas.LineTo({inset + width / 4, y});
    y = layout.notes.top + lineHeight;
    for (const std::string &text : notes) {
        canvas.TextOut({inset, y}, text, Align::LeftTop);
        y += lineHeight;
    }
}
