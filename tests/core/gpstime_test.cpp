#include "core/time/gpstime.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using namespace gpstime;

TEST(GpsTime, SecondsAndWeeks) {
    const struct {
        UtcSeconds utc;
        std::int64_t gpsSeconds;
        std::int64_t week;
    } cases[] = {
        {sys_days{1980y / January / 6}, 0, 0},
        {sys_days{1980y / January / 5} + 86399s, -1, -1},
        {sys_days{1980y / January / 12} + 86399s, 604799, 0},
        {sys_days{1980y / January / 13}, 604800, 1},
        {sys_days{1999y / August / 22}, 1024 * 604800LL, 1024}, // first rollover
        {sys_days{2019y / April / 7}, 2048 * 604800LL, 2048},   // second rollover
        {sys_days{2038y / January / 19} + 3h + 14min + 8s, 2147483648LL - 315964800,
         3028},                                                          // Unix 2^31
        {sys_days{2060y / January / 1}, 2840140800LL - 315964800, 4173}, // beyond 32 bits
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GpsSecondsFromUtc(c.utc), c.gpsSeconds) << c.gpsSeconds;
        EXPECT_EQ(GpsWeekOf(c.utc), c.week) << c.gpsSeconds;
        EXPECT_EQ(GpsWeekOfSeconds(c.gpsSeconds), c.week) << c.gpsSeconds;
        EXPECT_EQ(UtcFromGpsSeconds(c.gpsSeconds), c.utc) << c.gpsSeconds;
    }
    EXPECT_EQ(GpsEpoch().time_since_epoch().count(), 315964800);
}

TEST(GpsTime, SecondsCountFromTheGpsEpochOnTheUtcClock) {
    EXPECT_EQ(GpsSecondsFromUtc(sys_days{year{1980} / January / 6}), 0);
    EXPECT_EQ(GpsSecondsFromUtc(sys_days{year{1980} / January / 5}), -86400);
    // the sample almanac's reference time, 2025-04-16 16:44:48: week 2362, 319488 s
    EXPECT_EQ(GpsSecondsFromUtc(sys_days{year{2025} / April / 16} + hours(16) + minutes(44) +
                                seconds(48)),
              2362LL * 604800 + 319488);
}

TEST(GpsTime, NowIsTheSystemClockToTheSecond) {
    const auto before = floor<seconds>(system_clock::now());
    const UtcSeconds now = NowUtc();
    const auto after = floor<seconds>(system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
