// The date forms of each language: the Chinese ones the program has always shown, the English
// ones with the month spelt, at the ends of months and years and at the edges of the fields.

#include "plan/datetext.h"

#include <gtest/gtest.h>

using texts::Language;

TEST(DateText, DateAndTimeInEachLanguage) {
    const struct {
        civiltime::CivilTime t;
        const char *chineseMinutes;
        const char *englishSeconds;
    } cases[] = {
        {{2025, 4, 16, 14, 10, 0}, "2025年04月16日 14:10", "16 Apr 2025 14:10:00"},
        {{1980, 1, 6, 0, 0, 0}, "1980年01月06日 00:00", "06 Jan 1980 00:00:00"},
        {{2024, 2, 29, 23, 59, 59}, "2024年02月29日 23:59", "29 Feb 2024 23:59:59"},
        {{2025, 3, 31, 23, 59, 30}, "2025年03月31日 23:59", "31 Mar 2025 23:59:30"},
        {{2025, 5, 1, 0, 0, 1}, "2025年05月01日 00:00", "01 May 2025 00:00:01"},
        {{2025, 6, 30, 12, 0, 0}, "2025年06月30日 12:00", "30 Jun 2025 12:00:00"},
        {{2025, 7, 4, 1, 2, 3}, "2025年07月04日 01:02", "04 Jul 2025 01:02:03"},
        {{2025, 8, 31, 8, 8, 8}, "2025年08月31日 08:08", "31 Aug 2025 08:08:08"},
        {{2025, 9, 1, 9, 9, 9}, "2025年09月01日 09:09", "01 Sep 2025 09:09:09"},
        {{2025, 10, 31, 10, 10, 10}, "2025年10月31日 10:10", "31 Oct 2025 10:10:10"},
        {{2025, 11, 30, 11, 11, 11}, "2025年11月30日 11:11", "30 Nov 2025 11:11:11"},
        {{2025, 12, 31, 23, 59, 59}, "2025年12月31日 23:59", "31 Dec 2025 23:59:59"},
        {{2026, 1, 1, 0, 0, 0}, "2026年01月01日 00:00", "01 Jan 2026 00:00:00"},
        {{1, 1, 1, 0, 0, 0}, "0001年01月01日 00:00", "01 Jan 0001 00:00:00"},
        {{9999, 12, 31, 23, 59, 59}, "9999年12月31日 23:59", "31 Dec 9999 23:59:59"},
        // a field out of range (a damaged record) is written as it is, not dropped
        {{2025, 13, 0, 24, 60, 60}, "2025年13月00日 24:60", "00 13 2025 24:60:60"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chineseMinutes);
        const std::string chineseMinutes = c.chineseMinutes;
        const std::string englishSeconds = c.englishSeconds;
        EXPECT_EQ(datetext::DateTimeMinutes(c.t, Language::Chinese), chineseMinutes);
        EXPECT_EQ(datetext::DateTimeSeconds(c.t, Language::Chinese),
                  chineseMinutes + englishSeconds.substr(englishSeconds.size() - 3));
        EXPECT_EQ(datetext::DateTimeSeconds(c.t, Language::English), englishSeconds);
        EXPECT_EQ(datetext::DateTimeMinutes(c.t, Language::English),
                  englishSeconds.substr(0, englishSeconds.size() - 3));
    }
}

TEST(DateText, DayMarksWithAndWithoutTheMonth) {
    const struct {
        int day, month;
        const char *chinese, *englishFull, *englishShort;
    } cases[] = {
        {1, 1, "1日", "1 Jan", "1"},
        {17, 4, "17日", "17 Apr", "17"},
        {29, 2, "29日", "29 Feb", "29"},
        {31, 12, "31日", "31 Dec", "31"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chinese);
        for (const bool withMonth : {true, false})
            EXPECT_EQ(datetext::DayMark(c.day, c.month, Language::Chinese, withMonth), c.chinese);
        EXPECT_EQ(datetext::DayMark(c.day, c.month, Language::English, true), c.englishFull);
        EXPECT_EQ(datetext::DayMark(c.day, c.month, Language::English, false), c.englishShort);
    }
}
