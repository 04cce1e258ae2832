#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/geometry/dop.h"
#include "core/geometry/geodeticpoint.h"

namespace {

constexpr double kPi = 3.141592653589793;

SpaceVector FromAngles(double azimuth, double elevation) {
    return SpaceVector(std::cos(elevation) * std::cos(azimuth),
                       std::cos(elevation) * std::sin(azimuth), std::sin(elevation));
}

std::vector<SpaceVector> ZenithAndThree(double elevation) {
    return {SpaceVector(0, 0, 1), FromAngles(0, elevation), FromAngles(2 * kPi / 3, elevation),
            FromAngles(-2 * kPi / 3, elevation)};
}

TEST(Dop, ReferenceGeometries) {
    const std::vector<SpaceVector> horizon = {
        {0, 0, 1}, {1, 0, 0}, {-0.5, 0.8660254, 0}, {-0.5, -0.8660254, 0}};
    EXPECT_NEAR(ComputeDop(horizon), std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(ComputeDop(ZenithAndThree(30 * kPi / 180)), 3.0732, 5e-5);
}

TEST(Dop, SameUnderRotationAndOrder) {
    std::vector<SpaceVector> lines = ZenithAndThree(25 * kPi / 180);
    lines.push_back(FromAngles(1.0, 0.4));
    lines.push_back(FromAngles(-2.5, 1.1));
    const double gdop = ComputeDop(lines);
    ASSERT_TRUE(std::isfinite(gdop));
    // rotation about z, then about x
    const double a = 0.7, b = -1.2;
    std::vector<SpaceVector> rotated;
    for (const SpaceVector &u : lines) {
        const SpaceVector r(std::cos(a) * u.x - std::sin(a) * u.y,
                            std::sin(a) * u.x + std::cos(a) * u.y, u.z);
        rotated.emplace_back(r.x, std::cos(b) * r.y - std::sin(b) * r.z,
                             std::sin(b) * r.y + std::cos(b) * r.z);
    }
    EXPECT_NEAR(ComputeDop(rotated), gdop, 1e-12);
    std::vector<SpaceVector> reversed(lines.rbegin(), lines.rend());
    EXPECT_NEAR(ComputeDop(reversed), gdop, 1e-12);
}

TEST(Dop, NoValueWithoutAUsableGeometry) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double r = std::sqrt(0.5);
    struct Case {
        const char *what;
        std::vector<SpaceVector> lines;
    };
    const Case cases[] = {
        {"none", {}},
        {"three", {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"four in the horizontal plane", {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}},
        {"four in a tilted plane through the site",
         {{r, 0, r}, {-r, 0, -r}, {0, 1, 0}, {0.5, std::sqrt(0.5), 0.5}}},
        {"four the same", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"two pairs", {{0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}},
        {"a NaN", {{0, 0, 1}, {1, 0, 0}, {-0.5, 0.8660254, 0}, {nan, 0, 0}}},
        {"an infinity",
         {{0, 0, 1},
          {1, 0, 0},
          {-0.5, 0.8660254, 0},
          {0, std::numeric_limits<double>::infinity(), 0}}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(std::isnan(ComputeDop(c.lines))) << c.what;
}

// Earth-fixed unit vector of a direction given at the site (azimuth, elevation [rad]).
SpaceVector AtSite(const GeodeticPoint &site, double azimuth, double elevation) {
    const double n = std::cos(elevation) * std::cos(azimuth);
    const double e = std::cos(elevation) * std::sin(azimuth);
    const double u = std::sin(elevation);
    const double sl = std::sin(site.latitude), cl = std::cos(site.latitude);
    const double so = std::sin(site.longitude), co = std::cos(site.longitude);
    return SpaceVector(-sl * co * n - so * e + cl * co * u, -sl * so * n + co * e + cl * so * u,
                       cl * n + sl * u);
}

TEST(Dop, EveryKindOfAHandWorkedGeometry) {
    // Zenith and three on the horizon 120 degrees apart: in east-north-up the normal matrix
    // is diag(1.5, 1.5) beside [[1, 1], [1, 4]] (up and clock), so the east and north
    // variances are 2/3, up 4/3, clock 1/3. The same at any site.
    const GeodeticPoint sites[] = {{0.0, 0.0, 0.0}, {0.6965, 2.0313, 50.0}, {-1.2, -0.3, 0.0}};
    for (const GeodeticPoint &site : sites) {
        const std::vector<SpaceVector> lines = {AtSite(site, 0, kPi / 2), AtSite(site, 0.3, 0),
                                                AtSite(site, 0.3 + 2 * kPi / 3, 0),
                                                AtSite(site, 0.3 - 2 * kPi / 3, 0)};
        const DopValues d = ComputeDops(lines, SiteFrame(site));
        EXPECT_NEAR(d.m_gdop, std::sqrt(3.0), 1e-12);
        EXPECT_NEAR(d.m_pdop, std::sqrt(8.0 / 3.0), 1e-12);
        EXPECT_NEAR(d.m_hdop, std::sqrt(4.0 / 3.0), 1e-12);
        EXPECT_NEAR(d.m_vdop, std::sqrt(4.0 / 3.0), 1e-12);
        EXPECT_NEAR(d.m_tdop, std::sqrt(1.0 / 3.0), 1e-12);
        EXPECT_EQ(d.m_gdop, ComputeDop(lines)); // bit for bit
    }
}

TEST(Dop, EachClockTakesItsOwnColumn) {
    const GeodeticPoint site{0.6965, 2.0313, 50.0};
    std::vector<SpaceVector> lines = {AtSite(site, 0, kPi / 2), AtSite(site, 0, 0),
                                      AtSite(site, 2 * kPi / 3, 0), AtSite(site, -2 * kPi / 3, 0)};
    const DopValues one = ComputeDops(lines, SiteFrame(site));
    // A fifth satellite alone on a second clock (another system) fixes only that clock: the
    // position is as before, and that clock's variance is 1 + u^T Q u = 1 + 2/3 cos^2 30 +
    // 4/3 sin^2 30 = 11/6 at 45 degrees azimuth, 30 elevation.
    lines.push_back(AtSite(site, kPi / 4, kPi / 6));
    const std::vector<std::uint8_t> clocks = {0, 0, 0, 0, 1};
    const DopValues two = ComputeDops(lines, SiteFrame(site), clocks);
    EXPECT_NEAR(two.m_pdop, one.m_pdop, 1e-12);
    EXPECT_NEAR(two.m_hdop, one.m_hdop, 1e-12);
    EXPECT_NEAR(two.m_vdop, one.m_vdop, 1e-12);
    EXPECT_NEAR(two.m_tdop, std::sqrt(1.0 / 3.0 + 11.0 / 6.0), 1e-12);
    EXPECT_NEAR(two.m_gdop * two.m_gdop, two.m_pdop * two.m_pdop + two.m_tdop * two.m_tdop, 1e-12);

    struct Case {
        const char *what;
        std::vector<std::uint8_t> clocks;
        std::size_t lines;
    };
    const Case none[] = {
        {"a clock without any line", {1, 1, 1, 1, 1}, 5},
        {"four lines for two clocks", {0, 0, 0, 1}, 4},
        {"a tag for every line", {0, 0, 0}, 5},
        {"a clock beyond the last", {0, 0, 0, 0, kMaxClocks}, 5},
    };
    for (const Case &c : none) {
        const DopValues d = ComputeDops(std::span(lines).first(c.lines), SiteFrame(site), c.clocks);
        EXPECT_TRUE(std::isnan(d.m_gdop) && std::isnan(d.m_pdop) && std::isnan(d.m_hdop) &&
                    std::isnan(d.m_vdop) && std::isnan(d.m_tdop))
            << c.what;
    }
}

TEST(Dop, KindNames) {
    for (DopKind k : {DopKind::Gdop, DopKind::Pdop, DopKind::Hdop, DopKind::Vdop, DopKind::Tdop})
        EXPECT_EQ(ParseDopKind(DopKindName(k)), k);
    EXPECT_EQ(ParseDopKind("pdop"), DopKind::Pdop);
    EXPECT_EQ(ParseDopKind("PDO"), std::nullopt);
    EXPECT_EQ(ParseDopKind("PDOPS"), std::nullopt);
    EXPECT_EQ(ParseDopKind(""), std::nullopt);
}

TEST(Dop, EpochSummaryStartsEmpty) {
    const EpochSummary e;
    EXPECT_EQ(e.m_time, 0);
    EXPECT_EQ(e.m_visible, 0);
    for (DopKind k : {DopKind::Gdop, DopKind::Pdop, DopKind::Hdop, DopKind::Vdop, DopKind::Tdop})
        EXPECT_TRUE(std::isnan(e.Dop(k)));
}

} // namespace
