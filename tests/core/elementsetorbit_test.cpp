// Element-set orbits in the Earth-fixed frame, checked against an independent source of
// the same days: the Yuma almanac of GPS week 1890 against the gps-ops element sets of
// 2016-03-24/25 (the data's README: median 2.5 km, worst 24 km, PRN 14 off by 17-163 km).
#include "core/constants.h"
#include "core/formats/elementsetreader.h"
#include "core/formats/rinexnav.h"
#include "core/formats/yumareader.h"
#include "core/geometry/lookangles.h"
#include "core/geometry/siteframe.h"
#include "core/orbits/almanac.h"
#include "core/orbits/broadcastorbit.h"
#include "core/orbits/elementsetorbit.h"
#include "core/time/leapseconds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The almanacs of a Yuma file, their weeks widened from reference [full GPS week].
std::vector<CAlmanac> ReadYumaFile(const std::string &path, int reference) {
    std::ifstream in(path, std::ios::binary);
    YumaLineReader reader(in);
    std::vector<CAlmanac> out;
    for (;;) {
        CAlmanac a;
        if (!a.ReadYuma(reader))
            break;
        a.ApplyWeekRule(reference);
        out.push_back(a);
    }
    return out;
}

} // namespace

// The almanac's positions from one window against the element sets', each pair over two days
// every 15 min: distances [km] of every satellite but PRN 14 (sorted), and PRN 14's range.
struct Agreement {
    std::vector<double> distances;
    double prn14Min = 1e300, prn14Max = 0.0;
    int pairs = 0;
    double Median() const { return distances[distances.size() / 2]; }
};

Agreement YumaAgainstSets(std::chrono::sys_days day) {
    std::vector<CAlmanac> almanacs = ReadYumaFile(
        std::string(TRIVORA_FIXTURES) + "/yuma/c2_2016w1890_orekit_20160331_noeol.txt", 1890);
    EXPECT_EQ(almanacs.size(), 31u);
    std::ifstream in(std::string(TRIVORA_FIXTURES) + "/gnss/orekit_gps-ops_2016-03-25.txt");
    const ElementSetReadResult sets = elementset::ReadTle(in);
    EXPECT_FALSE(sets.refusal);
    const auto start = static_cast<std::int32_t>(leapseconds::GpsSecondsFromUtc(day));
    Agreement out;
    for (const ElementSet &set : sets.sets) {
        const auto almanac = std::find_if(almanacs.begin(), almanacs.end(), [&](const CAlmanac &a) {
            return a.m_prn == set.sat->number;
        });
        if (almanac == almanacs.end())
            continue; // PRN 4 has an element set but no almanac that week
        ++out.pairs;
        ElementSetOrbit orbit(set);
        for (int k = 0; k < 192; ++k) {
            const std::int32_t t = start + k * 900;
            const double d = (orbit.PositionAt(t) - almanac->SatPosition(t)).Length() / 1000.0;
            if (set.sat->number == 14) {
                out.prn14Min = std::min(out.prn14Min, d);
                out.prn14Max = std::max(out.prn14Max, d);
            } else {
                out.distances.push_back(d);
            }
        }
    }
    std::sort(out.distances.begin(), out.distances.end());
    return out;
}

TEST(ElementSetOrbit, AgreesWithTheYumaAlmanacOfTheSameWeek) {
    // Two days from 2016-03-31 00:00 UTC: within 3.5 days before the almanac's reference
    // time (2016-04-02 19:50:24 GPS time), six to eight days after the sets' epochs.
    using namespace std::chrono;
    const Agreement a = YumaAgainstSets(sys_days{year{2016} / March / 31});
    EXPECT_EQ(a.pairs, 31);
    // Last measured: median 1.85 km, worst 25.6 km; PRN 14 65 .. 162 km.
    EXPECT_LT(a.Median(), 4.0);
    EXPECT_LT(a.distances.back(), 40.0);
    EXPECT_GT(a.prn14Min, 10.0);
    EXPECT_LT(a.prn14Max, 250.0);
    RecordProperty("median_km", std::to_string(a.Median()));
    RecordProperty("worst_km", std::to_string(a.distances.back()));
}

TEST(ElementSetOrbit, AgreesWithTheYumaAlmanacMoreThanHalfAWeekAway) {
    // 2016-03-24/25, the sets' own days: 7.8 to 9.8 days before the almanac's reference
    // time. An almanac that far out is still good to some kilometres; folding the time into
    // the reference's week put the satellites thousands of kilometres off (median 5 304 km).
    using namespace std::chrono;
    const Agreement a = YumaAgainstSets(sys_days{year{2016} / March / 24});
    EXPECT_EQ(a.pairs, 31);
    // Last measured: median 8.7 km, worst 28.6 km.
    EXPECT_LT(a.Median(), 20.0);
    EXPECT_LT(a.distances.back(), 300.0);
    RecordProperty("median_km", std::to_string(a.Median()));
    RecordProperty("worst_km", std::to_string(a.distances.back()));
}

// GMST of Vallado's worked example (Fundamentals of Astrodynamics and Applications, example
// 3-5): 1992-08-20 12:14 UT1 is 152.578787810 degrees.
TEST(ElementSetOrbit, SiderealTimeOfAWorkedExample) {
    const double days = (2448855.0 - 2451545.0) - 0.5 + (12.0 * 3600.0 + 14.0 * 60.0) / 86400.0;
    EXPECT_NEAR(sgp4::Gmst82(days) * 180.0 / 3.141592653589793, 152.578787810, 1e-6);
}

// GPS seconds reach the set through UTC: the minutes since the epoch count UTC, so a day
// over the leap second at the end of 2016 is 1440 minutes, though 86401 GPS seconds.
TEST(ElementSetOrbit, GpsTimeToMinutesSinceEpochThroughUtc) {
    using namespace std::chrono;
    std::istringstream text(
        "1 24876U 97035A   16366.50000000 -.00000010  00000-0  00000-0 0  9990\n"
        "2 24876  55.6874 244.8168 0043829 115.0986 245.3138  2.00562757137015\n");
    ElementSetReadResult read = elementset::ReadTle(text);
    ASSERT_FALSE(read.refusal) << read.refusal->reason;
    ASSERT_EQ(read.sets[0].epochDay, sys_days{year{2016} / December / 31});
    const ElementSetOrbit orbit(read.sets[0]);
    const auto gps = [](sys_seconds utc) {
        return static_cast<double>(leapseconds::GpsSecondsFromUtc(utc));
    };
    const sys_seconds epoch = sys_days{year{2016} / December / 31} + hours{12};
    const std::pair<double, double> cases[] = {
        {gps(epoch), 0.0},                         // GPS - UTC = 17 s
        {gps(epoch) + 0.5, 0.5 / 60.0},            // fractions of a second kept
        {gps(epoch + hours{24}), 1440.0},          // GPS - UTC = 18 s
        {gps(epoch - hours{24 * 365}), -525600.0}, // 2015-12-31 12:00, 17 s
    };
    for (const auto &[t, minutes] : cases)
        EXPECT_NEAR(orbit.MinutesSinceEpoch(t), minutes, 1e-9) << t;
    EXPECT_EQ(gps(epoch + hours{24}) - gps(epoch), 86401.0);
}

// The broadcast ephemerides of 2012-10-31 (GPS and GLONASS) at their reference times
// against the element sets of the same days, named by satellite id (the data's README:
// GPS median 3.4 km, 95 % 9.5 km, worst 15 km, elevation at Beijing within 0.025 degrees;
// GLONASS median 2.0 km, worst 6.1 km). G27's set is another satellite than the one that
// broadcast PRN 27 (48 000 km apart), and R17 names two sets: both are left out.
TEST(ElementSetOrbit, AgreesWithTheBroadcastEphemeridesOfTheSameDay) {
    std::ifstream tleIn(std::string(TRIVORA_FIXTURES) + "/gnss/TLE_GNSS_20121101.txt");
    const ElementSetReadResult sets = elementset::ReadTle(tleIn);
    ASSERT_FALSE(sets.refusal);
    std::map<SatId, const ElementSet *> byId;
    for (const ElementSet &set : sets.sets)
        if (set.sat)
            byId[*set.sat] = &set;
    for (const SatId &dup : sets.duplicateIds)
        byId.erase(dup);
    byId.erase(SatId{GnssSystem::Gps, 27});

    const SiteFrame beijing(GeodeticPoint{(39.0 + 54.0 / 60 + 27.0 / 3600) * constants::kRadPerDeg,
                                          (116.0 + 23.0 / 60 + 17.0 / 3600) * constants::kRadPerDeg,
                                          50.0});
    auto elevation = [&](const SpaceVector &sat) {
        LookAngles angles;
        angles.FromLocal(beijing.ToLocal(sat - beijing.Position()));
        return angles.m_elevation * constants::kDegPerRad;
    };
    // Distances [km] per system, and the largest elevation difference of a satellite that
    // stands above the horizon.
    std::map<char, std::vector<double>> distances;
    double worstElevation = 0.0;
    auto compare = [&](SatId id, double t, const SpaceVector &broadcast) {
        const auto set = byId.find(id);
        if (set == byId.end())
            return;
        ElementSetOrbit orbit(*set->second);
        const SpaceVector fromSet = orbit.PositionAt(t);
        distances[static_cast<char>(id.system)].push_back((fromSet - broadcast).Length() / 1000.0);
        if (id.system == GnssSystem::Gps && elevation(broadcast) > 0.0)
            worstElevation =
                std::max(worstElevation, std::fabs(elevation(fromSet) - elevation(broadcast)));
    };
    for (const char *name : {"brdc3050.12n", "brdc3050.12g"}) {
        std::ifstream in(std::string(TRIVORA_FIXTURES) + "/gnss/rinex/" + name);
        const RinexNavResult nav = ReadRinexNav(in, name);
        ASSERT_TRUE(nav.Ok()) << name << ": " << (nav.refusal ? nav.refusal->reason : "");
        for (const BroadcastEphemeris &eph : nav.kepler)
            compare(eph.sat, eph.toe, BroadcastPosition(eph, eph.toe));
        for (const GlonassEphemeris &eph : nav.glonass)
            compare(eph.sat, eph.tb, SpaceVector(eph.x, eph.y, eph.z));
    }
    auto quantile = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    const std::vector<double> &gps = distances['G'];
    const std::vector<double> &glonass = distances['R'];
    ASSERT_GT(gps.size(), 300u);
    ASSERT_GT(glonass.size(), 300u);
    // Last measured: GPS (410 records) median 3.40 km, 95 % 8.95 km, worst 14.4 km; GLONASS
    // (1098 records) median 1.88 km, worst 6.32 km; elevation within 0.0244 degrees.
    EXPECT_LT(quantile(gps, 0.5), 4.5);
    EXPECT_LT(quantile(gps, 0.95), 12.0);
    EXPECT_LT(quantile(gps, 1.0), 20.0);
    EXPECT_LT(quantile(glonass, 0.5), 3.0);
    EXPECT_LT(quantile(glonass, 1.0), 10.0);
    EXPECT_LT(worstElevation, 0.04);
    RecordProperty("gps_median_km", std::to_string(quantile(gps, 0.5)));
    RecordProperty("glonass_median_km", std::to_string(quantile(glonass, 0.5)));
}
