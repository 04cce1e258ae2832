#pragma once

#include <chrono>
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <vector>

// Leap seconds: the difference GPS time - UTC, for converting between the UTC instants
// people type and read (and GLONASS epochs and element-set epochs, which are UTC) and the
// GPS seconds broadcast records count in. GPS seconds count from 1980-01-06 00:00:00 UTC,
// when the two scales agreed.
namespace leapseconds {

using UtcSeconds = std::chrono::sys_seconds;

// From the instant `from` [UTC] on, GPS - UTC is gpsMinusUtc [s].
struct Entry {
    UtcSeconds from;
    int gpsMinusUtc = 0;
};

// The table in force: the built-in one (last entry 2017-01-01, 18 s), or the system's
// tzdata leap-seconds.list when that file reads cleanly and reaches at least as far.
// Read once per process.
std::span<const Entry> Table();

// GPS - UTC [s] in force at a UTC instant: 0 before 1981-07-01 (and before 1980).
int GpsMinusUtc(UtcSeconds utc, std::span<const Entry> table = Table());

// GPS seconds of a UTC instant, leap seconds included; negative before 1980-01-06.
std::int64_t GpsSecondsFromUtc(UtcSeconds utc, std::span<const Entry> table = Table());
// The UTC instant of a GPS second count. A GPS second that falls on an inserted leap
// second (23:59:60 UTC) gives the instant that follows it.
UtcSeconds UtcFromGpsSeconds(std::int64_t gpsSeconds, std::span<const Entry> table = Table());
// True for the GPS second count of an inserted leap second (23:59:60 UTC), which has no
// sys_seconds of its own.
bool IsInsertedSecond(std::int64_t gpsSeconds, std::span<const Entry> table = Table());

// Reads a leap-seconds.list in the layout tzdata ships (NTP seconds since 1900, TAI - UTC,
// '#' comments) into GPS - UTC entries from 1981 on. Nothing when the text is not such a
// list, its entries are not in ascending order, or it holds no entry.
std::optional<std::vector<Entry>> ParseLeapSecondsList(std::istream &in);

} // namespace leapseconds
