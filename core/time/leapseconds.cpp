#include "core/time/leapseconds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <string>

#include "core/time/gpstime.h"

namespace leapseconds {
namespace {

using namespace std::chrono;

constexpr UtcSeconds kGpsEpoch = gpstime::GpsEpoch();
// TAI - GPS, constant since GPS time began.
constexpr int kTaiMinusGps = 19;
// NTP counts seconds from 1900-01-01.
constexpr std::int64_t kNtpToUnix = 2208988800;

constexpr UtcSeconds Day(int y, unsigned m) {
    return sys_days{year{y} / month{m} / day{1}};
}

// The leap seconds announced by the IERS up to Bulletin C of 2025 (none after 2017-01-01).
constexpr std::array<Entry, 18> kBuiltIn{{
    {Day(1981, 7), 1},
    {Day(1982, 7), 2},
    {Day(1983, 7), 3},
    {Day(1985, 7), 4},
    {Day(1988, 1), 5},
    {Day(1990, 1), 6},
    {Day(1991, 1), 7},
    {Day(1992, 7), 8},
    {Day(1993, 7), 9},
    {Day(1994, 7), 10},
    {Day(1996, 1), 11},
    {Day(1997, 7), 12},
    {Day(1999, 1), 13},
    {Day(2006, 1), 14},
    {Day(2009, 1), 15},
    {Day(2012, 7), 16},
    {Day(2015, 7), 17},
    {Day(2017, 1), 18},
}};

std::vector<Entry> LoadTable() {
    std::vector<Entry> table(kBuiltIn.begin(), kBuiltIn.end());
    std::ifstream in("/usr/share/zoneinfo/leap-seconds.list");
    if (!in)
        return table;
    const auto system = ParseLeapSecondsList(in);
    // The system's list is used only when it agrees with every entry we know and reaches
    // at least as far: a damaged or truncated file must not move the program's clock.
    if (!system || system->size() < table.size() ||
        !std::equal(table.begin(), table.end(), system->begin(),
                    [](const Entry &a, const Entry &b) {
                        return a.from == b.from && a.gpsMinusUtc == b.gpsMinusUtc;
                    }))
        return table;
    return *system;
}

} // namespace

std::span<const Entry> Table() {
    static const std::vector<Entry> table = LoadTable();
    return table;
}

int GpsMinusUtc(UtcSeconds utc, std::span<const Entry> table) {
    const auto after = std::upper_bound(table.begin(), table.end(), utc,
                                        [](UtcSeconds t, const Entry &e) { return t < e.from; });
    return after == table.begin() ? 0 : std::prev(after)->gpsMinusUtc;
}

std::int64_t GpsSecondsFromUtc(UtcSeconds utc, std::span<const Entry> table) {
    return (utc - kGpsEpoch).count() + GpsMinusUtc(utc, table);
}

UtcSeconds UtcFromGpsSeconds(std::int64_t gpsSeconds, std::span<const Entry> table) {
    // Walk back from the latest entry: the first whose start, in GPS seconds, lies at or
    // before the count is the one in force.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const std::int64_t startGps = (it->from - kGpsEpoch).count() + it->gpsMinusUtc;
        if (gpsSeconds >= startGps)
            return kGpsEpoch + seconds(gpsSeconds - it->gpsMinusUtc);
        // the inserted second itself: the count names 23:59:60, which sys_seconds cannot
        if (gpsSeconds == startGps - 1)
            return it->from;
    }
    return kGpsEpoch + seconds(gpsSeconds);
}

bool IsInsertedSecond(std::int64_t gpsSeconds, std::span<const Entry> table) {
    // From the latest entry back, as UtcFromGpsSeconds: one that adds a second leaves the GPS
    // second just before its start without a sys_seconds of its own.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const std::int64_t startGps = (it->from - kGpsEpoch).count() + it->gpsMinusUtc;
        if (gpsSeconds >= startGps)
            return false;
        const int before = std::next(it) == table.rend() ? 0 : std::next(it)->gpsMinusUtc;
        if (gpsSeconds == startGps - 1)
            return it->gpsMinusUtc > before;
    }
    return false;
}

std::optional<std::vector<Entry>> ParseLeapSecondsList(std::istream &in) {
    std::vector<Entry> entries;
    std::string line;
    bool any = false;
    UtcSeconds last{};
    while (std::getline(in, line)) {
        if (line.size() > 4096)
            return std::nullopt;
        const auto hash = line.find('#');
        std::string_view text(line.data(), hash == std::string::npos ? line.size() : hash);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        if (text.empty())
            continue;
        std::int64_t ntp = 0;
        int taiMinusUtc = 0;
        const char *p = text.data();
        const char *end = text.data() + text.size();
        auto r = std::from_chars(p, end, ntp);
        if (r.ec != std::errc() || r.ptr == end || (*r.ptr != ' ' && *r.ptr != '\t'))
            return std::nullopt;
        p = r.ptr;
        while (p != end && (*p == ' ' || *p == '\t'))
            ++p;
        r = std::from_chars(p, end, taiMinusUtc);
        if (r.ec != std::errc() || r.ptr != end || ntp < 0 || taiMinusUtc < 0 || taiMinusUtc > 1000)
            return std::nullopt;
        const UtcSeconds from{seconds(ntp - kNtpToUnix)};
        if (any && from <= last)
            return std::nullopt;
        any = true;
        last = from;
        // entries before the GPS epoch only fix TAI - UTC, which GPS time does not need
        if (from > kGpsEpoch)
            entries.push_back({from, taiMinusUtc - kTaiMinusGps});
    }
    if (in.bad() || entries.empty())
        return std::nullopt;
    return entries;
}

} // namespace leapseconds
