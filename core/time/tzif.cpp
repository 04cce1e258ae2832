#include "core/time/tzif.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace tzif {

namespace {

constexpr std::int64_t kDay = 86400;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the text of a POSIX rule from left to right.
class RuleText {
public:
    explicit RuleText(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_at == m_text.size(); }
    bool Next(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }
    bool Take(char c) {
        if (!Next(c))
            return false;
        ++m_at;
        return true;
    }
    bool NextStartsNumber() const {
        return m_at < m_text.size() &&
               (IsDigit(m_text[m_at]) || m_text[m_at] == '+' || m_text[m_at] == '-');
    }

    // A zone abbreviation: three letters or more, or <...> of three or more letters,
    // digits and signs.
    bool Name() {
        if (Take('<')) {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && (IsAlpha(m_text[m_at]) || IsDigit(m_text[m_at]) ||
                                            m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            return m_at - from >= 3 && Take('>');
        }
        const std::size_t from = m_at;
        while (m_at < m_text.size() && IsAlpha(m_text[m_at]))
            ++m_at;
        return m_at - from >= 3;
    }

    // A whole number of at most digits digits within low..high.
    bool Number(int low, int high, int digits, int &out) {
        int v = 0;
        int n = 0;
        while (n < digits && m_at < m_text.size() && IsDigit(m_text[m_at])) {
            v = v * 10 + (m_text[m_at++] - '0');
            ++n;
        }
        if (n == 0 || v < low || v > high)
            return false;
        out = v;
        return true;
    }

    // [+|-]hh[:mm[:ss]] with hours up to maxHours, as seconds.
    bool Duration(int maxHours, std::int32_t &out) {
        const bool negative = Next('-');
        if (Next('+') || Next('-'))
            ++m_at;
        int h = 0;
        int m = 0;
        int s = 0;
        if (!Number(0, maxHours, 3, h))
            return false;
        if (Take(':') && (!Number(0, 59, 2, m) || (Take(':') && !Number(0, 59, 2, s))))
            return false;
        const std::int32_t value = h * 3600 + m * 60 + s;
        out = negative ? -value : value;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

std::uint32_t Be32(const unsigned char *p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::int64_t Be64(const unsigned char *p) {
    const std::uint64_t v = (std::uint64_t{Be32(p)} << 32) | Be32(p + 4);
    return static_cast<std::int64_t>(v);
}

struct Counts {
    std::uint64_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;
};

constexpr std::size_t kHeaderSize = 44;

// The header at the start of bytes, or nothing.
std::optional<Counts> ReadHeader(std::string_view bytes, char &version) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != "TZif")
        return std::nullopt;
    version = bytes[4];
    if (version != '\0' && version < '2')
        return std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + 20;
    Counts c;
    c.isut = Be32(p);
    c.isstd = Be32(p + 4);
    c.leap = Be32(p + 8);
    c.time = Be32(p + 12);
    c.type = Be32(p + 16);
    c.chars = Be32(p + 20);
    return c;
}

std::uint64_t BlockSize(const Counts &c, std::uint64_t timeSize) {
    return c.time * timeSize + c.time + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isstd +
           c.isut;
}

} // namespace

std::optional<PosixRule> PosixRule::Parse(std::string_view text) {
    RuleText r(text);
    PosixRule rule;
    std::int32_t west = 0;
    if (!r.Name() || !r.Duration(24, west))
        return std::nullopt;
    rule.m_standard = -west;
    if (r.AtEnd())
        return rule;
    if (!r.Name())
        return std::nullopt;
    rule.m_bSummer = true;
    rule.m_summer = rule.m_standard + 3600;
    if (r.NextStartsNumber()) {
        if (!r.Duration(24, west))
            return std::nullopt;
        rule.m_summer = -west;
    }
    // No dates: the rule of the United States since 2007, as the C library takes it.
    rule.m_start = {Date::MonthWeekDay, 0, 2, 3, 7200};
    rule.m_end = {Date::MonthWeekDay, 0, 1, 11, 7200};
    if (r.AtEnd())
        return rule;
    for (Date *date : {&rule.m_start, &rule.m_end}) {
        if (!r.Take(','))
            return std::nullopt;
        if (r.Take('J')) {
            date->kind = Date::Julian;
            if (!r.Number(1, 365, 3, date->day))
                return std::nullopt;
        } else if (r.Take('M')) {
            date->kind = Date::MonthWeekDay;
            if (!r.Number(1, 12, 2, date->month) || !r.Take('.') ||
                !r.Number(1, 5, 1, date->week) || !r.Take('.') || !r.Number(0, 6, 1, date->day))
                return std::nullopt;
        } else {
            date->kind = Date::ZeroBased;
            if (!r.Number(0, 365, 3, date->day))
                return std::nullopt;
        }
        date->time = 7200;
        if (r.Take('/') && !r.Duration(167, date->time))
            return std::nullopt;
    }
    if (!r.AtEnd())
        return std::nullopt;
    return rule;
}

std::int64_t PosixRule::Instant(const Date &date, int year, std::int32_t offsetBefore) {
    using namespace std::chrono;
    const std::chrono::year y{year};
    sys_days day;
    switch (date.kind) {
    case Date::Julian:
        // 1..365 never counting 29 February
        day = sys_days{y / January / 1} + days{date.day - 1 + (y.is_leap() && date.day >= 60)};
        break;
    case Date::ZeroBased:
        day = sys_days{y / January / 1} + days{date.day};
        break;
    case Date::MonthWeekDay: {
        const auto m = month{static_cast<unsigned>(date.month)};
        const weekday wanted{static_cast<unsigned>(date.day)};
        const sys_days first{y / m / 1};
        day = first + (wanted - weekday{first}) + days{7 * (date.week - 1)};
        // week 5 is the last such day of the month, be it the fourth or the fifth
        const sys_days last{y / m / std::chrono::last};
        while (day > last)
            day -= days{7};
        break;
    }
    }
    return day.time_since_epoch().count() * kDay + date.time - offsetBefore;
}

std::int32_t PosixRule::OffsetAt(std::int64_t utc) const {
    if (!m_bSummer)
        return m_standard;
    using namespace std::chrono;
    // The year of the standard clock's reading; instants far outside the calendar's years
    // take the rule of its last year.
    constexpr std::int64_t kLimit = std::int64_t{25000} * 366 * kDay;
    const std::int64_t local = std::clamp<std::int64_t>(utc, -kLimit, kLimit) + m_standard;
    const auto dayCount = local >= 0 ? local / kDay : -((-local + kDay - 1) / kDay);
    const int year = static_cast<int>(year_month_day{sys_days{days{dayCount}}}.year());
    const std::int64_t start = Instant(m_start, year, m_standard);
    const std::int64_t end = Instant(m_end, year, m_summer);
    const bool summer = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
    return summer ? m_summer : m_standard;
}

std::optional<Zone> Zone::Read(std::string_view bytes) {
    char version = 0;
    auto counts = ReadHeader(bytes, version);
    if (!counts)
        return std::nullopt;
    std::uint64_t timeSize = 4;
    std::string_view block = bytes.substr(kHeaderSize);
    if (version != '\0') {
        // The 64-bit part follows the 32-bit one, which it repeats.
        const std::uint64_t skip = BlockSize(*counts, 4);
        if (skip > block.size())
            return std::nullopt;
        block = block.substr(static_cast<std::size_t>(skip));
        counts = ReadHeader(block, version);
        if (!counts)
            return std::nullopt;
        block = block.substr(kHeaderSize);
        timeSize = 8;
    }
    const Counts &c = *counts;
    const std::uint64_t size = BlockSize(c, timeSize);
    if (size > block.size() || c.type == 0 || c.type > 256 || (c.isut != 0 && c.isut != c.type) ||
        (c.isstd != 0 && c.isstd != c.type) || c.leap != 0)
        return std::nullopt;

    Zone zone;
    const auto *p = reinterpret_cast<const unsigned char *>(block.data());
    zone.m_transitions.reserve(static_cast<std::size_t>(c.time));
    for (std::uint64_t i = 0; i < c.time; ++i, p += timeSize) {
        const std::int64_t t = timeSize == 8 ? Be64(p) : static_cast<std::int32_t>(Be32(p));
        if (!zone.m_transitions.empty() && t <= zone.m_transitions.back())
            return std::nullopt;
        zone.m_transitions.push_back(t);
    }
    zone.m_typeOf.assign(p, p + c.time);
    p += c.time;
    for (const std::uint8_t type : zone.m_typeOf)
        if (type >= c.type)
            return std::nullopt;
    for (std::uint64_t i = 0; i < c.type; ++i, p += 6) {
        const auto offset = static_cast<std::int32_t>(Be32(p));
        if (offset == std::numeric_limits<std::int32_t>::min() || p[4] > 1 ||
            (p[5] >= c.chars && c.chars != 0))
            return std::nullopt;
        zone.m_offsets.push_back(offset);
    }

    if (timeSize == 8) {
        // The footer: a newline, a POSIX rule (perhaps empty) and a newline.
        std::string_view rest = block.substr(static_cast<std::size_t>(size));
        if (rest.empty() || rest.front() != '\n')
            return std::nullopt;
        rest.remove_prefix(1);
        const std::size_t close = rest.find('\n');
        if (close == std::string_view::npos)
            return std::nullopt;
        if (close > 0) {
            zone.m_footer = PosixRule::Parse(rest.substr(0, close));
            if (!zone.m_footer)
                return std::nullopt;
        }
    }
    return zone;
}

std::int32_t Zone::OffsetAt(std::int64_t utc) const {
    const auto after = std::upper_bound(m_transitions.begin(), m_transitions.end(), utc);
    // A zone without changes follows its footer when it has one, else its first type.
    if (m_transitions.empty() && m_footer)
        return m_footer->OffsetAt(utc);
    if (after == m_transitions.begin())
        return m_offsets.front();
    if (after == m_transitions.end() && m_footer)
        return m_footer->OffsetAt(utc);
    return m_offsets[m_typeOf[static_cast<std::size_t>(after - m_transitions.begin() - 1)]];
}

} // namespace tzif
