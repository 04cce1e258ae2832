#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/orbits/glonassorbit.h"

namespace {

// A GLONASS record from the numbers of a RINEX 3/4 record (km, km/s, km/s^2 as the file
// gives them), its epoch already converted to GPS seconds.
GlonassEphemeris Record(const char *sat, double tb, const double (&v)[12]) {
    GlonassEphemeris eph;
    eph.sat = *SatId::Parse(sat);
    eph.tb = tb;
    eph.x = v[0] * 1e3, eph.vx = v[1] * 1e3, eph.ax = v[2] * 1e3, eph.health = int(v[3]);
    eph.y = v[4] * 1e3, eph.vy = v[5] * 1e3, eph.ay = v[6] * 1e3;
    eph.frequencyNumber = int(v[7]);
    eph.z = v[8] * 1e3, eph.vz = v[9] * 1e3, eph.az = v[10] * 1e3, eph.age = int(v[11]);
    return eph;
}

double Gap(const SpaceVector &p, double xKm, double yKm, double zKm) {
    return (p - SpaceVector(xKm * 1e3, yKm * 1e3, zKm * 1e3)).Length();
}

TEST(GlonassOrbit, WorkedExamplesOfTheInterfaceDocuments) {
    // Initial state and integrated position of the worked examples, as quoted (with the
    // same figures) by the GLONASS test cases of INSTINCT (MPL-2.0) and the GNSS-SDR
    // utilities: the FDMA interface control document, edition 5.1 (2008), appendix A:
    // tb 06:15, result for 06:30, no luni-solar accelerations; and the CDMA interface
    // control document (2016), appendix J.2 (the simplified method, which is this model):
    // tb 11700 s, result for 12300 s.
    struct Case {
        const char *source;
        double dt;         // t - tb [s]
        double state0[12]; // x vx ax - y vy ay - z vz az - [km, km/s, km/s^2]
        double xKm, yKm, zKm;
        double tolerance; // [m]
    };
    const Case cases[] = {
        {"FDMA ICD 5.1 appendix A",
         900.0,
         {-14081.752701, -1.02576358, 0.0, 0, 18358.958252, 1.08672147, 0.0, 0, 10861.302124,
          -3.15732343, 0.0, 0},
         -14836.563872,
         19249.935476,
         7924.017196,
         1.5},
        {"CDMA ICD 2016 appendix J.2",
         600.0,
         {7003.008789, 0.7835417, 0.0, 0, -12206.626953, 2.8042530, 1.7e-9, 0, 21280.765625,
          1.3525150, -5.41e-9, 0},
         7523.174853,
         -10506.962176,
         21999.239866,
         1.5},
    };
    for (const Case &c : cases) {
        const GlonassEphemeris eph = Record("R01", 1e9, c.state0);
        const SpaceVector p = GlonassPosition(eph, eph.tb + c.dt);
        EXPECT_LT(Gap(p, c.xKm, c.yKm, c.zKm), c.tolerance) << c.source;
    }
}

// Two records 8 h apart of R01 and of R16 (the file's second worst GLONASS pair), typed
// from BRD400DLR_S_20230710000_01D_MN_cut.rnx (georust/rinex test resources, MPL-2.0),
// lines 1148 and 1154, 1418 and 1424. Epochs 2023-03-12 04:15 and 12:15 UTC; GPS - UTC
// was 18 s.
constexpr double kAt0415 = 2253 * 604800.0 + 4 * 3600 + 15 * 60 + 18;
constexpr double kAt1215 = kAt0415 + 8 * 3600;
const GlonassEphemeris kR01a = Record(
    "R01", kAt0415,
    {1.627534179688e+04, 1.120311737061, 0.0, 0.0, 1.353878417969e+04, 1.598987579346,
     -1.862645149231e-09, 1.0, 1.424638525391e+04, -2.799397468567, -1.862645149231e-09, 0.0});
const GlonassEphemeris kR01b = Record(
    "R01", kAt1215,
    {-1.547389013672e+04, 1.013150215149, 9.313225746155e-10, 0.0, 1.465614550781e+04,
     -1.632630348206, 0.0, 1.0, 1.401244091797e+04, 2.828804016113, -9.313225746155e-10, 0.0});
const GlonassEphemeris kR16a =
    Record("R16", kAt0415,
           {-2.370810302734e+04, 1.182491302490, -1.862645149231e-09, 0.0, -3.702537597656e+03,
            1.422481536865e-01, 1.862645149231e-09, -1.0, -8.608209472656e+03, -3.319464683533,
            1.862645149231e-09, 0.0});
const GlonassEphemeris kR16b =
    Record("R16", kAt1215,
           {1.095911181641e+04, 1.641150474548, 9.313225746155e-10, 0.0, -2.718210937500e+03,
            2.667613029480, 1.862645149231e-09, -1.0, 2.287320556641e+04, -4.720783233643e-01,
            -1.862645149231e-09, 0.0});

TEST(GlonassOrbit, RecordIntegratedToTheNextRecordAgreesWithIt) {
    // The worst of every consecutive pair of the shared 2023 file is 4.0 km, measured
    // independently of this program; forwards and backwards alike.
    const struct {
        const GlonassEphemeris &from, &to;
    } pairs[] = {{kR01a, kR01b}, {kR01b, kR01a}, {kR16a, kR16b}, {kR16b, kR16a}};
    for (const auto &p : pairs) {
        const SpaceVector at = GlonassPosition(p.from, p.to.tb);
        EXPECT_LT(Gap(at, p.to.x / 1e3, p.to.y / 1e3, p.to.z / 1e3), 4000.0)
            << p.from.sat.ToString() << " from " << p.from.tb;
    }
}

TEST(GlonassOrbit, IntegratingAlongTheStepsGivesTheSameBitsAsFromTb) {
    // A run from 2 h before tb to 8 h after it in 600 s steps, then steps on and off the
    // grid, repeated, backwards and to either side of tb: every answer as if integrated
    // afresh from tb.
    std::vector<double> offsets;
    for (double dt = -7200.0; dt <= 28800.0; dt += 600.0)
        offsets.push_back(dt);
    for (double dt : {1230.5, 1800.0, 1800.0, 7200.0, 3601.0, -7260.0, -7230.0, -60.0, -0.5})
        offsets.push_back(dt);
    GlonassOrbit orbit(kR01a);
    for (double dt : offsets) {
        const SpaceVector along = orbit.PositionAt(kR01a.tb + dt);
        const SpaceVector fresh = GlonassPosition(kR01a, kR01a.tb + dt);
        EXPECT_EQ(along.x, fresh.x) << dt;
        EXPECT_EQ(along.y, fresh.y) << dt;
        EXPECT_EQ(along.z, fresh.z) << dt;
    }
    const SpaceVector atTb = orbit.PositionAt(kR01a.tb);
    EXPECT_EQ(atTb.x, kR01a.x);
    EXPECT_EQ(atTb.z, kR01a.z);
}

TEST(GlonassOrbit, NoPositionMoreThanAMonthFromTb) {
    GlonassOrbit orbit(kR01a);
    for (double dt : {-31 * 86400.0 - 60.0, 31 * 86400.0 + 60.0, std::nan("")}) {
        EXPECT_TRUE(std::isnan(orbit.PositionAt(kR01a.tb + dt).x)) << dt;
        EXPECT_TRUE(std::isnan(GlonassPosition(kR01a, kR01a.tb + dt).z)) << dt;
    }
    EXPECT_FALSE(std::isnan(orbit.PositionAt(kR01a.tb + 31 * 86400.0).x));
}

} // namespace
