#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "core/formats/yumareader.h"
#include "core/orbits/almanac.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::int32_t kRef = 1382 * 604800;

// Circular polar orbit through longitude 0 at its reference time.
CAlmanac CircularRecord() {
    CAlmanac a;
    a.m_sqrtA = 5153.6f;
    a.m_ecc = 0.0f;
    a.m_deltaI = 0.2f;
    a.m_week = 1382;
    a.m_toa = 0;
    return a;
}

TEST(Orbit, CircularOrbitAtItsReferenceTime) {
    const SpaceVector s = CircularRecord().SatPosition(kRef);
    const double a = double{5153.6f} * double{5153.6f};
    EXPECT_DOUBLE_EQ(s.x, a);
    EXPECT_NEAR(s.x, 26559593.97, 0.005);
    EXPECT_NEAR(s.y, 0.0, 1e-6);
    EXPECT_NEAR(s.z, 0.0, 1e-6);
}

// The circular record at a time tk from its reference time, worked out by hand.
SpaceVector CircularAt(double tk) {
    const double a = double{5153.6f} * double{5153.6f};
    const double m = std::sqrt(3.986005e14 / (a * a * a)) * tk;
    const double node = -7.292115147e-5 * tk;
    const double incl = double{0.2f} * kPi + 0.3 * kPi;
    return SpaceVector(
        a * std::cos(m) * std::cos(node) - a * std::sin(m) * std::cos(incl) * std::sin(node),
        a * std::cos(m) * std::sin(node) + a * std::sin(m) * std::cos(incl) * std::cos(node),
        a * std::sin(m) * std::sin(incl));
}

// The time from the reference time is the whole difference, however far: half a week and
// more on either side is not folded back into the reference's week.
TEST(Orbit, TimeFromReferenceIsTheWholeDifference) {
    const std::int32_t offsets[] = {0,       302400,   302401,  -302400,   -302401,
                                    -700000, -1000000, 1000000, 14 * 86400};
    const CAlmanac rec = CircularRecord();
    for (const std::int32_t offset : offsets) {
        const SpaceVector got = rec.SatPosition(kRef + offset);
        const SpaceVector want = CircularAt(offset);
        EXPECT_NEAR((got - want).Length(), 0.0, 1e-4) << offset;
    }
}

// Kepler's equation E - e sin E = M solved in long double by fixed-point steps run far past
// convergence (e^400 is below 1e-60 for e = 0.7): a reference the model's own solve does not
// share.
double ConvergedAnomaly(double m, double e) {
    long double ecc = m;
    for (int k = 0; k < 400; ++k)
        ecc = m + e * std::sin(ecc);
    return static_cast<double>(ecc);
}

TEST(Orbit, SolvesKeplersEquationToTheLastBits) {
    // Eccentric anomaly recovered from the radius: r = A (1 - e cos E) and the sign of
    // z tells E from -E for this record (argument of perigee 0, inclination 90 deg).
    for (float e : {0.0f, 1e-4f, 5e-3f, 0.02f, 0.3f, 0.7f}) {
        CAlmanac rec = CircularRecord();
        rec.m_ecc = e;
        for (std::int32_t dt : {0, 600, 7200, 20000, 43082, 100000, -250000}) {
            const double a = double{rec.m_sqrtA} * double{rec.m_sqrtA};
            const double m = std::sqrt(3.986005e14 / (a * a * a)) * dt;
            const double ecc = ConvergedAnomaly(m, e);
            const double nu =
                2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(ecc / 2.0));
            const double r = a * (1.0 - e * std::cos(ecc));
            const double node = -7.292115147e-5 * dt;
            const double incl = double{0.2f} * kPi + 0.9424777960769379;
            const double xp = r * std::cos(nu);
            const double yp = r * std::sin(nu);
            const SpaceVector want(xp * std::cos(node) - yp * std::cos(incl) * std::sin(node),
                                   xp * std::sin(node) + yp * std::cos(incl) * std::cos(node),
                                   yp * std::sin(incl));
            const SpaceVector got = rec.SatPosition(kRef + dt);
            // a few units in the last place of 2.6e7 m
            EXPECT_NEAR((got - want).Length(), 0.0, 1e-6) << "e " << e << " dt " << dt;
        }
    }
}

// A record's angles may be any finite float, far beyond the turns an integer counts: the
// position stays a position (the fuzzers found a mean anomaly and a node rate of 1e38).
TEST(Orbit, AnglesOfAnyFiniteSizeGiveAFinitePosition) {
    for (const float huge : {1e20f, -3e38f, 3.4e38f}) {
        CAlmanac rec = CircularRecord();
        rec.m_m0 = huge;
        rec.m_omega0 = -huge;
        rec.m_omegaDot = huge;
        rec.m_omega = huge;
        const SpaceVector s = rec.SatPosition(kRef + 3600);
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) << huge;
        EXPECT_NEAR(s.Length(), 26560e3, 1e3) << huge; // still on its circle
    }
}

TEST(Orbit, PublishedPositionOfARealRecord) {
    // PRN 5 of the week-377 file at its own reference time (GNSSTk's Yuma test)
    std::ifstream in(std::string(TRIVORA_FIXTURES) +
                     "/yuma/c2_2006w1401_gnsstk_test_input_yuma377.txt");
    YumaLineReader reader(in);
    CAlmanac a;
    do
        ASSERT_TRUE(a.ReadYuma(reader));
    while (a.m_prn != 5);
    a.ApplyWeekRule(1401);
    const std::int32_t toa = a.GpsTime();
    EXPECT_EQ(toa, 1401 * 604800 + 319488);
    const SpaceVector s = a.SatPosition(toa);
    const SpaceVector published(-9840983.960, 14102042.572, -20434671.102);
    EXPECT_NEAR(s.x, published.x, 1.0);
    EXPECT_NEAR(s.y, published.y, 1.0);
    EXPECT_NEAR(s.z, published.z, 1.0);
    EXPECT_LT((s - published).Length(), 0.1);
}

} // namespace
