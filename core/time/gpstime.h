#pragma once

#include <chrono>
#include <cstdint>

#include "core/constants.h"

// The GPS time scale. A UTC instant is a std::chrono::sys_seconds holding the true UTC
// clock reading. GPS seconds count from 1980-01-06 00:00:00 on that clock; for now the
// program takes UTC clock readings as GPS time without leap seconds, as the almanac
// records and the forecast always have.
namespace gpstime {

using UtcSeconds = std::chrono::sys_seconds;

inline constexpr std::int64_t kSecondsPerWeek = constants::kSecondsPerWeek;

// 1980-01-06 00:00:00 UTC.
constexpr UtcSeconds GpsEpoch() {
    using namespace std::chrono;
    return sys_days{year{1980} / January / 6};
}

// GPS seconds of a UTC instant; negative before the GPS epoch.
constexpr std::int64_t GpsSecondsFromUtc(UtcSeconds utc) {
    return (utc - GpsEpoch()).count();
}
// The UTC instant of a GPS second count.
constexpr UtcSeconds UtcFromGpsSeconds(std::int64_t gpsSeconds) {
    return GpsEpoch() + std::chrono::seconds(gpsSeconds);
}
// Full GPS week (no rollover) of a GPS second count, floored: -1 for the week before the
// epoch.
constexpr std::int64_t GpsWeekOfSeconds(std::int64_t gpsSeconds) {
    std::int64_t week = gpsSeconds / kSecondsPerWeek;
    if (gpsSeconds % kSecondsPerWeek < 0)
        --week;
    return week;
}
// Full GPS week (no rollover) of an instant, floored: -1 for the week before the epoch.
constexpr std::int64_t GpsWeekOf(UtcSeconds utc) {
    return GpsWeekOfSeconds(GpsSecondsFromUtc(utc));
}
// The system clock's current instant, whole seconds.
UtcSeconds NowUtc();

} // namespace gpstime
