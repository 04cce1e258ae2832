#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/constants.h"
#include "core/formats/rinexnav.h"
#include "core/orbits/broadcastorbit.h"

namespace {

constexpr double kWeek = 604800.0;
constexpr double kBdtMinusGps = -14.0; // [s]

// GPS seconds at the start of a GPS week.
double WeekStart(int gpsWeek) {
    return gpsWeek * kWeek;
}

// Broadcast elements with the precise (SP3) position of the satellite at one instant, as
// quoted in Orekit's analytical GNSS propagator tests (Apache-2.0; the elements from IGS
// broadcast files, the positions from the precise orbit file named). Broadcast orbits
// refer to the antenna, precise ones to the centre of mass: a few metres apart.
struct PreciseCase {
    const char *sat;
    int gpsWeek;      // GPS week holding toe
    double toeOfWeek; // [s] of the system's own week
    double sqrtA, e, deltaN, i0, IDOT, Omega0, OmegaDot, omega, M0;
    double Cuc, Cus, Crc, Crs, Cic, Cis;
    double tk;          // time of the precise position from toe [s]
    double x, y, z;     // precise position [m]
    double tolerance;   // [m], as that test allows
    const char *source; // precise orbit file
};

const PreciseCase kPrecise[] = {
    {"G07",
     2048,
     288000.0,
     5153.599830627441,
     0.012442796607501805,
     4.419469802942352E-9,
     0.9558937988021613,
     -2.4608167886110235E-10,
     1.0479401362158658,
     -7.967117576712062E-9,
     -2.4719019944000538,
     -1.0899023379614294,
     4.3995678424835205E-6,
     1.002475619316101E-5,
     183.40625,
     87.03125,
     3.203749656677246E-7,
     4.0978193283081055E-8,
     0.0,
     -4920705.292,
     24248099.200,
     9236130.101,
     3.2,
     "igu20484_00.sp3"},
    {"E04",
     2048,
     293400.0,
     5440.602949142456,
     2.4088891223073006E-4,
     3.7394414770330066E-9,
     0.9531656087278083,
     -2.36081262303612E-10,
     -0.36639513583951266,
     -5.7695260382035525E-9,
     -1.6870064194345724,
     -0.38716557650888,
     -8.903443813323975E-7,
     6.61797821521759E-6,
     194.0625,
     -18.78125,
     3.166496753692627E-8,
     -1.862645149230957E-8,
     0.0,
     10487480.721,
     17867448.753,
     -21131462.002,
     2.1,
     "WUM0MGXULA_20191010500_01D_15M_ORB.sp3"},
    {"C07",
     2069,
     284400.0,
     6492.84515953064,
     0.00728036486543715,
     2.1815194404696853E-9,
     0.9065628903946735,
     0.0,
     -0.6647664535282437,
     -3.136916379444212E-9,
     -2.6584351442773304,
     0.9614806010234702,
     7.306225597858429E-6,
     -6.314832717180252E-6,
     406.96875,
     225.9375,
     -7.450580596923828E-9,
     -1.4062970876693726E-7,
     -14.0,
     -10260690.520,
     24061180.795,
     -32837341.074,
     3.1,
     "WUM0MGXULA_20192470700_01D_05M_ORB.SP3 (07:00 GPS time)"},
    {"J03",
     2069,
     226800.0,
     6493.226968765259,
     0.07426900835707784,
     4.796628370253418E-10,
     0.7116940567084221,
     4.835915721014987E-10,
     0.6210371871830609,
     -8.38963517626603E-10,
     -1.5781555771543598,
     1.077008903618136,
     -8.8568776845932E-6,
     1.794286072254181E-5,
     -344.03125,
     -305.6875,
     1.2032687664031982E-6,
     -2.6728957891464233E-6,
     0.0,
     -35047225.493,
     18739632.916,
     -9522204.569,
     0.7,
     "qzu20693_00.sp3"},
};

BroadcastEphemeris FromCase(const PreciseCase &c) {
    BroadcastEphemeris eph;
    eph.sat = *SatId::Parse(c.sat);
    eph.toeOfWeek = c.toeOfWeek;
    const double scale = eph.sat.system == GnssSystem::BeiDou ? kBdtMinusGps : 0.0;
    eph.toe = WeekStart(c.gpsWeek) + c.toeOfWeek - scale;
    eph.sqrtA = c.sqrtA, eph.e = c.e, eph.deltaN = c.deltaN, eph.i0 = c.i0;
    eph.IDOT = c.IDOT, eph.Omega0 = c.Omega0, eph.OmegaDot = c.OmegaDot;
    eph.omega = c.omega, eph.M0 = c.M0;
    eph.Cuc = c.Cuc, eph.Cus = c.Cus, eph.Crc = c.Crc, eph.Crs = c.Crs;
    eph.Cic = c.Cic, eph.Cis = c.Cis;
    return eph;
}

TEST(BroadcastOrbit, AgreesWithPrecisePositions) {
    for (const PreciseCase &c : kPrecise) {
        const BroadcastEphemeris eph = FromCase(c);
        const SpaceVector p = BroadcastOrbit(eph).PositionAt(eph.toe + c.tk);
        EXPECT_LT((p - SpaceVector(c.x, c.y, c.z)).Length(), c.tolerance)
            << c.sat << " against " << c.source;
    }
}

TEST(BroadcastOrbit, WeekBoundaryBetweenToeAndTimeIsNoJump) {
    // G07's elements with their reference time moved to Saturday 23:00 (the orbit is
    // another, but a model that wraps or drops the week would jump by days of motion at
    // midnight).
    BroadcastEphemeris eph = FromCase(kPrecise[0]);
    eph.toeOfWeek = kWeek - 3600.0;
    eph.toe = WeekStart(2048) + eph.toeOfWeek;
    const double midnight = WeekStart(2049);
    for (double dt : {-1800.0, -1.0, 0.0, 1.0, 1800.0}) {
        const double step =
            (BroadcastPosition(eph, midnight + dt + 1.0) - BroadcastPosition(eph, midnight + dt))
                .Length();
        // a GPS satellite moves 2.5 to 4.5 km a second in the Earth-fixed frame
        EXPECT_GT(step, 2500.0) << dt;
        EXPECT_LT(step, 4500.0) << dt;
    }
}

} // namespace

// The GEO formula is the orbit's, not the number's: a MEO record under a GEO number (C01
// carrying C11's 55 deg orbit) is worked out as the MEO orbit it is, a GEO record under a MEO
// number as the GEO orbit; before, the number chose, 2 000 km off. The reader notes both.
TEST(BroadcastOrbit, BeiDouGeoIsToldFromTheOrbitWhereTheNumberDisagrees) {
    std::ifstream in(std::string(TRIVORA_FIXTURES) +
                     "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    const RinexNavResult r = ReadRinexNav(in, "mixed");
    ASSERT_TRUE(r.Ok());
    const auto first = [&](int prn) {
        for (const BroadcastEphemeris &b : r.kepler)
            if (b.sat == SatId{GnssSystem::BeiDou, static_cast<std::uint16_t>(prn)})
                return b;
        ADD_FAILURE() << prn;
        return BroadcastEphemeris{};
    };
    const BroadcastEphemeris geo = first(1), meo = first(11), igso = first(39);
    const struct {
        const BroadcastEphemeris &record;
        int number; // the number it is given
        bool worksAsGeo;
    } cases[] = {
        {geo, 1, true},  {geo, 11, true},  {geo, 59, true},   {meo, 11, false},
        {meo, 1, false}, {meo, 61, false}, {igso, 39, false}, {igso, 5, false},
    };
    // The reader notes the record whose number the orbit contradicts.
    std::ifstream again(std::string(TRIVORA_FIXTURES) +
                        "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    std::string text{std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()};
    for (const char *from : {"> EPH C11 D1", "\nC11 "}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(from).size(),
                     std::string(from) == "> EPH C11 D1" ? "> EPH C01 D1" : "\nC01 ");
    }
    std::istringstream renamedFile(text);
    const RinexNavResult noted = ReadRinexNav(renamedFile, "renamed");
    const RinexNote *note = noted.Note(RinexNoteKind::BeiDouOrbitNotOfItsNumber);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->count, 1);
    EXPECT_EQ(note->detail, "C01");
    EXPECT_EQ(r.Note(RinexNoteKind::BeiDouOrbitNotOfItsNumber), nullptr);

    for (const auto &c : cases) {
        BroadcastEphemeris renamed = c.record;
        renamed.sat.number = static_cast<std::uint16_t>(c.number);
        EXPECT_EQ(WorkedAsBeiDouGeo(renamed), c.worksAsGeo) << c.number;
        for (const double dt : {0.0, 3600.0, -7200.0}) {
            const double t = c.record.toe + dt;
            const SpaceVector want = BroadcastPosition(c.record, t);
            const SpaceVector got = BroadcastPosition(renamed, t);
            EXPECT_NEAR(got.x, want.x, 1e-6) << c.number << " " << dt;
            EXPECT_NEAR(got.y, want.y, 1e-6) << c.number << " " << dt;
            EXPECT_NEAR(got.z, want.z, 1e-6) << c.number << " " << dt;
        }
    }
}
