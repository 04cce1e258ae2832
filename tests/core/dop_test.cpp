#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/dop.h"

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

TEST(Dop, EpochSummaryStartsEmpty) {
    const EpochSummary e;
    EXPECT_EQ(e.m_time, 0);
    EXPECT_EQ(e.m_visible, 0);
    EXPECT_TRUE(std::isnan(e.m_gdop));
}

} // namespace
