// The marks of the time axis: the spacing chosen from the width available, the labels and
// the zone, in UTC and in local time across a change of the clocks. The expected figures are
// worked out by hand from the recording canvas's metrics: "00:00" is 40 units wide,
// "17日 00:00" 72, and labels keep one character (8 units) apart.

#include "views/timeaxis.h"

#include "plan/ruzidedoc.h"
#include "tests/support/englishtexts.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/tzscope.h"
#include "views/chartkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

sys_seconds Utc(year_month_day day, hours h) {
    return sys_days{day} + h;
}

} // namespace

TEST(TimeAxis, SpacingLabelsAndZoneFromTheWidthAvailable) {
    struct Case {
        const char *what;
        const TzZone *zone; // nullptr: the axis reads UTC
        sys_seconds start, end;
        int pageWidth; // R spans the middle three fifths
        int spacing;   // [s]
        std::vector<std::string> labels;
        std::vector<int> xs; // empty: not checked
        const char *zoneText;
        const char *startText;
        const char *endText;
    };
    const year_month_day apr16 = 2025y / April / 16;
    const year_month_day apr15 = 2025y / April / 15;
    const year_month_day oct25 = 2025y / October / 25;
    const year_month_day mar29 = 2025y / March / 29;
    const Case cases[] = {
        {"two days at 600 units: every 6 h, the midnight with its date",
         nullptr,
         Utc(apr16, 0h),
         Utc(apr16, 48h),
         1000,
         21600,
         {"06:00", "12:00", "18:00", "17日 00:00", "06:00", "12:00", "18:00"},
         {275, 350, 425, 500, 575, 650, 725},
         "UTC",
         "00:00",
         "00:00"},
        {"two days at 1152 units: every 3 h (2 h would crowd the date label)",
         nullptr,
         Utc(apr16, 0h),
         Utc(apr16, 48h),
         1920,
         10800,
         {"03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00", "17日 00:00", "03:00",
          "06:00", "09:00", "12:00", "15:00", "18:00", "21:00"},
         {},
         "UTC",
         "00:00",
         "00:00"},
        {"one hour: every 10 min",
         nullptr,
         Utc(apr16, 16h),
         Utc(apr16, 17h),
         1000,
         600,
         {"16:10", "16:20", "16:30", "16:40", "16:50"},
         {300, 400, 500, 600, 700},
         "UTC",
         "16:00",
         "17:00"},
        {"55 min: the first label would touch the start label and is left out, its mark stays",
         nullptr,
         Utc(apr16, 16h) + 5min,
         Utc(apr16, 17h),
         1000,
         600,
         {"", "16:20", "16:30", "16:40", "16:50"},
         {254, 363, 472, 581, 690},
         "UTC",
         "16:05",
         "17:00"},
        {"across midnight: hourly, the new day's date at its midnight",
         nullptr,
         Utc(apr16, 20h),
         Utc(apr16, 28h),
         1000,
         3600,
         {"21:00", "22:00", "23:00", "17日 00:00", "01:00", "02:00", "03:00"},
         {275, 350, 425, 500, 575, 650, 725},
         "UTC",
         "20:00",
         "04:00"},
        {"the same window in half the width: every 2 h",
         nullptr,
         Utc(apr16, 20h),
         Utc(apr16, 28h),
         500,
         7200,
         {"22:00", "17日 00:00", "02:00"},
         {175, 250, 325},
         "UTC",
         "20:00",
         "04:00"},
        {"too narrow for any spacing: the midnight alone, its label touching the ends",
         nullptr,
         Utc(apr16, 0h),
         Utc(apr16, 48h),
         100,
         86400,
         {""},
         {50},
         "UTC",
         "00:00",
         "00:00"},
        {"fourteen days: one mark a day, every second labelled with the date alone, since "
         "every day's label would leave out the first and last beside the ends",
         nullptr,
         Utc(apr16, 0h),
         Utc(apr16, 14 * 24h),
         1000,
         86400,
         {"", "18日", "", "20日", "", "22日", "", "24日", "", "26日", "", "28日", ""},
         {242, 285, 328, 371, 414, 457, 500, 542, 585, 628, 671, 714, 757},
         "UTC",
         "00:00",
         "00:00"},
        {"fourteen days in half the width: every second day, those beside the ends left out",
         nullptr,
         Utc(apr16, 0h),
         Utc(apr16, 14 * 24h),
         500,
         86400,
         {"", "", "19日", "", "21日", "", "23日", "", "25日", "", "27日", "", ""},
         {121, 142, 164, 185, 207, 228, 250, 271, 292, 314, 335, 357, 378},
         "UTC",
         "00:00",
         "00:00"},
        {"two local days at UTC+8 read as local days",
         &kShanghai,
         Utc(apr15, 16h),
         Utc(apr15, 64h),
         1000,
         21600,
         {"06:00", "12:00", "18:00", "17日 00:00", "06:00", "12:00", "18:00"},
         {275, 350, 425, 500, 575, 650, 725},
         "UTC+8",
         "00:00",
         "00:00"},
        {"Berlin, clocks back at 03:00 CEST: 03:00 comes 4 h after midnight, offsets both named",
         &kBerlin,
         Utc(oct25, 10h), // 12:00 CEST
         Utc(oct25, 35h), // 26th 12:00 CET, 25 h later
         1000,
         10800,
         {"15:00", "18:00", "21:00", "26日 00:00", "03:00", "06:00", "09:00"},
         {272, 344, 416, 488, 584, 656, 728},
         "UTC+2 → UTC+1",
         "12:00",
         "12:00"},
        {"Berlin, clocks forward at 02:00 CET: hourly, and 02:00 never happens",
         &kBerlin,
         Utc(mar29, 21h), // 22:00 CET
         Utc(mar29, 28h), // 30th 06:00 CEST, 7 h later
         1000,
         3600,
         {"23:00", "30日 00:00", "01:00", "03:00", "04:00", "05:00"},
         {285, 371, 457, 542, 628, 714},
         "UTC+1 → UTC+2",
         "22:00",
         "06:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<TzScope> tz;
        if (c.zone)
            tz.emplace(*c.zone);
        const bool local = c.zone != nullptr;
        RecordingCanvas canvas({c.pageWidth, 500});
        const Rect r = DrawingArea(canvas).area;
        const TimeAxisLayout layout = LayoutTimeAxis(canvas, r, {c.start, c.end, c.end, local});
        EXPECT_EQ(layout.spacing, seconds{c.spacing});
        std::vector<std::string> labels;
        std::vector<int> xs;
        for (const TimeTick &tick : layout.ticks) {
            labels.push_back(tick.label);
            xs.push_back(tick.x);
            EXPECT_GT(tick.time, c.start);
            EXPECT_LT(tick.time, c.end);
        }
        EXPECT_EQ(labels, c.labels);
        if (!c.xs.empty()) {
            EXPECT_EQ(xs, c.xs);
        }
        EXPECT_EQ(layout.zone, c.zoneText);
        EXPECT_EQ(AxisHourMinute(c.start, local), c.startText);
        EXPECT_EQ(AxisHourMinute(c.end, local), c.endText);
    }
}

TEST(TimeAxis, NamesTheDateOfTheStartAndOfEachNewDay) {
    // The start's date with its year under the start label, the end's under the end label
    // when it is another day, and every midnight inside the window marked, its label (where
    // it has one) naming the day; in either language. R = (200, 100, 800, 400).
    struct Case {
        const char *what;
        bool english;
        sys_seconds start, end;
        std::string startDate, endDate;
        std::vector<std::string> labels;
    };
    const sys_seconds apr16 = sys_days{2025y / April / 16};
    const sys_seconds dec31 = sys_days{2024y / December / 31};
    const Case cases[] = {
        {"one hour",
         false,
         apr16 + 16h,
         apr16 + 17h,
         "2025年04月16日",
         "",
         {"16:10", "16:20", "16:30", "16:40", "16:50"}},
        {"one hour in English",
         true,
         apr16 + 16h,
         apr16 + 17h,
         "16 Apr 2025",
         "",
         {"16:10", "16:20", "16:30", "16:40", "16:50"}},
        {"two days",
         false,
         apr16,
         apr16 + 48h,
         "2025年04月16日",
         "2025年04月18日",
         {"06:00", "12:00", "18:00", "17日 00:00", "06:00", "12:00", "18:00"}},
        {"two days in English",
         true,
         apr16,
         apr16 + 48h,
         "16 Apr 2025",
         "18 Apr 2025",
         {"12:00", "17 Apr 00:00", "12:00"}},
        {"fourteen days",
         false,
         apr16,
         apr16 + 14 * 24h,
         "2025年04月16日",
         "2025年04月30日",
         {"", "18日", "", "20日", "", "22日", "", "24日", "", "26日", "", "28日", ""}},
        {"fourteen days in English",
         true,
         apr16,
         apr16 + 14 * 24h,
         "16 Apr 2025",
         "30 Apr 2025",
         {"", "18 Apr", "", "20 Apr", "", "22 Apr", "", "24 Apr", "", "26 Apr", "", "28 Apr", ""}},
        {"across a year's end",
         false,
         dec31 + 20h,
         dec31 + 28h,
         "2024年12月31日",
         "2025年01月01日",
         {"21:00", "22:00", "23:00", "1日 00:00", "01:00", "02:00", "03:00"}},
        {"across a year's end in English",
         true,
         dec31 + 20h,
         dec31 + 28h,
         "31 Dec 2024",
         "01 Jan 2025",
         {"21:00", "22:00", "23:00", "1 Jan 00:00", "01:00", "02:00", "03:00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<plantest::EnglishTexts> english;
        if (c.english)
            english.emplace();
        RecordingCanvas canvas({1000, 500});
        const Rect r = DrawingArea(canvas).area;
        const TimeAxisLayout layout = LayoutTimeAxis(canvas, r, {c.start, c.end, c.end, false});
        EXPECT_EQ(layout.startDate, c.startDate);
        EXPECT_EQ(layout.endDate, c.endDate);
        std::vector<std::string> labels;
        std::vector<sys_seconds> marked;
        for (const TimeTick &tick : layout.ticks) {
            labels.push_back(tick.label);
            marked.push_back(tick.time);
        }
        EXPECT_EQ(labels, c.labels);
        for (sys_seconds midnight = floor<days>(c.start) + days{1}; midnight < c.end;
             midnight += days{1}) {
            EXPECT_NE(std::find(marked.begin(), marked.end(), midnight), marked.end());
        }
        // drawn: the start's date under the start label, the end's before the zone
        RecordingCanvas drawn({1000, 500});
        DrawTimeTicks(drawn, r, layout);
        const std::vector<std::string> lines = drawn.Lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "text 200,416 0 " + c.startDate);
        EXPECT_EQ(lines.back(),
                  "text 800,416 2 " + (c.endDate.empty() ? "UTC" : c.endDate + " UTC"));
    }
}

TEST(TimeAxis, LabelsNeverTouchAtAnyWidth) {
    // Every width from nothing to a wide window, for a window across midnight and one across
    // a change of the clocks: neighbouring labels stay a character apart and clear of the
    // start and end labels, and no mark falls outside the axis.
    // In English too, whose marks of a new day are wider ("17 Apr 00:00"), and over fourteen
    // days across a month's end, where the marks of the days name their month where there is
    // room for it.
    TzScope tz(kBerlin);
    const struct {
        sys_seconds start;
        hours length;
    } windows[] = {{sys_days{2025y / April / 16} + 20h, 40h},
                   {sys_days{2025y / October / 25} + 10h, 40h},
                   {sys_days{2025y / April / 24}, 14 * 24h}};
    for (const bool english : {false, true})
        for (const auto &[start, length] : windows) {
            std::optional<plantest::EnglishTexts> inEnglish;
            if (english)
                inEnglish.emplace();
            for (int width = 0; width <= 2400; width += 7) {
                const sys_seconds end = start + length;
                RecordingCanvas canvas({width, 500});
                const Rect r = DrawingArea(canvas).area;
                const TimeAxisLayout layout = LayoutTimeAxis(canvas, r, {start, end, end, true});
                int lastRight = r.left + canvas.TextExtent(AxisHourMinute(start, true)).cx;
                bool labelled = false;
                for (const TimeTick &tick : layout.ticks) {
                    EXPECT_GT(tick.x, r.left - 1) << width;
                    EXPECT_LT(tick.x, r.right + 1) << width;
                    if (tick.label.empty())
                        continue;
                    const int w = canvas.TextExtent(tick.label).cx;
                    EXPECT_GE(tick.x - w / 2 - lastRight, 8) << width << " " << tick.label;
                    lastRight = tick.x - w / 2 + w;
                    labelled = true;
                }
                if (labelled) {
                    EXPECT_GE(r.right - canvas.TextExtent(AxisHourMinute(end, true)).cx - lastRight,
                              8)
                        << width;
                }
            }
        }
}

TEST(TimeAxis, EnglishMarksOfNewDaysNameTheMonthWhereThereIsRoom) {
    // Fourteen days across April's end: 1200 units leave 86 a day, room for "26 Apr" (48) and
    // a character's gap, even beside the end labels (40); 600 units leave 43, room for the day
    // alone, and none for the first and last beside the end labels: every second day then,
    // with its month, the days beside the ends unlabelled alike. Two days at 1000 units:
    // "17 Apr 00:00" (96) crowds marks 75 units apart, so they stand 12 hours apart.
    const plantest::EnglishTexts english;
    const struct {
        sys_seconds start;
        hours length;
        int pageWidth;
        int spacing; // [s]
        std::vector<std::string> labels;
    } cases[] = {
        {sys_days{2025y / April / 24},
         14 * 24h,
         2000,
         86400,
         {"25 Apr", "26 Apr", "27 Apr", "28 Apr", "29 Apr", "30 Apr", "1 May", "2 May", "3 May",
          "4 May", "5 May", "6 May", "7 May"}},
        {sys_days{2025y / April / 24},
         14 * 24h,
         1000,
         86400,
         {"", "26 Apr", "", "28 Apr", "", "30 Apr", "", "2 May", "", "4 May", "", "6 May", ""}},
        {sys_days{2025y / April / 16}, 48h, 1000, 43200, {"12:00", "17 Apr 00:00", "12:00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pageWidth);
        RecordingCanvas canvas({c.pageWidth, 500});
        const sys_seconds end = c.start + c.length;
        const TimeAxisLayout layout =
            LayoutTimeAxis(canvas, DrawingArea(canvas).area, {c.start, end, end, false});
        EXPECT_EQ(layout.spacing, seconds{c.spacing});
        std::vector<std::string> labels;
        for (const TimeTick &tick : layout.ticks)
            labels.push_back(tick.label);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(TimeAxis, ZoneNamesAndReadoutTimes) {
    EXPECT_EQ(ZoneName(0s, false), "UTC");
    EXPECT_EQ(ZoneName(0s, true), "UTC+0");
    EXPECT_EQ(ZoneName(28800s, true), "UTC+8");
    EXPECT_EQ(ZoneName(-18000s, true), "UTC-5");
    EXPECT_EQ(ZoneName(19800s, true), "UTC+5:30");
    EXPECT_EQ(ZoneName(-12600s, true), "UTC-3:30");

    const sys_seconds t = sys_days{2025y / April / 16} + 22h + 10min;
    EXPECT_EQ(AxisDateTime(t, false), "2025-04-16 22:10 UTC");
    TzScope tz(kShanghai);
    EXPECT_EQ(AxisDateTime(t, true), "2025-04-17 06:10 UTC+8");
    EXPECT_EQ(AxisHourMinute(t, true), "06:10");
    // a step on the leap second at the end of 2016 belongs to the last minute of the year
    EXPECT_EQ(AxisDateTime(std::int64_t{1167264017}, true), "2017-01-01 07:59 UTC+8");
    EXPECT_EQ(AxisDateTime(std::int64_t{1167264017}, false), "2016-12-31 23:59 UTC");
    EXPECT_EQ(AxisDateTime(std::int64_t{1167264018}, false), "2017-01-01 00:00 UTC");
}

// The charts of a plan in Svalbard's zone read Svalbard's clock on a computer in Shanghai:
// the end labels, the zone under the axis (CET to CEST at 01:00 UTC on 30 March 2025) and the
// readouts; a plan without a zone keeps the computer's.
TEST(TimeAxis, APlansZoneIsTheClockOfItsCharts) {
    TzScope tz(kShanghai);
    const auto svalbard = civiltime::TimeZone::Named("Arctic/Longyearbyen");
    ASSERT_TRUE(svalbard);
    const sys_seconds start = sys_days{2025y / March / 29} + 12h;
    const struct {
        civiltime::TimeZone zone;
        const char *ends[2]; // the labels under the axis's ends
        const char *zoneText;
        const char *readout; // of the start
    } cases[] = {
        {*svalbard, {"13:00", "14:00"}, "UTC+1 → UTC+2", "2025-03-29 13:00 UTC+1"},
        {civiltime::TimeZone(), {"20:00", "20:00"}, "UTC+8", "2025-03-29 20:00 UTC+8"},
    };
    for (const auto &c : cases) {
        CRuZideDoc doc;
        doc.SetPlan({{}, 10, start, start + 48h, true, c.zone});
        const TimeAxisSpan span = BarTimeSpan(doc);
        RecordingCanvas canvas({1000, 500});
        const Rect r = DrawingArea(canvas).area;
        DrawTimeAxis(canvas, r, span.start, span.end, span.local, span.zone);
        const std::vector<std::string> lines = canvas.Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("text 200,400 0 ") + c.ends[0]),
                  lines.end())
            << c.zone.Name();
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("text 800,400 2 ") + c.ends[1]),
                  lines.end())
            << c.zone.Name();
        EXPECT_EQ(LayoutTimeAxis(canvas, r, span).zone, c.zoneText) << c.zone.Name();
        EXPECT_EQ(AxisDateTime(start, true, doc.GetPlan().m_zone), c.readout);
    }
}

TEST(TimeAxis, ChartsDrawTheMarksUnderTheirLabelsAndTheZoneBelowTheEnd) {
    // The marks go up from the axis with the axis pen over whatever the chart drew; labels
    // hang centred from the axis; the zone sits one line under the end label.
    RecordingCanvas canvas({1000, 500});
    const Rect r = DrawingArea(canvas).area; // 200, 100, 800, 400
    const sys_seconds day = sys_days{2025y / April / 16};
    const TimeAxisLayout layout = LayoutTimeAxis(canvas, r, {day, day + 48h, day + 48h, false});
    canvas.SelectPen(Pen::Solid(2, kBlack));
    DrawTimeTicks(canvas, r, layout);
    const std::vector<std::string> lines = canvas.Lines();
    ASSERT_EQ(lines.size(), 1u + 7u * 3u + 2u);
    EXPECT_EQ(lines[1], "move 275,400");
    EXPECT_EQ(lines[2], "line 275,400 -> 275,396");
    EXPECT_EQ(lines[3], "text 275,400 6 06:00");
    EXPECT_EQ(lines[10], "move 500,400");
    EXPECT_EQ(lines[12], "text 500,400 6 17日 00:00");
    // under the start label its date with the year, under the end label the end's date
    EXPECT_EQ(lines[lines.size() - 2], "text 200,416 0 2025年04月16日");
    EXPECT_EQ(lines.back(), "text 800,416 2 2025年04月18日 UTC");
}
