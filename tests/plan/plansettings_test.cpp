#include "plan/plansettings.h"

#include "core/constants.h"
#include "plan/angle.h"
#include "tests/support/tzscope.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono;
using namespace plansettings;

namespace {

constexpr double kArcSecond = constants::kPi / 648000.0; // [rad]

sys_seconds Utc(const char *text) {
    const auto t = civiltime::ParseUtc(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(sys_seconds{});
}

std::string Shown(const civiltime::CivilTime &c) {
    return civiltime::FormatDateTime(sys_seconds{*civiltime::FromCivil(c)});
}

civiltime::CivilTime Reading(const char *text) {
    return civiltime::ToCivil(Utc(text).time_since_epoch());
}

Plan WindowPlan(const char *start, const char *end) {
    Plan v;
    v.m_site = {0.4, 2.1, 50.0};
    v.m_nElevMask = 15;
    v.m_timeStart = Utc(start);
    v.m_timeEnd = Utc(end);
    return v;
}

} // namespace

TEST(PlanSettings, WindowRules) {
    const struct {
        const char *start;
        const char *end;
        const char *message; // nullptr: accepted
        PlanField field = PlanField::Start;
        bool longWindow = false; // the advanced choice of up to fourteen days
    } cases[] = {
        {"2025-06-01 00:00:00", "2025-06-01 00:00:00", nullptr},
        {"2025-06-01 00:00:00", "2025-06-03 00:00:00", nullptr},          // 172800 s
        {"2025-06-01 00:00:00", "2025-06-03 00:00:01", kSpanTooLongText}, // 172801 s
        {"2025-06-01 00:00:00", "2025-06-15 00:00:00", nullptr, PlanField::Start, true},
        {"2025-06-01 00:00:00", "2025-06-15 00:00:01", kLongSpanTooLongText, PlanField::Start,
         true},
        {"2025-06-01 00:00:00", "2025-05-31 23:59:59", kStartAfterEndText, PlanField::Start, true},
        {"2025-06-01 00:00:00", "2025-05-31 23:59:59", kStartAfterEndText},
        {"2025-06-10 00:00:00", "2025-06-01 00:00:00", kStartAfterEndText},
        // the GPS seconds of a step: 0 .. 2^31 - 1, 18 leap seconds ahead of UTC by then
        {"1980-01-06 00:00:00", "1980-01-06 01:00:00", nullptr},
        {"1980-01-05 23:59:59", "1980-01-06 01:00:00", kWindowRangeText},
        {"2048-01-23 03:13:49", "2048-01-24 03:13:49", nullptr},
        {"2048-01-23 03:13:49", "2048-01-24 03:13:50", kWindowRangeText, PlanField::End},
        {"2049-01-01 00:00:00", "2049-01-01 00:30:00", kWindowRangeText},
    };
    for (const auto &c : cases) {
        PlanFields f = FillFromDocumentValues(WindowPlan(c.start, c.end), false);
        f.m_bLongWindow = c.longWindow;
        const PlanCheck check = Validate(f);
        EXPECT_EQ(check.Accepted(), c.message == nullptr) << c.start << " " << c.end;
        EXPECT_EQ(check.m_strMessage, c.message ? c.message : "") << c.start << " " << c.end;
        if (check.Accepted()) {
            EXPECT_EQ(check.m_values->m_timeStart, Utc(c.start));
            EXPECT_EQ(check.m_values->m_timeEnd, Utc(c.end));
        } else {
            EXPECT_EQ(check.m_field, c.field) << c.start << " " << c.end;
        }
    }
    EXPECT_STREQ(kErrorTitle, "错误");
}

TEST(PlanSettings, LocalTimeToggleAtUtcPlus8) {
    TzScope tz(kShanghai);
    PlanFields f =
        FillFromDocumentValues(WindowPlan("2025-06-01 02:00:00", "2025-06-01 03:00:00"), true);
    EXPECT_EQ(Shown(f.m_start), "2025-06-01 10:00:00");
    EXPECT_EQ(Shown(f.m_end), "2025-06-01 11:00:00");
    ToggleLocalTime(f, false);
    EXPECT_FALSE(f.m_bLocalTime);
    EXPECT_EQ(Shown(f.m_start), "2025-06-01 02:00:00");
    EXPECT_EQ(Shown(f.m_end), "2025-06-01 03:00:00");
    const PlanCheck utc = Validate(f);
    ASSERT_TRUE(utc.Accepted());
    EXPECT_EQ(utc.m_values->m_timeStart, Utc("2025-06-01 02:00:00"));
    EXPECT_EQ(utc.m_values->m_timeEnd, Utc("2025-06-01 03:00:00"));
    EXPECT_FALSE(utc.m_values->m_bLocalTime); // the charts then read in UTC
    ToggleLocalTime(f, true);
    ToggleLocalTime(f, true); // already local: unchanged
    EXPECT_EQ(Shown(f.m_start), "2025-06-01 10:00:00");
    const PlanCheck local = Validate(f);
    ASSERT_TRUE(local.Accepted());
    EXPECT_EQ(local.m_values->m_timeStart, Utc("2025-06-01 02:00:00"));
    EXPECT_EQ(local.m_values->m_timeEnd, Utc("2025-06-01 03:00:00"));
    EXPECT_TRUE(local.m_values->m_bLocalTime);
}

// Choosing the site's zone shows the same instants on its clock (Svalbard, CET in January
// and CEST in June, across the change of 30 March 2025) and checks the window in it: 02:30 on
// that morning never happens in Svalbard, though it does in Shanghai. In UTC the readings stay.
TEST(PlanSettings, AChosenZoneShowsAndChecksTheWindowOnItsClock) {
    TzScope tz(kShanghai);
    const auto svalbard = civiltime::TimeZone::Named("Arctic/Longyearbyen");
    ASSERT_TRUE(svalbard);
    PlanFields f =
        FillFromDocumentValues(WindowPlan("2025-01-15 02:00:00", "2025-06-01 03:00:00"), true);
    f.m_bLongWindow = false;
    EXPECT_EQ(Shown(f.m_start), "2025-01-15 10:00:00");
    ChangeZone(f, *svalbard);
    EXPECT_EQ(f.m_zone, *svalbard);
    EXPECT_EQ(Shown(f.m_start), "2025-01-15 03:00:00");
    EXPECT_EQ(Shown(f.m_end), "2025-06-01 05:00:00");
    f.m_end = f.m_start;
    f.m_end.day = 16;
    const PlanCheck check = Validate(f);
    ASSERT_TRUE(check.Accepted()) << check.m_strMessage;
    EXPECT_EQ(check.m_values->m_timeStart, Utc("2025-01-15 02:00:00"));
    EXPECT_EQ(check.m_values->m_zone, *svalbard);
    f.m_start = {2025, 3, 30, 2, 30, 0};
    f.m_end = {2025, 3, 30, 5, 0, 0};
    EXPECT_EQ(Validate(f).m_field, PlanField::Start); // skipped in Svalbard
    ChangeZone(f, civiltime::TimeZone());
    EXPECT_TRUE(Validate(f).Accepted()); // on Shanghai's clock the instant happens
    ToggleLocalTime(f, false);
    const civiltime::CivilTime utc = f.m_start;
    ChangeZone(f, *svalbard);
    EXPECT_EQ(Shown(f.m_start), Shown(utc));
}

// Each end shows with the offset in force at its own instant, and confirming unchanged
// stores exactly the instants shown, also in a repeated hour.
TEST(PlanSettings, DaylightSavingShownAndStored) {
    const struct {
        TzZone zone;
        const char *start; // UTC
        const char *end;
        const char *shownStart; // local
        const char *shownEnd;
    } cases[] = {
        {kShanghai, "2025-01-10 16:00:00", "2025-01-11 16:00:00", "2025-01-11 00:00:00",
         "2025-01-12 00:00:00"},
        {kBerlin, "2025-07-15 10:00:00", "2025-07-15 12:00:00", "2025-07-15 12:00:00",
         "2025-07-15 14:00:00"},
        {kBerlin, "2025-01-15 10:00:00", "2025-01-15 12:00:00", "2025-01-15 11:00:00",
         "2025-01-15 13:00:00"},
        {kNewYork, "2025-03-09 05:00:00", "2025-03-10 05:00:00", "2025-03-09 00:00:00",
         "2025-03-10 01:00:00"},
        {kNewYork, "2025-11-02 05:30:00", "2025-11-02 06:30:00", "2025-11-02 01:30:00",
         "2025-11-02 01:30:00"},
    };
    for (const auto &c : cases) {
        TzScope tz(c.zone);
        const PlanFields f = FillFromDocumentValues(WindowPlan(c.start, c.end), true);
        EXPECT_EQ(Shown(f.m_start), c.shownStart) << c.zone.name << " " << c.start;
        EXPECT_EQ(Shown(f.m_end), c.shownEnd) << c.zone.name << " " << c.end;
        const PlanCheck check = Validate(f);
        ASSERT_TRUE(check.Accepted()) << c.zone.name << " " << check.m_strMessage;
        EXPECT_EQ(check.m_values->m_timeStart, Utc(c.start)) << c.zone.name;
        EXPECT_EQ(check.m_values->m_timeEnd, Utc(c.end)) << c.zone.name;
    }
}

// A window typed in local time is measured between the instants it means: across a
// change of the clocks local hours and real hours differ by one.
TEST(PlanSettings, TypedLocalWindowAcrossChange) {
    const struct {
        TzZone zone;
        const char *start; // local
        const char *end;
        const char *utcStart; // nullptr: refused as too long
        std::int64_t span;    // [s] when accepted
    } cases[] = {
        {kNewYork, "2025-11-01 12:00:00", "2025-11-03 11:00:00", "2025-11-01 16:00:00", 172800},
        // two calendar days of the zone across the end of summer time: 49 hours
        {kNewYork, "2025-11-01 12:00:00", "2025-11-03 12:00:00", "2025-11-01 16:00:00", 176400},
        {kNewYork, "2025-11-01 12:00:00", "2025-11-03 12:00:01", nullptr, 0},
        {kNewYork, "2025-03-08 12:00:00", "2025-03-10 13:00:00", "2025-03-08 17:00:00", 172800},
        {kBerlin, "2025-10-25 12:00:00", "2025-10-27 11:00:00", "2025-10-25 10:00:00", 172800},
        {kBerlin, "2025-10-25 12:00:00", "2025-10-27 12:00:00", "2025-10-25 10:00:00", 176400},
        {kBerlin, "2025-03-29 12:00:00", "2025-03-31 13:00:00", "2025-03-29 11:00:00", 172800},
        {kBerlin, "2025-03-29 12:00:00", "2025-03-31 13:00:01", nullptr, 0},
    };
    for (const auto &c : cases) {
        TzScope tz(c.zone);
        PlanFields f =
            FillFromDocumentValues(WindowPlan("2025-01-01 00:00:00", "2025-01-01 00:00:00"), true);
        f.m_start = Reading(c.start);
        f.m_end = Reading(c.end);
        f.m_startOffset.reset();
        f.m_endOffset.reset();
        const PlanCheck check = Validate(f);
        ASSERT_EQ(check.Accepted(), c.utcStart != nullptr) << c.zone.name << " " << c.end;
        if (c.utcStart) {
            EXPECT_EQ(check.m_values->m_timeStart, Utc(c.utcStart));
            EXPECT_EQ(check.m_values->m_timeEnd - check.m_values->m_timeStart, seconds{c.span});
        } else {
            EXPECT_EQ(check.m_strMessage, kSpanTooLongText);
        }
    }
}

TEST(PlanSettings, ProposedSite) {
    const struct {
        GeodeticPoint site;
        const char *latitude;
        const char *longitude;
        const char *height;
    } cases[] = {
        {{0.0, 0.0, 0.0}, kProposedLatitude, kProposedLongitude, "0"},
        {{0.05, 0.03, 0.01}, kProposedLatitude, kProposedLongitude, "0"},
        {{-0.5, 0.45, 0.06}, kProposedLatitude, kProposedLongitude, "0"},
        {{0.0, 0.0, 0.1}, "  0:00:00S", "  0:00:00W", "0"},
        {{0.0, 0.0, -0.1}, "  0:00:00S", "  0:00:00W", "-0"},
        {{-0.5, -0.4, 1000.4}, " 28:38:52S", " 22:55:06W", "1000"},
    };
    for (const auto &c : cases) {
        Plan v = WindowPlan("2025-06-01 00:00:00", "2025-06-01 01:00:00");
        v.m_site = c.site;
        const PlanFields f = FillFromDocumentValues(v, false);
        EXPECT_EQ(f.m_strLatitude, c.latitude);
        EXPECT_EQ(f.m_strLongitude, c.longitude);
        EXPECT_EQ(f.m_strHeight, c.height);
        EXPECT_EQ(f.m_strElevMask, "15");
    }
    Plan unset = WindowPlan("2025-06-01 00:00:00", "2025-06-01 01:00:00");
    unset.m_site = {};
    const PlanCheck check = Validate(FillFromDocumentValues(unset, false));
    ASSERT_TRUE(check.Accepted());
    EXPECT_EQ(check.m_values->m_site.latitude, 0.40142572795869574);
    EXPECT_EQ(check.m_values->m_site.longitude, 2.159844949342983);
}

// Confirming unchanged keeps a site at whole arc seconds exactly and rounds any other to
// the nearest arc second and metre.
TEST(PlanSettings, SiteRoundTrips) {
    const auto dms = [](int d, int m, int s) {
        return (d + m / 60.0 + s / 3600.0) * constants::kPi / 180.0;
    };
    const struct {
        GeodeticPoint site;
        double heightBack;
        double tolerance; // [rad]
    } cases[] = {
        {{dms(23, 0, 0), dms(123, 45, 0), 50.0}, 50.0, 0.0},
        {{-dms(33, 51, 35), dms(151, 12, 40), 58.0}, 58.0, 0.0},
        {{dms(52, 31, 12), -dms(13, 24, 18), -12.0}, -12.0, 0.0},
        {{dms(40, 42, 46), -dms(74, 0, 21), 10.6}, 11.0, 0.0},
        {{dms(10, 59, 59), dms(179, 59, 59), 0.0}, 0.0, 0.0},
        {{0.7, -1.3, 123.456}, 123.0, 0.5 * kArcSecond},
    };
    for (const auto &c : cases) {
        Plan v = WindowPlan("2025-06-01 00:00:00", "2025-06-01 01:00:00");
        v.m_site = c.site;
        const PlanCheck check = Validate(FillFromDocumentValues(v, false));
        ASSERT_TRUE(check.Accepted()) << check.m_strMessage;
        const GeodeticPoint &back = check.m_values->m_site;
        EXPECT_NEAR(back.latitude, c.site.latitude, c.tolerance);
        EXPECT_NEAR(back.longitude, c.site.longitude, c.tolerance);
        EXPECT_EQ(back.height, c.heightBack);
        // and a second confirmation changes nothing more
        Plan again = v;
        again.m_site = back;
        const PlanCheck twice = Validate(FillFromDocumentValues(again, false));
        ASSERT_TRUE(twice.Accepted());
        EXPECT_EQ(twice.m_values->m_site.latitude, back.latitude);
        EXPECT_EQ(twice.m_values->m_site.longitude, back.longitude);
    }
}

TEST(PlanSettings, FieldRefusals) {
    const struct {
        PlanField field;
        const char *text;
        const char *message; // nullptr: accepted
    } cases[] = {
        {PlanField::Latitude, "abc", kBadLatitudeText},
        {PlanField::Latitude, "", kBadLatitudeText},
        {PlanField::Latitude, "S23:00:00", nullptr},
        {PlanField::Latitude, "-33.8678", nullptr},
        {PlanField::Latitude, "39,9075", kDecimalCommaText},
        {PlanField::Latitude, "23:00:00E", kLatitudeIsLongitudeText},
        {PlanField::Latitude, " W116.388 ", kLatitudeIsLongitudeText},
        {PlanField::Latitude, "N39:54:27x", kBadLatitudeText},
        {PlanField::Latitude, "-90.0001", kLatitudeRangeText},
        {PlanField::Latitude, "23\u00B030\u203200\u2033S", nullptr},
        {PlanField::Latitude, "90:00:00N", nullptr},
        {PlanField::Latitude, "90:00:01S", kLatitudeRangeText},
        {PlanField::Latitude, "99:00:00N", kLatitudeRangeText},
        {PlanField::Longitude, "23d30m", kBadLongitudeText},
        {PlanField::Longitude, "39:54:27N", kLongitudeIsLatitudeText},
        {PlanField::Longitude, "116,3881", kDecimalCommaText},
        {PlanField::Longitude, "180:00:00W", nullptr},
        {PlanField::Longitude, "180:00:01E", kLongitudeRangeText},
        {PlanField::Longitude, "200:00:00E", kLongitudeRangeText},
        {PlanField::Longitude, "120 30 00 W", nullptr},
        {PlanField::Longitude, "-180.5", kLongitudeRangeText},
        {PlanField::Longitude, "116.3881E", nullptr},
        {PlanField::Height, "abc", kBadHeightText},
        {PlanField::Height, "", kBadHeightText},
        {PlanField::Height, "inf", kBadHeightText},
        {PlanField::Height, "+-3", kBadHeightText},
        {PlanField::Height, "12.5m", nullptr},
        {PlanField::Height, "12.5 m", nullptr},
        {PlanField::Height, " -30", nullptr},
        {PlanField::Height, "1e3", nullptr},
        {PlanField::Height, "50,5", kBadHeightText},
        {PlanField::Height, "1_000", kBadHeightText},
        {PlanField::Height, "0x10", kBadHeightText},
        {PlanField::Height, "12.5mm", kBadHeightText},
        {PlanField::Height, "50 5", kBadHeightText},
        {PlanField::Height, "nan", kBadHeightText},
        {PlanField::Height, "m", kBadHeightText},
        // a site on the ground, from the Dead Sea shore to 100 km up; aircraft and balloons
        // are not what the program plans for
        {PlanField::Height, "-500", nullptr},
        {PlanField::Height, "100000 m", nullptr},
        {PlanField::Height, "-500.5", kHeightRangeText},
        {PlanField::Height, "100000.1", kHeightRangeText},
        {PlanField::Height, "1e308", kHeightRangeText},
        {PlanField::Height, "-7000000", kHeightRangeText},
        {PlanField::ElevMask, "91", kBadElevMaskText},
        {PlanField::ElevMask, "-1", kBadElevMaskText},
        {PlanField::ElevMask, "abc", kBadElevMaskText},
        {PlanField::ElevMask, "12.5", kBadElevMaskText},
        {PlanField::ElevMask, "", kBadElevMaskText},
        {PlanField::ElevMask, "0", nullptr},
        {PlanField::ElevMask, " 90 ", nullptr},
    };
    for (const auto &c : cases) {
        PlanFields f =
            FillFromDocumentValues(WindowPlan("2025-06-01 00:00:00", "2025-06-01 01:00:00"), false);
        switch (c.field) {
        case PlanField::Latitude:
            f.m_strLatitude = c.text;
            break;
        case PlanField::Longitude:
            f.m_strLongitude = c.text;
            break;
        case PlanField::Height:
            f.m_strHeight = c.text;
            break;
        case PlanField::ElevMask:
            f.m_strElevMask = c.text;
            break;
        default:
            break;
        }
        const PlanCheck check = Validate(f);
        EXPECT_EQ(check.Accepted(), c.message == nullptr) << c.text;
        if (c.message) {
            EXPECT_EQ(check.m_field, c.field) << c.text;
            EXPECT_EQ(check.m_strMessage, c.message) << c.text;
        }
    }
    PlanFields f =
        FillFromDocumentValues(WindowPlan("2025-06-01 00:00:00", "2025-06-01 01:00:00"), false);
    f.m_strHeight = "12.5m";
    f.m_strElevMask = " 90 ";
    f.m_strLatitude = "23\u00B030\u203200\u2033S";
    const PlanCheck check = Validate(f);
    ASSERT_TRUE(check.Accepted());
    EXPECT_EQ(check.m_values->m_site.height, 12.5);
    EXPECT_EQ(check.m_values->m_nElevMask, 90);
    EXPECT_NEAR(check.m_values->m_site.latitude, -23.5 * constants::kPi / 180.0, 1e-15);
    f.m_end = {2025, 2, 30, 0, 0, 0};
    EXPECT_EQ(Validate(f).m_field, PlanField::End);
}
