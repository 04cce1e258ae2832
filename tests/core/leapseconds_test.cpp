#include "core/time/leapseconds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace std::chrono;

namespace {

leapseconds::UtcSeconds At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours(hh) + minutes(mm) + seconds(ss);
}

} // namespace

// GPS - UTC as the IERS announced it (Bulletin C; the gnss data README: 16 s in 2012,
// 17 s in 2016, 18 s from 2017-01-01).
TEST(LeapSeconds, GpsMinusUtcAcrossTheChanges) {
    struct Case {
        leapseconds::UtcSeconds utc;
        int expected;
    };
    const Case cases[] = {
        {At(1980, 1, 6), 0},
        {At(1981, 6, 30, 23, 59, 59), 0},
        {At(1981, 7, 1), 1},
        {At(2012, 6, 30, 23, 59, 59), 15},
        {At(2012, 7, 1), 16},
        {At(2012, 10, 31, 12), 16},
        {At(2015, 6, 30, 23, 59, 59), 16},
        {At(2015, 7, 1), 17},
        {At(2016, 12, 31, 23, 59, 59), 17},
        {At(2017, 1, 1), 18},
        {At(2026, 12, 22), 18},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(leapseconds::GpsMinusUtc(c.utc), c.expected) << c.utc.time_since_epoch().count();
        // and back again
        const std::int64_t gps = leapseconds::GpsSecondsFromUtc(c.utc);
        EXPECT_EQ(leapseconds::UtcFromGpsSeconds(gps), c.utc);
    }
}

TEST(LeapSeconds, GpsSecondsOfKnownInstants) {
    // 2017-01-01 00:00:00 UTC is GPS week 1930, second 0 of Sunday + 18 s.
    EXPECT_EQ(leapseconds::GpsSecondsFromUtc(At(2017, 1, 1)), 1930LL * 604800 + 18);
    // The inserted second 2016-12-31 23:59:60 has a GPS count of its own; it maps to the
    // instant after it, and the seconds around it keep their own.
    const std::int64_t midnight = leapseconds::GpsSecondsFromUtc(At(2017, 1, 1));
    EXPECT_EQ(leapseconds::UtcFromGpsSeconds(midnight - 1), At(2017, 1, 1));
    EXPECT_EQ(leapseconds::UtcFromGpsSeconds(midnight - 2), At(2016, 12, 31, 23, 59, 59));
}

TEST(LeapSeconds, ReadsTheTzdataListAndRefusesDamagedOnes) {
    std::istringstream good("#$\t3960835200\n"
                            "2272060800\t10\t# 1 Jan 1972\n"
                            "2335219200\t19\t# 1 Jan 1980\n"
                            "2571782400\t20\t# 1 Jul 1981\n"
                            "3692217600\t37\t# 1 Jan 2017\n"
                            "4000000000\t38\t# a future one\n");
    const auto table = leapseconds::ParseLeapSecondsList(good);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 3u);
    EXPECT_EQ((*table)[0].from, At(1981, 7, 1));
    EXPECT_EQ((*table)[0].gpsMinusUtc, 1);
    EXPECT_EQ((*table)[1].gpsMinusUtc, 18);
    EXPECT_EQ(leapseconds::GpsMinusUtc(At(2096, 1, 1), *table), 19);

    for (const char *bad : {"", "# only comments\n", "3692217600 37\n2571782400 20\n",
                            "3692217600 x\n", "3692217600\n", "-5 20\n"}) {
        std::istringstream in(bad);
        EXPECT_FALSE(leapseconds::ParseLeapSecondsList(in)) << bad;
    }
}

TEST(LeapSeconds, TheSystemListWhenPresentAgreesWithTheBuiltInTable) {
    std::ifstream in("/usr/share/zoneinfo/leap-seconds.list");
    if (!in)
        GTEST_SKIP() << "no tzdata leap-seconds.list on this machine";
    const auto system = leapseconds::ParseLeapSecondsList(in);
    ASSERT_TRUE(system);
    const auto table = leapseconds::Table();
    ASSERT_GE(system->size(), 18u);
    EXPECT_EQ(table.size(), system->size());
    EXPECT_EQ(table[17].gpsMinusUtc, 18);
}
