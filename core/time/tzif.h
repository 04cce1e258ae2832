#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The rules of one time zone as the system's time-zone database keeps them: the TZif files
// under /usr/share/zoneinfo (RFC 8536), a table of the instants the zone's offset from UTC
// changed, and for the instants after the table a POSIX TZ rule (its footer). Offsets are
// east positive seconds (+28800 for UTC+8, -12600 for St. John's in winter).
namespace tzif {

// A POSIX TZ rule as a TZif footer or the TZ variable gives it: "CST-8",
// "CET-1CEST,M3.5.0,M10.5.0/3", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0" (with the
// extensions of RFC 8536 3.3.1: transition hours from -167 to 167).
class PosixRule {
public:
    // The rule of text, or nothing when text is not a rule (a name of fewer than three
    // letters, an offset beyond 24:59:59, a month, week or day out of range, anything after).
    static std::optional<PosixRule> Parse(std::string_view text);

    // Offset from UTC in force at an instant [s since 1970-01-01 00:00:00 UTC].
    std::int32_t OffsetAt(std::int64_t utc) const;

private:
    // When the summer time starts or ends in a year.
    struct Date {
        enum Kind { Julian, ZeroBased, MonthWeekDay } kind = MonthWeekDay;
        int day = 0;   // Julian 1..365 (no 29 February), ZeroBased 0..365, else the weekday 0..6
        int week = 0;  // MonthWeekDay: 1..5, 5 the last of the month
        int month = 0; // MonthWeekDay: 1..12
        std::int32_t time = 7200; // local clock reading of the change [s], -167 h..167 h
    };
    // The instant of the change in a year [s since 1970 UTC], offset the one in force before it.
    static std::int64_t Instant(const Date &date, int year, std::int32_t offsetBefore);

    std::int32_t m_standard = 0; // offset outside summer time [s], east positive
    std::int32_t m_summer = 0;   // offset in summer time [s]
    bool m_bSummer = false;      // the rule has a summer time
    Date m_start;                // summer time starts, read on the standard clock
    Date m_end;                  // summer time ends, read on the summer clock
};

// One zone read from its TZif file.
class Zone {
public:
    // The rules of a TZif file (version 1, 2, 3 or 4: the 64-bit part and its footer where
    // there is one), or nothing when bytes are not one: a wrong magic, counts that do not
    // fit the bytes there are, a type index beyond the types, transitions out of order, a
    // footer that is no rule, or leap-second records (a "right/" zone counts leap seconds
    // in its instants, which the program's UTC instants do not).
    static std::optional<Zone> Read(std::string_view bytes);

    // Offset from UTC in force at an instant [s since 1970-01-01 00:00:00 UTC]: the type
    // of the last change at or before it, the first type before the first change, the
    // footer's rule after the last one where the file has a footer.
    std::int32_t OffsetAt(std::int64_t utc) const;

private:
    std::vector<std::int64_t> m_transitions; // ascending [s since 1970 UTC]
    std::vector<std::uint8_t> m_typeOf;      // per transition, an index into m_offsets
    std::vector<std::int32_t> m_offsets;     // per local time type [s], at least one
    std::optional<PosixRule> m_footer;
};

} // namespace tzif
