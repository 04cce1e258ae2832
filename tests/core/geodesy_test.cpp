#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "core/geometry/geodesy.h"
#include "core/geometry/siteframe.h"
#include "core/geometry/skypoint.h"
#include "core/orbits/almanac.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

TEST(Geodesy, FromGeodetic) {
    struct Case {
        double lat, lon, h;
        SpaceVector want;
        double tol; // [m]
    };
    const Case cases[] = {
        {0, 0, 0, {6378137.0, 0, 0}, 1e-9},
        {kPi / 2, 0, 0, {0, 0, 6356752.314245208}, 1e-6},
        {30 * kDeg, 120 * kDeg, 100, {-2764171.621, 4787685.688, 3170423.735}, 1e-3},
        {-90 * kDeg, 0, 1000, {0, 0, -6357752.314245208}, 1e-6},
    };
    for (const Case &c : cases) {
        SpaceVector v;
        v.FromGeodetic(c.lat, c.lon, c.h);
        EXPECT_NEAR(v.x, c.want.x, c.tol) << c.lat;
        EXPECT_NEAR(v.y, c.want.y, c.tol) << c.lat;
        EXPECT_NEAR(v.z, c.want.z, c.tol) << c.lat;
    }
}

TEST(Geodesy, LookAnglesFromLocal) {
    struct Case {
        SpaceVector neu;
        double azimuth, elevation;
    };
    const Case cases[] = {
        {{0, 1, 0}, kPi / 2, 0},
        {{-1, 0, 0}, kPi, 0},
        {{0, -1, 0}, -kPi / 2, 0},
        {{-1, -1, 0}, -3 * kPi / 4, 0},
        {{1, 0, 1}, 0, kPi / 4},
        {{-1, 1, 0}, 3 * kPi / 4, 0},
        {{1, -1, -std::sqrt(2.0)}, -kPi / 4, -kPi / 4}, // below the horizon
        {{0, 0, 5}, 0, kPi / 2},                        // overhead
        {{0, 0, 0}, 0, 0},
    };
    for (const Case &c : cases) {
        LookAngles l;
        l.FromLocal(c.neu);
        EXPECT_NEAR(l.m_azimuth, c.azimuth, 1e-15) << c.neu.x << "," << c.neu.y << "," << c.neu.z;
        EXPECT_NEAR(l.m_elevation, c.elevation, 1e-15)
            << c.neu.x << "," << c.neu.y << "," << c.neu.z;
    }
    SkyPoint p(LookAngles(), 1234);
    p.FromLocal(SpaceVector(0, 1, 0));
    EXPECT_EQ(p.m_time, 1234);
    EXPECT_NEAR(p.m_azimuth, kPi / 2, 1e-15);
}

TEST(Geodesy, NorthEastUp) {
    const GeodeticPoint sites[] = {{0, 0, 0},
                                   {30 * kDeg, 120 * kDeg, 100},
                                   {-33.9 * kDeg, -70.6 * kDeg, 520},
                                   {89.9 * kDeg, 179 * kDeg, 0}};
    for (const GeodeticPoint &site : sites) {
        const SiteFrame frame(site);
        SpaceVector p;
        p.FromGeodetic(site.latitude, site.longitude, site.height);
        EXPECT_EQ(frame.Position().x, p.x);
        EXPECT_EQ(frame.Position().y, p.y);
        EXPECT_EQ(frame.Position().z, p.z);
        // straight up from the site along the ellipsoid normal
        SpaceVector above;
        above.FromGeodetic(site.latitude, site.longitude, site.height + 1000);
        const SpaceVector up = frame.ToLocal(above - p);
        EXPECT_NEAR(up.x, 0, 1e-6);
        EXPECT_NEAR(up.y, 0, 1e-6);
        EXPECT_NEAR(up.z, 1000, 1e-6);
        // both forms give the same bits, so the prediction may use either
        const SpaceVector d(12345678.9, -2345678.1, 20200000.5);
        const SpaceVector a = frame.ToLocal(d);
        const SpaceVector b = ToNorthEastUp(d, site.latitude, site.longitude);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.x), std::bit_cast<std::uint64_t>(b.x));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.y), std::bit_cast<std::uint64_t>(b.y));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.z), std::bit_cast<std::uint64_t>(b.z));
    }
    // At 0, 0: north is +z, east is +y, up is +x.
    const SpaceVector neu = ToNorthEastUp(SpaceVector(3, 2, 1), 0, 0);
    EXPECT_NEAR(neu.x, 1, 1e-15);
    EXPECT_NEAR(neu.y, 2, 1e-15);
    EXPECT_NEAR(neu.z, 3, 1e-15);
}

TEST(Geodesy, UnitLineOfSight) {
    const SpaceVector u =
        CAlmanac::UnitLineOfSight(SpaceVector(20200000, 0, 0), SpaceVector(6378137, 0, 0));
    EXPECT_EQ(u.x, 1.0);
    EXPECT_EQ(u.y, 0.0);
    EXPECT_EQ(u.z, 0.0);
    const SpaceVector v = CAlmanac::UnitLineOfSight(SpaceVector(1, 2, 3), SpaceVector(4, 6, 3));
    EXPECT_NEAR(v.x, -0.6, 1e-15);
    EXPECT_NEAR(v.y, -0.8, 1e-15);
    EXPECT_NEAR(v.Length(), 1.0, 1e-15);
}

} // namespace
