#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/constants.h"
#include "core/prediction.h"

namespace {

using constants::kPi;

constexpr double kR = 6378137.0; // the site on the equator at longitude 0, height 0
constexpr double kRange = 2.0e7; // distance of every test satellite from the site [m]

// A satellite whose position is a function of time, noting every time it is asked for.
class ScriptedOrbit final : public SatelliteOrbit {
public:
    explicit ScriptedOrbit(std::function<SpaceVector(double)> where) : m_where(std::move(where)) {}
    SpaceVector PositionAt(double t) override {
        m_asked.push_back(t);
        return m_where(t);
    }
    std::vector<double> m_asked;

private:
    std::function<SpaceVector(double)> m_where;
};

// The Earth-fixed point kRange from the site in the direction (azimuth, elevation) [rad].
// At latitude 0, longitude 0, up is +x, east +y and north +z.
SpaceVector Toward(double azimuth, double elevation) {
    return SpaceVector(kR + kRange * std::sin(elevation),
                       kRange * std::cos(elevation) * std::sin(azimuth),
                       kRange * std::cos(elevation) * std::cos(azimuth));
}

} // namespace

TEST(Prediction, AHandWorkedSkyStepByStep) {
    const double el30 = 30 * kPi / 180;
    // The zenith and three at 30 degrees, 120 degrees apart (GDOP 3.0732, a published
    // reference geometry); one on the horizon; the last one sets after the first step.
    ScriptedOrbit zenith([](double) { return SpaceVector(kR + kRange, 0, 0); });
    ScriptedOrbit north([=](double) { return Toward(0.0, el30); });
    ScriptedOrbit east([=](double) { return Toward(2 * kPi / 3, el30); });
    ScriptedOrbit west([=](double) { return Toward(-2 * kPi / 3, el30); });
    ScriptedOrbit horizon([](double) { return SpaceVector(kR, 0, kRange); }); // due north
    ScriptedOrbit setting([](double t) { return Toward(kPi / 2, t < 500 ? 0.5 : -0.5); });
    const ForecastSatellite satellites[] = {
        {{GnssSystem::Gps, 1}, &zenith},  {{GnssSystem::Gps, 2}, &north},
        {{GnssSystem::Gps, 3}, &east},    {{GnssSystem::Gps, 3}, &west}, // same id twice
        {{GnssSystem::Gps, 9}, &horizon}, {{GnssSystem::Glonass, 1}, &setting},
    };
    const ObservationSite site{{0.0, 0.0, 0.0}, 0.0, {}}; // the horizon itself does not count
    const std::int32_t times[] = {100, 700};

    const PredictionResult r = RunPrediction(satellites, site, times);

    ASSERT_EQ(r.m_epochs.size(), 2u);
    EXPECT_EQ(r.m_epochs[0].m_time, 100);
    EXPECT_EQ(r.m_epochs[0].m_visible, 5);
    EXPECT_TRUE(std::isfinite(r.m_epochs[0].m_gdop));
    EXPECT_EQ(r.m_epochs[1].m_time, 700);
    EXPECT_EQ(r.m_epochs[1].m_visible, 4);
    EXPECT_NEAR(r.m_epochs[1].m_gdop, 3.0732, 5e-5);
    // G01, G02, G03 (twice) and R01 were above at one step: four distinct ids
    EXPECT_EQ(r.m_nSatsSeen, 4);

    ASSERT_EQ(r.m_tracks.size(), 6u);
    for (const auto &track : r.m_tracks) {
        ASSERT_EQ(track.size(), 2u);
        EXPECT_EQ(track[0].m_time, 100);
        EXPECT_EQ(track[1].m_time, 700);
    }
    EXPECT_EQ(r.m_tracks[0][0].m_azimuth, 0.0);
    EXPECT_EQ(r.m_tracks[0][0].m_elevation, kPi / 2);
    EXPECT_NEAR(r.m_tracks[2][1].m_azimuth, 2 * kPi / 3, 1e-12);
    EXPECT_NEAR(r.m_tracks[2][1].m_elevation, el30, 1e-12);
    EXPECT_EQ(r.m_tracks[4][0].m_elevation, 0.0);
    EXPECT_NEAR(r.m_tracks[5][1].m_azimuth, kPi / 2, 1e-12);
    EXPECT_NEAR(r.m_tracks[5][1].m_elevation, -0.5, 1e-12);

    // every source is asked once per step, in step order
    for (const ScriptedOrbit *o : {&zenith, &north, &east, &west, &horizon, &setting})
        EXPECT_EQ(o->m_asked, (std::vector<double>{100, 700}));
}

TEST(Prediction, EmptyInputs) {
    ScriptedOrbit zenith([](double) { return SpaceVector(kR + kRange, 0, 0); });
    const ForecastSatellite one[] = {{{GnssSystem::Gps, 1}, &zenith}};
    const ObservationSite site{{0.0, 0.0, 0.0}, 10 * kPi / 180, {}};
    const std::int32_t times[] = {0, 600, 1200};

    const PredictionResult noSteps = RunPrediction(one, site, {});
    EXPECT_TRUE(noSteps.m_epochs.empty());
    ASSERT_EQ(noSteps.m_tracks.size(), 1u);
    EXPECT_TRUE(noSteps.m_tracks[0].empty());
    EXPECT_EQ(noSteps.m_nSatsSeen, 0);

    const PredictionResult noSatellites = RunPrediction({}, site, times);
    ASSERT_EQ(noSatellites.m_epochs.size(), 3u);
    for (const EpochSummary &e : noSatellites.m_epochs) {
        EXPECT_EQ(e.m_visible, 0);
        EXPECT_TRUE(std::isnan(e.m_gdop));
    }
    EXPECT_TRUE(noSatellites.m_tracks.empty());
    EXPECT_EQ(noSatellites.m_nSatsSeen, 0);
}

TEST(Prediction, AWallHidesWhatStandsBehindIt) {
    // A wall from azimuth 30 to 60 degrees, 40 degrees high, above a 10 degree cut-off.
    const double deg = kPi / 180;
    struct Sat {
        double azimuth, elevation; // [deg]
        bool seen;
    };
    const Sat sky[] = {
        {45, 35, false}, {45, 45, true}, {31, 12, false}, {59, 39.9, false}, {20, 35, true},
        {70, 35, true},  {45, 5, false}, {200, 35, true}, {-45, 15, true},
    };
    std::vector<ScriptedOrbit> orbits;
    orbits.reserve(std::size(sky));
    std::vector<ForecastSatellite> satellites;
    for (const Sat &s : sky) {
        orbits.emplace_back([=](double) { return Toward(s.azimuth * deg, s.elevation * deg); });
        satellites.push_back(
            {{GnssSystem::Gps, static_cast<std::uint16_t>(orbits.size())}, &orbits.back()});
    }
    const auto wall = HorizonMask::FromPoints({{30, 0}, {30, 40}, {60, 40}, {60, 0}});
    ASSERT_TRUE(wall);
    const std::int32_t times[] = {0};
    const PredictionResult open = RunPrediction(satellites, {{0, 0, 0}, 10 * deg, {}}, times);
    const PredictionResult walled = RunPrediction(satellites, {{0, 0, 0}, 10 * deg, *wall}, times);
    EXPECT_EQ(open.m_epochs[0].m_visible, 8);
    EXPECT_EQ(walled.m_epochs[0].m_visible, 5);
    EXPECT_EQ(walled.m_nSatsSeen, 5);
    // the DOPs are those of the five left: the same as a run without the hidden ones
    std::vector<ForecastSatellite> left;
    for (std::size_t i = 0; i < std::size(sky); ++i)
        if (sky[i].seen)
            left.push_back(satellites[i]);
    const PredictionResult five = RunPrediction(left, {{0, 0, 0}, 10 * deg, {}}, times);
    EXPECT_EQ(walled.m_epochs[0].m_gdop, five.m_epochs[0].m_gdop);
    EXPECT_EQ(walled.m_epochs[0].m_pdop, five.m_epochs[0].m_pdop);
    EXPECT_EQ(walled.m_epochs[0].m_hdop, five.m_epochs[0].m_hdop);
    // the tracks are not masked: every look angle is still there
    for (std::size_t i = 0; i < std::size(sky); ++i)
        EXPECT_NEAR(walled.m_tracks[i][0].m_elevation, sky[i].elevation * deg, 1e-9);
}

TEST(Prediction, OneClockPerSystemInView) {
    // The published four-satellite geometry (GDOP 3.0732) in GPS, plus two satellites of
    // other systems. With a clock of its own, a system's lone satellite only fixes that
    // clock: the position dilutions are the GPS four's, GDOP adds the clocks' variances.
    const double el30 = 30 * kPi / 180;
    ScriptedOrbit zenith([](double) { return SpaceVector(kR + kRange, 0, 0); });
    ScriptedOrbit north([=](double) { return Toward(0.0, el30); });
    ScriptedOrbit east([=](double) { return Toward(2 * kPi / 3, el30); });
    ScriptedOrbit west([=](double) { return Toward(-2 * kPi / 3, el30); });
    ScriptedOrbit galileo([=](double) { return Toward(1.0, 0.7); });
    ScriptedOrbit beidou([=](double) { return Toward(-2.0, 0.4); });
    const ForecastSatellite gps[] = {
        {{GnssSystem::Gps, 1}, &zenith},
        {{GnssSystem::Gps, 2}, &north},
        {{GnssSystem::Gps, 3}, &east},
        {{GnssSystem::Gps, 4}, &west},
    };
    std::vector<ForecastSatellite> mixed(std::begin(gps), std::end(gps));
    mixed.push_back({{GnssSystem::BeiDou, 21}, &beidou});
    mixed.push_back({{GnssSystem::Galileo, 7}, &galileo});
    const ObservationSite site{{0.0, 0.0, 0.0}, 0.0, {}};
    const std::int32_t times[] = {0};

    const EpochSummary alone = RunPrediction(gps, site, times).m_epochs[0];
    const EpochSummary single = RunPrediction(mixed, site, times, ClockModel::Single).m_epochs[0];
    const EpochSummary perSystem =
        RunPrediction(mixed, site, times, ClockModel::PerSystem).m_epochs[0];
    // one system in view: both models give the same values bit for bit
    EXPECT_EQ(RunPrediction(gps, site, times, ClockModel::PerSystem).m_epochs[0].m_gdop,
              alone.m_gdop);
    EXPECT_NEAR(alone.m_gdop, 3.0732, 5e-5);
    EXPECT_NEAR(perSystem.m_pdop, alone.m_pdop, 1e-12);
    EXPECT_NEAR(perSystem.m_hdop, alone.m_hdop, 1e-12);
    EXPECT_NEAR(perSystem.m_vdop, alone.m_vdop, 1e-12);
    EXPECT_GT(perSystem.m_gdop, alone.m_gdop);
    EXPECT_LT(single.m_pdop, alone.m_pdop); // six lines for four unknowns: better
    EXPECT_EQ(perSystem.m_visible, 6);
    EXPECT_EQ(perSystem.m_visibleBySystem,
              (std::array<std::uint8_t, kSystemCount>{4, 0, 1, 1, 0, 0, 0}));

    // five lines for 3 + 3 unknowns: no value with a clock per system, one with one clock
    mixed.erase(mixed.begin());
    EXPECT_TRUE(
        std::isnan(RunPrediction(mixed, site, times, ClockModel::PerSystem).m_epochs[0].m_gdop));
    EXPECT_TRUE(
        std::isfinite(RunPrediction(mixed, site, times, ClockModel::Single).m_epochs[0].m_gdop));
}

// A satellite whose source gives no finite position at a step takes no part in it: its track
// point there is absent (at the nadir, so no chart draws it), it counts for nothing and
// enters no DOP; at the other steps it is as any other. Seen by nobody, it is not counted.
TEST(Prediction, AStepWithoutAFinitePositionGoesWithoutTheSatellite) {
    const double nan = std::nan(""), inf = INFINITY;
    const std::vector<std::int32_t> times = {0, 600, 1200, 1800};
    // per step the fifth satellite's position: a number, NaN, infinite, one NaN component
    const SpaceVector fifth[] = {Toward(0.5, 1.2), SpaceVector(nan, nan, nan),
                                 SpaceVector(inf, 0, 0), SpaceVector(kR, nan, 1.0e7)};
    std::vector<ScriptedOrbit> orbits;
    for (double az : {0.0, 2.1, 4.2})
        orbits.emplace_back([az](double) { return Toward(az, 0.5); });
    orbits.emplace_back([](double) { return Toward(0.0, kPi / 2); });
    orbits.emplace_back([&](double t) { return fifth[static_cast<int>(t) / 600]; });
    orbits.emplace_back([&](double) { return SpaceVector(nan, nan, nan); }); // never any
    std::vector<ForecastSatellite> sats;
    for (std::size_t i = 0; i < orbits.size(); ++i)
        sats.push_back({SatId{GnssSystem::Gps, static_cast<std::uint16_t>(i + 1)}, &orbits[i]});
    const ObservationSite site{{0.0, 0.0, 0.0}, 0.0, {}};
    const PredictionResult r = RunPrediction(sats, site, times, ClockModel::Single, true);
    const unsigned visible[] = {5, 4, 4, 4};
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.m_epochs[k].m_visible, visible[k]);
        EXPECT_TRUE(std::isfinite(r.m_epochs[k].m_gdop));
        const SkyPoint &p = r.m_tracks[4][k];
        EXPECT_EQ(p.m_bAbsent, k > 0);
        EXPECT_EQ(p.m_time, times[k]);
        if (k > 0) {
            EXPECT_EQ(p.m_elevation, -kPi / 2);
            EXPECT_EQ(p.m_azimuth, 0.0);
        }
        EXPECT_TRUE(r.m_tracks[5][k].m_bAbsent);
        EXPECT_FALSE(r.m_tracks[0][k].m_bAbsent);
    }
    EXPECT_EQ(r.m_nSatsSeen, 5);
}
