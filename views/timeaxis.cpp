#include "views/timeaxis.h"

#include "core/text/texts.h"
#include "core/time/leapseconds.h"
#include "plan/civiltime.h"
#include "plan/datetext.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The clock reading of an instant as seconds since 1970-01-01 00:00 of that clock.
std::int64_t Reading(sys_seconds t, bool local, const civiltime::TimeZone &zone) {
    return (t + AxisOffsetAt(t, local, zone)).time_since_epoch().count();
}

std::string TwoDigits(int v) {
    return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

std::string HourMinuteOfReading(std::int64_t reading) {
    const std::int64_t inDay = reading - FloorDiv(reading, kDay) * kDay;
    return TwoDigits(static_cast<int>(inDay / 3600)) + ":" +
           TwoDigits(static_cast<int>(inDay % 3600 / 60));
}

// The offsets the axis's clock takes across [from, to]: zones change their offset months
// apart, so looking every six hours finds each one.
std::vector<seconds> OffsetsAcross(sys_seconds from, sys_seconds to, bool local,
                                   const civiltime::TimeZone &zone) {
    std::vector<seconds> offsets{AxisOffsetAt(from, local, zone)};
    if (!local)
        return offsets;
    const auto add = [&](sys_seconds t) {
        const seconds o = AxisOffsetAt(t, local, zone);
        if (o != offsets.back())
            offsets.push_back(o);
    };
    for (sys_seconds t = from + std::chrono::hours{6}; t < to; t += std::chrono::hours{6})
        add(t);
    add(to);
    return offsets;
}

struct Candidate {
    sys_seconds time;
    std::int64_t reading = 0;
};

// The instants strictly inside (from, to) at which the clock reads a multiple of spacing
// since its midnight, in time order.
std::vector<Candidate> RoundTimes(sys_seconds from, sys_seconds to, std::int64_t spacing,
                                  const std::vector<seconds> &offsets, bool local,
                                  const civiltime::TimeZone &zone) {
    std::vector<Candidate> found;
    for (const seconds offset : offsets) {
        const std::int64_t o = offset.count();
        const std::int64_t first = (FloorDiv(from.time_since_epoch().count() + o, spacing) + 1) *
                                   spacing; // first round reading after from, at this offset
        for (std::int64_t reading = first;; reading += spacing) {
            const sys_seconds t{seconds{reading - o}};
            if (t >= to)
                break;
            // The reading belongs to this offset only where the offset is in force.
            if (offsets.size() == 1 || AxisOffsetAt(t, local, zone) == offset)
                found.push_back({t, reading});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Candidate &a, const Candidate &b) { return a.time < b.time; });
    found.erase(
        std::unique(found.begin(), found.end(),
                    [](const Candidate &a, const Candidate &b) { return a.time == b.time; }),
        found.end());
    return found;
}

int XOf(const Rect &r, const TimeAxisSpan &span, sys_seconds t) {
    // In 64 bits: a wide page times a long window must not overflow.
    const std::int64_t dt = (t - span.start).count();
    const std::int64_t length = (span.right - span.start).count();
    return static_cast<int>(r.left + dt * r.Width() / length);
}

// How the marks of one spacing are labelled.
struct Labelling {
    bool withMonth = true; // a new day's mark names the month, where the language can leave
                           // it out (then the first of a month names it all the same)
    int every = 1;         // every mark labelled, or every second one (days apart only)
    int first = 0;         // the first labelled mark of every second one: 0 or 1
    bool strict = false;   // a label touching the start or end label refuses the spacing
};

// The marks of one spacing with their labels, or nothing when two labels would come closer
// than gap. A label touching the start or end label is left empty, or with strict refuses
// the spacing.
std::optional<std::vector<TimeTick>> TicksOf(const Canvas &canvas, const Rect &r,
                                             const TimeAxisSpan &span, std::int64_t spacing,
                                             const std::vector<seconds> &offsets, int gap,
                                             const Labelling &labelling) {
    const texts::Language language = texts::CurrentLanguage();
    const std::vector<Candidate> times =
        RoundTimes(span.start, span.right, spacing, offsets, span.local, span.zone);
    const int startRight =
        r.left + canvas.TextExtent(AxisHourMinute(span.start, span.local, span.zone)).cx;
    const int endLeft =
        r.right - canvas.TextExtent(AxisHourMinute(span.end, span.local, span.zone)).cx;
    std::int64_t previousDay = FloorDiv(Reading(span.start, span.local, span.zone), kDay);
    std::vector<TimeTick> ticks;
    int lastRight = 0;
    bool anyLabel = false;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const Candidate &c = times[i];
        TimeTick tick{c.time, XOf(r, span, c.time), HourMinuteOfReading(c.reading)};
        const std::int64_t day = FloorDiv(c.reading, kDay);
        if (day != previousDay) {
            const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
            const int dayOfMonth = static_cast<int>(unsigned{date.day()});
            // Marks a day or more apart all fall at midnight: the date says it all.
            const std::string dayText =
                datetext::DayMark(dayOfMonth, static_cast<int>(unsigned{date.month()}), language,
                                  labelling.withMonth || dayOfMonth == 1);
            tick.label = spacing >= kDay ? dayText : dayText + " " + tick.label;
            previousDay = day;
        }
        if (labelling.every > 1 &&
            static_cast<int>(i % static_cast<std::size_t>(labelling.every)) != labelling.first) {
            tick.label.clear();
            ticks.push_back(std::move(tick));
            continue;
        }
        const int width = canvas.TextExtent(tick.label).cx;
        const int left = tick.x - width / 2;
        const int right = left + width;
        if (anyLabel && left - lastRight < gap)
            return std::nullopt;
        if (left - startRight < gap || endLeft - right < gap) {
            if (labelling.strict)
                return std::nullopt;
            tick.label.clear();
        } else {
            lastRight = right;
            anyLabel = true;
        }
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

} // namespace

seconds AxisOffsetAt(sys_seconds t, bool local, const civiltime::TimeZone &zone) {
    return local ? civiltime::UtcOffsetAt(t, zone) : seconds{0};
}

std::string ZoneName(seconds offset, bool local) {
    if (!local)
        return "UTC";
    const std::int64_t s = offset.count();
    const std::int64_t minutes = std::llabs(s) / 60;
    std::string text = std::string("UTC") + (s < 0 ? "-" : "+") + std::to_string(minutes / 60);
    if (minutes % 60 != 0)
        text += ":" + TwoDigits(static_cast<int>(minutes % 60));
    return text;
}

std::string AxisHourMinute(sys_seconds t, bool local, const civiltime::TimeZone &zone) {
    return HourMinuteOfReading(Reading(t, local, zone));
}

std::string AxisDateTime(sys_seconds t, bool local, const civiltime::TimeZone &zone) {
    const seconds offset = AxisOffsetAt(t, local, zone);
    return civiltime::FormatDateTime(t + offset).substr(0, 16) + " " + ZoneName(offset, local);
}

std::string AxisDateTime(std::int64_t gpsSeconds, bool local, const civiltime::TimeZone &zone) {
    const seconds offset = AxisOffsetAt(leapseconds::UtcFromGpsSeconds(gpsSeconds), local, zone);
    return civiltime::FormatGpsSeconds(gpsSeconds, local, zone).substr(0, 16) + " " +
           ZoneName(offset, local);
}

TimeAxisLayout LayoutTimeAxis(const Canvas &canvas, const Rect &r, const TimeAxisSpan &span) {
    TimeAxisLayout layout;
    const std::vector<seconds> offsets = OffsetsAcross(span.start, span.end, span.local, span.zone);
    layout.zone = ZoneName(offsets.front(), span.local);
    if (offsets.size() > 1)
        layout.zone += " → " + ZoneName(offsets.back(), span.local);
    const std::int64_t startReading = Reading(span.start, span.local, span.zone);
    const std::int64_t endReading = Reading(span.end, span.local, span.zone);
    layout.startDate =
        datetext::DateText(civiltime::ToCivil(seconds{startReading}), texts::CurrentLanguage());
    if (FloorDiv(endReading, kDay) != FloorDiv(startReading, kDay))
        layout.endDate =
            datetext::DateText(civiltime::ToCivil(seconds{endReading}), texts::CurrentLanguage());
    if (span.right <= span.start || r.Width() <= 0)
        return layout;

    const std::int64_t length = (span.right - span.start).count();
    const int gap = std::max(1, canvas.Metrics().aveCharWidth);
    const int hourWidth = canvas.TextExtent("00:00").cx + gap;
    const texts::Language language = texts::CurrentLanguage();
    const std::string fullDay = datetext::DayMark(1, 1, language, false);
    const int dayWidth = canvas.TextExtent(fullDay).cx + gap;
    // A language whose day marks can leave the month out tries that after the full mark.
    const bool shortDays = fullDay != datetext::DayMark(1, 1, language, true);
    for (const std::int64_t spacing : kTickSpacings) {
        // So many labels cannot fit side by side: do not even list the marks.
        if (hourWidth > 0 && length / spacing > r.Width() / hourWidth + 1)
            continue;
        if (auto ticks = TicksOf(canvas, r, span, spacing, offsets, gap, Labelling{})) {
            layout.spacing = seconds{spacing};
            layout.ticks = std::move(*ticks);
            return layout;
        }
    }
    // Long windows: a mark at every midnight, labelled with the date, every day or every
    // second one. First so that no day's label is left out beside the start and end labels
    // (the month named where there is room), then leaving out those that would touch them.
    if (dayWidth > 0 && length / kDay > 2 * (r.Width() / dayWidth + 1))
        return layout;
    for (const bool strict : {true, false})
        for (const int every : {1, 2})
            for (const bool withMonth : {true, false}) {
                if (!withMonth && !shortDays)
                    continue;
                for (int first = 0; first < every; ++first) {
                    const Labelling labelling{withMonth, every, first, strict};
                    if (auto ticks = TicksOf(canvas, r, span, kDay, offsets, gap, labelling)) {
                        layout.spacing = seconds{kDay};
                        layout.labelEvery = every;
                        layout.ticks = std::move(*ticks);
                        return layout;
                    }
                }
            }
    return layout;
}

void DrawTimeTicks(Canvas &canvas, const Rect &r, const TimeAxisLayout &layout) {
    const TextMetrics tm = canvas.Metrics();
    const int mark = tm.height / 4;
    for (const TimeTick &tick : layout.ticks) {
        canvas.MoveTo({tick.x, r.bottom});
        canvas.LineTo({tick.x, r.bottom - mark});
        if (!tick.label.empty())
            canvas.TextOut({tick.x, r.bottom}, tick.label, Align::Center | Align::Top);
    }
    const Point under{r.left, r.bottom + tm.height};
    canvas.TextOut(under, layout.startDate, Align::LeftTop);
    std::string endText = layout.endDate + " " + layout.zone;
    if (layout.endDate.empty() || r.right - canvas.TextExtent(endText).cx - tm.aveCharWidth <
                                      r.left + canvas.TextExtent(layout.startDate).cx)
        endText = layout.zone;
    canvas.TextOut({r.right, under.y}, endText, Align::RightTop);
}
