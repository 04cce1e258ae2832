#include "core/time/tzif.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

using namespace std::chrono;

namespace {

std::int64_t At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    const sys_seconds t =
        sys_days{year{y} / month{m} / day{d}} + hours(hh) + minutes(mm) + seconds(ss);
    return t.time_since_epoch().count();
}

std::string SystemZoneBytes(const std::string &name) {
    std::ifstream in("/usr/share/zoneinfo/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// Offsets as the zones' authorities published them (the changes of 2023 in Norway, so on
// Svalbard; Newfoundland's half hours; Lord Howe Island's half-hour summer time; China's
// summer time of 1986 to 1991; Moscow's year-round +4 of 2011 to 2014; Brazil's end of summer
// time in 2019) and, after 2037, by the rules in force, which the zone files leave to their
// POSIX footer.
TEST(Tzif, SystemZonesGiveThePublishedOffsets) {
    struct Case {
        const char *zone;
        std::int64_t utc;
        int offset; // [s]
    };
    const Case cases[] = {
        {"Europe/Oslo", At(2023, 3, 26, 0, 59, 59), 3600},
        {"Europe/Oslo", At(2023, 3, 26, 1), 7200},
        {"Europe/Oslo", At(2023, 10, 29, 0, 59, 59), 7200},
        {"Europe/Oslo", At(2023, 10, 29, 1), 3600},
        {"Arctic/Longyearbyen", At(2023, 3, 26, 0, 59, 59), 3600},
        {"Arctic/Longyearbyen", At(2023, 3, 26, 1), 7200},
        {"Arctic/Longyearbyen", At(2023, 10, 29, 1), 3600},
        {"Asia/Shanghai", At(2023, 7, 1), 28800},
        {"Asia/Shanghai", At(1990, 7, 1), 32400},
        {"America/St_Johns", At(2023, 1, 15, 12), -12600},
        {"America/St_Johns", At(2023, 3, 12, 5, 29, 59), -12600},
        {"America/St_Johns", At(2023, 3, 12, 5, 30), -9000},
        {"Australia/Lord_Howe", At(2023, 4, 1, 14, 59, 59), 39600},
        {"Australia/Lord_Howe", At(2023, 4, 1, 15), 37800},
        {"Australia/Lord_Howe", At(2023, 9, 30, 15, 29, 59), 37800},
        {"Australia/Lord_Howe", At(2023, 9, 30, 15, 30), 39600},
        {"Europe/Moscow", At(2013, 7, 1), 14400},
        {"Europe/Moscow", At(2015, 1, 1), 10800},
        {"America/Sao_Paulo", At(2018, 12, 1), -7200},
        {"America/Sao_Paulo", At(2019, 12, 1), -10800},
        {"Asia/Kolkata", At(2023, 6, 1), 19800},
        {"Etc/UTC", At(2023, 6, 1), 0},
        {"Europe/Oslo", At(2040, 7, 1), 7200},
        {"Europe/Oslo", At(2040, 12, 1), 3600},
        {"Australia/Lord_Howe", At(2045, 1, 1), 39600},
        {"Australia/Lord_Howe", At(2045, 7, 1), 37800},
    };
    for (const Case &c : cases) {
        const auto zone = tzif::Zone::Read(SystemZoneBytes(c.zone));
        ASSERT_TRUE(zone) << c.zone;
        EXPECT_EQ(zone->OffsetAt(c.utc), c.offset) << c.zone << " at " << c.utc;
    }
}

// The POSIX rules of the footers and of TZ, with their changes worked by hand: Europe's last
// Sundays of March and October at 01:00 UTC, the United States' second Sunday of March and
// first of November, Lord Howe's half hour in the southern summer, summer time all year.
TEST(Tzif, PosixRulesChangeAtTheirDates) {
    struct Case {
        const char *rule;
        std::int64_t utc;
        int offset; // [s]
    };
    const Case cases[] = {
        {"CST-8", At(2023, 7, 1), 28800},
        {"<-0330>3:30", At(2023, 7, 1), -12600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", At(2024, 3, 31, 0, 59, 59), 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", At(2024, 3, 31, 1), 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", At(2024, 10, 27, 0, 59, 59), 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", At(2024, 10, 27, 1), 3600},
        {"EST5EDT,M3.2.0,M11.1.0", At(2023, 3, 12, 6, 59, 59), -18000},
        {"EST5EDT,M3.2.0,M11.1.0", At(2023, 3, 12, 7), -14400},
        {"EST5EDT,M3.2.0,M11.1.0", At(2023, 11, 5, 5, 59, 59), -14400},
        {"EST5EDT,M3.2.0,M11.1.0", At(2023, 11, 5, 6), -18000},
        {"EST5EDT", At(2023, 3, 12, 7), -14400}, // no dates: those of the line above
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", At(2024, 1, 1), 39600},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", At(2024, 4, 6, 14, 59, 59), 39600},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", At(2024, 4, 6, 15), 37800},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", At(2024, 10, 5, 15, 30), 39600},
        {"EST5EDT,0/0,J365/25", At(2023, 1, 1, 5), -14400},
        {"EST5EDT,0/0,J365/25", At(2023, 12, 31, 23), -14400},
        {"XXX3YYY,J60/0,J61/0", At(2024, 3, 1, 3), -7200}, // J60 is 1 March, leap year or not
        {"XXX3YYY,59/0,60/0", At(2024, 2, 29, 3), -7200},  // day 59 of a leap year: 29 Feb
    };
    for (const Case &c : cases) {
        const auto rule = tzif::PosixRule::Parse(c.rule);
        ASSERT_TRUE(rule) << c.rule;
        EXPECT_EQ(rule->OffsetAt(c.utc), c.offset) << c.rule << " at " << c.utc;
    }
    for (const char *bad :
         {"", "C-8", "CST", "CST-25", "CST-8x", "<+8>-8", "CET-1CEST,M3.5.0",
          "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,M3.5.7,M10.5.0",
          "CET-1CEST,J0,J365", "CET-1CEST,M3.5.0,M10.5.0/168", "CET-1CEST,M3.5.0,M10.5.0/3,"})
        EXPECT_FALSE(tzif::PosixRule::Parse(bad)) << bad;
}

// A file that is not a whole TZif file is refused, never read past its end.
TEST(Tzif, BrokenFilesAreRefused) {
    const std::string oslo = SystemZoneBytes("Europe/Oslo");
    ASSERT_TRUE(tzif::Zone::Read(oslo));
    std::string wrongMagic = oslo;
    wrongMagic[0] = 'X';
    std::string hugeCount = oslo;
    hugeCount[32] = '\x7f'; // the 32-bit part's transition count
    std::string noFooter = oslo;
    noFooter.resize(noFooter.rfind('\n', noFooter.size() - 2) + 1);
    std::string badFooter = oslo;
    badFooter.replace(badFooter.rfind('\n', badFooter.size() - 2) + 1, 3, "C-1");
    std::string leapRight = SystemZoneBytes("right/UTC");
    const std::string broken[] = {
        "",         "TZif",    oslo.substr(0, 44), oslo.substr(0, oslo.size() / 2),
        wrongMagic, hugeCount, noFooter,           badFooter,
    };
    for (const std::string &bytes : broken)
        EXPECT_FALSE(tzif::Zone::Read(bytes)) << bytes.size();
    if (!leapRight.empty()) {
        EXPECT_FALSE(tzif::Zone::Read(leapRight)) << "leap seconds";
    }
}
