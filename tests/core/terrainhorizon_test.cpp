// The terrain horizon on synthetic models whose angles are worked by hand, with the
// Earth's curvature (the drop d^2/2R below the tangent plane) and refraction (the drop
// times 1 - k), and on a real coast: the sea horizon from Vinga island.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/constants.h"
#include "core/geometry/terrainhorizon.h"

namespace {

using constants::kDegPerRad;
using constants::kRadPerDeg;

constexpr double kSiteLat = 46.0 * kRadPerDeg;
constexpr double kSiteLon = 10.0 * kRadPerDeg;
constexpr double kR = 6371000.0; // the sphere the hand-worked figures use [m]

// Metres north and east of the site, near enough for a model described by a formula: the
// WGS-84 meridian radius M and prime-vertical radius N at the site's latitude.
struct Local {
    double north, east;
};
Local LocalOf(double lat, double lon) {
    const double a = 6378137.0, e2 = 0.00669437999014, s = std::sin(kSiteLat);
    const double w2 = 1.0 - e2 * s * s;
    const double n = a / std::sqrt(w2), m = a * (1.0 - e2) / (w2 * std::sqrt(w2));
    return {(lat - kSiteLat) * m, (lon - kSiteLon) * n * std::cos(kSiteLat)};
}

// Ground given by a formula of the local position, everywhere known.
class FormulaModel final : public TerrainModel {
public:
    FormulaModel(std::function<Sample(Local)> ground, double spacing)
        : m_ground(std::move(ground)), m_spacing(spacing) {}
    Sample At(double lat, double lon) const override { return m_ground(LocalOf(lat, lon)); }
    double PostSpacing(double) const override { return m_spacing; }

private:
    std::function<Sample(Local)> m_ground;
    double m_spacing;
};

TerrainModel::Sample Ground(double h) {
    return {TerrainModel::Cover::Height, h};
}

// Posts on a square grid of `post` metres round the site, interpolated bilinearly as an
// elevation model is; a post of NaN is a void, and a point with a void among its four
// posts has no height.
class GridModel final : public TerrainModel {
public:
    GridModel(double post, int half, std::function<double(int row, int col)> height)
        : m_post(post), m_half(half), m_height(std::move(height)) {}
    Sample At(double lat, double lon) const override {
        const Local p = LocalOf(lat, lon);
        const double r = p.north / m_post, c = p.east / m_post;
        if (std::abs(r) > m_half || std::abs(c) > m_half)
            return {};
        const int r0 = static_cast<int>(std::floor(r)), c0 = static_cast<int>(std::floor(c));
        const double fr = r - r0, fc = c - c0;
        const double h00 = m_height(r0, c0), h01 = m_height(r0, c0 + 1);
        const double h10 = m_height(r0 + 1, c0), h11 = m_height(r0 + 1, c0 + 1);
        if (std::isnan(h00 + h01 + h10 + h11))
            return {Cover::Void, 0.0};
        return Ground((h00 * (1 - fc) + h01 * fc) * (1 - fr) + (h10 * (1 - fc) + h11 * fc) * fr);
    }
    double PostSpacing(double) const override { return m_post; }

private:
    double m_post;
    int m_half;
    std::function<double(int, int)> m_height;
};

TerrainHorizonSettings Settings(double k, double reach = 30000.0) {
    TerrainHorizonSettings s;
    s.refraction = k;
    s.maxDistance = reach;
    return s;
}

TEST(TerrainHorizon, HandWorkedWallsValleysAndTheSea) {
    // A wall 1 000 m high, 10 km north of the antenna at its foot: flat, atan(0.1) =
    // 5.7106 deg; the Earth's curvature lowers it by d^2/2R = 7.85 m, to 5.6661 deg;
    // refraction of 0.13 gives back 13 % of that drop, 5.6719 deg.
    const FormulaModel wall([](Local p) { return Ground(p.north >= 10000.0 ? 1000.0 : 0.0); },
                            10.0);
    // A V-shaped valley along the meridian, its sides rising 1 in 5: across it the
    // antenna 1.5 m above the floor sees the side at s - h/d - d/2R, largest where
    // d = sqrt(2Rh): atan(0.2 - 2 sqrt(h/2R)) = 11.2721 deg; along the floor, the dip of
    // the horizon of a plane, -sqrt(2h/R) = -0.0393 deg.
    const FormulaModel valley([](Local p) { return Ground(0.2 * std::abs(p.east)); }, 10.0);
    const FormulaModel sea([](Local) { return Ground(0.0); }, 50.0);
    struct Case {
        const char *what;
        const TerrainModel &model;
        double antenna, k, azimuth, expected, tolerance;
    } cases[] = {
        {"wall, curvature", wall, 0.0, 0.0, 0.0, 5.66607, 0.003},
        {"wall, curvature and refraction", wall, 0.0, 0.13, 0.0, 5.67186, 0.003},
        {"no wall to the south: the plane's dip from 0 m", wall, 0.0, 0.0, 180.0, 0.0, 0.001},
        // (the hand formula leaves out the side's own height against R, 874 m: 0.0016 deg)
        {"valley side", valley, 1.5, 0.0, 90.0, 11.27212, 0.002},
        {"other valley side", valley, 1.5, 0.0, 270.0, 11.27212, 0.002},
        {"valley floor", valley, 1.5, 0.0, 0.0, -0.03932, 0.0005},
        // Vinga island, 17.5 m above the Kattegat, no refraction: -0.134 deg (the figure
        // the elevation tiles' notes give for the suggested site).
        {"sea horizon", sea, 17.5, 0.0, 45.0, -0.134, 0.0006},
    };
    for (const Case &c : cases) {
        const TerrainHorizon h =
            ComputeTerrainHorizon(c.model, kSiteLat, kSiteLon, c.antenna, Settings(c.k));
        EXPECT_NEAR(h.ElevationAtDegrees(c.azimuth), c.expected, c.tolerance) << c.what;
        EXPECT_FALSE(h.cutShort[0]) << c.what;
    }
    // The wall's foot, 10 km off, sets the northern horizon; the southern is the ground's
    // nearest sample.
    const TerrainHorizon h = ComputeTerrainHorizon(wall, kSiteLat, kSiteLon, 0.0, Settings(0.0));
    EXPECT_NEAR(h.distance[0], 10000.0, 20.0);
    EXPECT_LT(h.distance[180], 10.0);
}

TEST(TerrainHorizon, ARidgeOnePostWideIsNotSteppedOver) {
    // 30 m posts; one row of posts 10 km north stands 500 m high, the rest is flat.
    const GridModel ridge(30.0, 1100, [](int row, int) { return row == 333 ? 500.0 : 0.0; });
    const TerrainHorizon h = ComputeTerrainHorizon(ridge, kSiteLat, kSiteLon, 0.0, Settings(0.0));
    // Sampled at most 15 m apart, some sample lies within a quarter post of the crest, at
    // least 375 m up: above atan(375/10000) - the drop, 2.07 deg.
    EXPECT_GT(h.ElevationAtDegrees(0.0), 2.07);
    EXPECT_LT(h.ElevationAtDegrees(0.0), std::atan(500.0 / 9990.0) * kDegPerRad);
    EXPECT_LT(h.ElevationAtDegrees(180.0), 0.0);
}

TEST(TerrainHorizon, VoidsAreSkippedAndTheModelsEdgeCutsRaysShort) {
    // 100 m posts over 10 km each way from the site; a wall 1 000 m high 5 km north, with a
    // void in front of it and a void where the south wall would be.
    const GridModel model(100.0, 100, [](int row, int) {
        if (row >= 45 && row < 50)
            return std::nan("");
        if (row >= 50 && row <= 60)
            return 1000.0;
        if (row <= -30)
            return std::nan("");
        return 0.0;
    });
    const TerrainHorizon h = ComputeTerrainHorizon(model, kSiteLat, kSiteLon, 0.0, Settings(0.0));
    // The wall is seen through the void before it, never a void read as a height.
    EXPECT_NEAR(h.ElevationAtDegrees(0.0),
                std::atan((1000.0 - 25e6 / (2 * kR)) / 5000.0) * kDegPerRad, 0.2);
    // South, the void beyond 3 km hides nothing: the flat ground's dip from 0 m.
    EXPECT_NEAR(h.ElevationAtDegrees(180.0), 0.0, 0.01);
    // Every ray ends at the model's edge, about 10 km out (near 14 km along the diagonals),
    // short of the 30 km asked: each is named, and how far it got.
    EXPECT_EQ(h.CutShortAzimuths().size(), 360u);
    EXPECT_NEAR(h.reach[90], 10000.0, 20.0);
    EXPECT_GT(h.reach[45], 13900.0);
    EXPECT_LT(h.reach[45], 10000.0 * std::sqrt(2.0) + 30.0);
    // Within reach, no ray is cut short.
    const TerrainHorizon near =
        ComputeTerrainHorizon(model, kSiteLat, kSiteLon, 0.0, Settings(0.0, 9000.0));
    EXPECT_TRUE(near.CutShortAzimuths().empty());
}

TEST(TerrainHorizon, GroundNowhereSeenHidesNothing) {
    const FormulaModel voids(
        [](Local) {
            return TerrainModel::Sample{TerrainModel::Cover::Void, 0.0};
        },
        30.0);
    const TerrainHorizon h =
        ComputeTerrainHorizon(voids, kSiteLat, kSiteLon, 0.0, Settings(0.13, 2000.0));
    for (double e : h.elevation)
        EXPECT_EQ(e, -90.0);
    EXPECT_TRUE(h.CutShortAzimuths().empty());
}

TEST(TerrainHorizon, SettingsOutsideTheirRangesAreRefused) {
    using Fault = TerrainHorizonSettings::Fault;
    struct Case {
        double distance, k, step;
        std::optional<Fault> fault;
    } cases[] = {
        {30000.0, 0.13, 1.0, std::nullopt},
        {100000.0, 0.0, 0.25, std::nullopt},
        {0.0, 0.13, 1.0, Fault::MaxDistance},
        {100001.0, 0.13, 1.0, Fault::MaxDistance},
        {std::nan(""), 0.13, 1.0, Fault::MaxDistance},
        {30000.0, -0.1, 1.0, Fault::Refraction},
        {30000.0, 1.0, 1.0, Fault::Refraction},
        {30000.0, 0.13, 2.0, Fault::AzimuthStep},
        {30000.0, 0.13, 0.7, Fault::AzimuthStep}, // 360 / 0.7 is no whole number of rays
        {30000.0, 0.13, 0.001, Fault::AzimuthStep},
    };
    for (const Case &c : cases) {
        TerrainHorizonSettings s;
        s.maxDistance = c.distance;
        s.refraction = c.k;
        s.azimuthStep = c.step;
        EXPECT_EQ(s.Check(), c.fault) << c.distance << " " << c.k << " " << c.step;
    }
}

TEST(TerrainHorizon, RaysAtTheChosenStepAndInterpolatedBetween) {
    const FormulaModel east([](Local p) { return Ground(p.east > 1000.0 ? 100.0 : 0.0); }, 20.0);
    TerrainHorizonSettings s = Settings(0.0, 5000.0);
    s.azimuthStep = 0.25;
    const TerrainHorizon h = ComputeTerrainHorizon(east, kSiteLat, kSiteLon, 0.0, s);
    ASSERT_EQ(h.elevation.size(), 1440u);
    // due east: the step at 1 km, seen from 1 to 1.01 km (samples 10 m apart)
    EXPECT_NEAR(h.elevation[360], std::atan(100.0 / 1005.0) * kDegPerRad, 0.04);
    EXPECT_DOUBLE_EQ(h.ElevationAtDegrees(90.125), (h.elevation[360] + h.elevation[361]) / 2);
    EXPECT_DOUBLE_EQ(h.ElevationAtDegrees(-270.0), h.elevation[360]);
}

} // namespace
