// A whole two-day forecast against a golden file, so that no rework of the run
// (or of the orbit, look-angle and DOP code under it) changes what it computes.
//
// To regenerate after a deliberate change of results:
//   TRIVORA_REGENERATE=1 build/tests/test_plan --gtest_filter='PlanGolden.*'
// and review the difference of tests/fixtures/plan/ before committing it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/plantesting.h"

using namespace plantest;

namespace {

const std::string kGolden = std::string(TRIVORA_FIXTURES) + "/plan/sample_beijing_two_days.csv";

// epoch rows for every step, track rows for every satellite each hour
std::string Forecast() {
    RecordingHost host;
    CRuZideDoc doc(&host);
    // The window as UTC clock readings: a day either side of the almanac's reference time
    // read on the UTC clock (2025-04-15 16:44:48 to 2025-04-17 16:44:48 UTC).
    using namespace std::chrono;
    const sys_seconds readings = sys_days{year{1980} / January / 6} + seconds(kSampleToa);
    SetWindow(doc, readings - seconds(86400), readings + seconds(86400));
    EXPECT_EQ(doc.ImportFile(kSample).m_nAdded, 31u);
    SetSite(doc, {0.6964, 2.0313, 50.0});
    doc.ComputePlan();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(doc.Notices().empty());

    std::string text = "# kind,step,gps_seconds|prn,visible|azimuth_rad,gdop|elevation_rad\n";
    char line[160];
    for (std::size_t k = 0; k < doc.Result().m_epochs.size(); ++k) {
        const EpochSummary &e = doc.Result().m_epochs[k];
        std::snprintf(line, sizeof line, "epoch,%zu,%d,%d,%.17g\n", k, e.m_time, int(e.m_visible),
                      e.m_gdop);
        text += line;
    }
    // the run's satellites are the group's, in store order, each the track of its almanac
    EXPECT_EQ(doc.Result().m_tracks.size(), doc.Store().m_almanacs.size());
    const auto tracks = doc.AlmanacTracks();
    for (std::size_t i = 0; i < doc.Result().m_tracks.size() && i < doc.Store().m_almanacs.size();
         ++i) {
        EXPECT_EQ(doc.Result().m_tracks[i].m_id, doc.Store().m_almanacs[i]->Id());
        EXPECT_EQ(tracks[i], &doc.Result().m_tracks[i].m_track);
    }
    for (std::size_t k = 0; k < doc.Result().m_epochs.size(); k += 6)
        for (const SatelliteTrack &s : doc.Result().m_tracks) {
            const SkyPoint &p = s.m_track.at(k);
            std::snprintf(line, sizeof line, "track,%zu,%d,%.17g,%.17g\n", k, int(s.m_id.number),
                          p.m_azimuth, p.m_elevation);
            text += line;
        }
    text += "seen," + std::to_string(doc.Result().m_nSatsSeen) + "\n";
    return text;
}

std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, ','))
        out.push_back(f);
    return out;
}

} // namespace

TEST(PlanGolden, TwoDayForecastMatchesTheGoldenFile) {
    const std::string now = Forecast();
    if (std::getenv("TRIVORA_REGENERATE")) {
        std::filesystem::create_directories(std::filesystem::path(kGolden).parent_path());
        WriteBytes(kGolden, std::vector<std::uint8_t>(now.begin(), now.end()));
        GTEST_SKIP() << "golden file written: " << kGolden;
    }
    const auto bytes = ReadBytes(kGolden);
    ASSERT_FALSE(bytes.empty()) << "missing " << kGolden;
    std::stringstream golden(std::string(bytes.begin(), bytes.end())), computed(now);
    std::string want, got;
    // Values agree to a few units in the last place; that leaves room for the
    // last bit of a different libm, not for any change of method.
    constexpr double kTolerance = 1e-13;
    int lines = 0;
    while (std::getline(golden, want)) {
        ASSERT_TRUE(std::getline(computed, got)) << "forecast ends before line " << lines + 1;
        ++lines;
        const auto w = Fields(want), g = Fields(got);
        ASSERT_EQ(w.size(), g.size()) << want << " | " << got;
        for (std::size_t i = 0; i < w.size(); ++i) {
            // the real-valued fields: gdop of an epoch row, azimuth and elevation of a track row
            const bool real = (w[0] == "epoch" && i == 4) || (w[0] == "track" && i >= 3);
            if (real) {
                const double a = std::stod(w[i]), b = std::stod(g[i]);
                if (std::isnan(a)) {
                    EXPECT_TRUE(std::isnan(b)) << want << " | " << got;
                } else {
                    EXPECT_NEAR(b, a, kTolerance * std::max(1.0, std::fabs(a)))
                        << want << " | " << got;
                }
            } else {
                EXPECT_EQ(g[i], w[i]) << want << " | " << got;
            }
        }
    }
    EXPECT_FALSE(std::getline(computed, got)) << "forecast longer than the golden file";
    EXPECT_EQ(lines, 1 + 289 + 49 * 31 + 1);
}
