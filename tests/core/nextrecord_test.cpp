#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/formats/rinexnav.h"
#include "core/orbits/broadcastorbit.h"
#include "core/orbits/glonassorbit.h"

// Every record of the shared broadcast files, propagated to the reference time of the next
// record of the same satellite (and message), agrees with that record as closely as the
// data's own description measured it, independently of this program, on the 2023 mixed
// file: (worst) GPS 0.54 km, Galileo 2.6, BeiDou 0.45 (geostationary 0.26), QZSS 1.25,
// NavIC 0.47, GLONASS 4.0 km. A wrong constant or a missing rotation misses by kilometres.

namespace {

const std::string kDir = std::string(TRIVORA_FIXTURES) + "/gnss/rinex/";

// Those figures, to the rounding of their last digit [m].
double Limit(SatId sat) {
    switch (sat.system) {
    case GnssSystem::Gps:
        return 545.0;
    case GnssSystem::Galileo:
        return 2650.0;
    case GnssSystem::BeiDou:
        return IsBeiDouGeo(sat) ? 265.0 : 455.0;
    case GnssSystem::Qzss:
        return 1255.0;
    case GnssSystem::NavIC:
        return 475.0;
    case GnssSystem::Glonass:
        return 4050.0;
    default:
        return 0.0;
    }
}

// The figures hold for records up to 8 h apart; one GLONASS file has gaps of 10 to 20 h.
constexpr double kLongestGap = 8.5 * 3600.0; // [s]

std::vector<RinexNavResult> ReadAll() {
    std::vector<RinexNavResult> files;
    for (const auto &entry : std::filesystem::directory_iterator(kDir)) {
        std::ifstream in(entry.path());
        std::string first;
        std::getline(in, first);
        if (!IsRinexNavHeaderLine(first))
            continue; // the provenance notes
        in.seekg(0);
        files.push_back(ReadRinexNav(in, entry.path().filename().string()));
        EXPECT_TRUE(files.back().Ok()) << entry.path();
    }
    return files;
}

double ReferenceTime(const BroadcastEphemeris &eph) {
    return eph.toe;
}
double ReferenceTime(const GlonassEphemeris &eph) {
    return eph.tb;
}
// The record's own position at its reference time, and a record propagated to time t.
SpaceVector OwnPosition(const BroadcastEphemeris &eph) {
    return BroadcastPosition(eph, eph.toe);
}
SpaceVector OwnPosition(const GlonassEphemeris &eph) {
    return SpaceVector(eph.x, eph.y, eph.z);
}
SpaceVector Propagated(const BroadcastEphemeris &eph, double t) {
    return BroadcastPosition(eph, t);
}
SpaceVector Propagated(const GlonassEphemeris &eph, double t) {
    return GlonassPosition(eph, t);
}

// Checks each record against the next of the same key (satellite, and message where
// there are several); counts the pairs per system.
template <class Record, class Key>
void CheckConsecutive(std::map<Key, std::vector<Record>> &groups,
                      std::map<GnssSystem, int> &pairs) {
    for (auto &[key, records] : groups) {
        std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
            return ReferenceTime(a) < ReferenceTime(b);
        });
        for (std::size_t k = 0; k + 1 < records.size(); ++k) {
            const Record &from = records[k], &to = records[k + 1];
            const double dt = ReferenceTime(to) - ReferenceTime(from);
            if (dt == 0.0 || dt > kLongestGap)
                continue;
            const double gap = (Propagated(from, ReferenceTime(to)) - OwnPosition(to)).Length();
            EXPECT_LT(gap, Limit(from.sat))
                << from.source.file << " line " << from.source.line << " " << from.sat.ToString()
                << " to line " << to.source.line;
            ++pairs[from.sat.system];
        }
    }
}

TEST(NextRecord, EveryRecordAgreesWithTheNextRecordOfItsSatellite) {
    std::map<GnssSystem, int> pairs;
    for (const RinexNavResult &file : ReadAll()) {
        std::map<std::pair<SatId, NavMessage>, std::vector<BroadcastEphemeris>> kepler;
        for (const BroadcastEphemeris &eph : file.kepler)
            kepler[{eph.sat, eph.message}].push_back(eph);
        CheckConsecutive(kepler, pairs);
        std::map<SatId, std::vector<GlonassEphemeris>> glonass;
        for (const GlonassEphemeris &eph : file.glonass)
            glonass[eph.sat].push_back(eph);
        CheckConsecutive(glonass, pairs);
    }
    // every system takes part: 907 Kepler pairs and 1315 GLONASS pairs in all
    EXPECT_GT(pairs[GnssSystem::Glonass], 1300);
    for (GnssSystem system : {GnssSystem::Gps, GnssSystem::Galileo, GnssSystem::BeiDou,
                              GnssSystem::Qzss, GnssSystem::NavIC})
        EXPECT_GE(pairs[system], 8) << static_cast<char>(system);
}

TEST(NextRecord, GeostationaryRotationIsWhatMakesBeiDouGeoRecordsAgree) {
    // The 2023 file's geostationary records worked out as if they were inclined orbits miss
    // their next records by kilometres: the checks above catch a missing or wrong rotation.
    std::ifstream in(kDir + "BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    const RinexNavResult file = ReadRinexNav(in, "2023");
    std::map<SatId, std::vector<BroadcastEphemeris>> geo;
    for (const BroadcastEphemeris &eph : file.kepler)
        if (IsBeiDouGeo(eph.sat))
            geo[eph.sat].push_back(eph);
    ASSERT_EQ(geo.size(), 7u); // C01-C05, C59, C60
    for (auto &[sat, records] : geo) {
        ASSERT_EQ(records.size(), 3u) << sat.ToString();
        for (std::size_t k = 0; k + 1 < records.size(); ++k) {
            const double t = records[k + 1].toe;
            BroadcastTerms inclined = PrepareBroadcast(records[k]);
            ASSERT_TRUE(inclined.geo) << sat.ToString();
            inclined.geo = false; // as if an inclined geosynchronous satellite
            const double wrong =
                (BroadcastPosition(inclined, t) - BroadcastPosition(records[k + 1], t)).Length();
            EXPECT_GT(wrong, 5000.0) << sat.ToString() << " line " << records[k].source.line;
        }
    }
}

} // namespace
