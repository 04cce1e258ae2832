// The satellites' positions shared by the documents of a many-site run: every site's
// forecast is the one its own run gives, bit for bit, whichever site filled the table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "core/constants.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"

using namespace plantest;

namespace {

using namespace std::chrono;

bool Same(double a, double b) { // bit for bit, NaN included
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameRun(const CRuZideDoc &a, const CRuZideDoc &b) {
    ASSERT_EQ(a.Result().m_epochs.size(), b.Result().m_epochs.size());
    for (std::size_t k = 0; k < a.Result().m_epochs.size(); ++k) {
        const EpochSummary &x = a.Result().m_epochs[k], &y = b.Result().m_epochs[k];
        EXPECT_EQ(x.m_time, y.m_time);
        EXPECT_EQ(x.m_visible, y.m_visible);
        EXPECT_EQ(x.m_visibleBySystem, y.m_visibleBySystem);
        for (DopKind kind :
             {DopKind::Gdop, DopKind::Pdop, DopKind::Hdop, DopKind::Vdop, DopKind::Tdop})
            EXPECT_TRUE(Same(x.Dop(kind), y.Dop(kind))) << k;
    }
    ASSERT_EQ(a.Result().m_tracks.size(), b.Result().m_tracks.size());
    for (std::size_t i = 0; i < a.Result().m_tracks.size(); ++i) {
        ASSERT_EQ(a.Result().m_tracks[i].m_track.size(), b.Result().m_tracks[i].m_track.size());
        for (std::size_t k = 0; k < a.Result().m_tracks[i].m_track.size(); ++k) {
            EXPECT_TRUE(Same(a.Result().m_tracks[i].m_track[k].m_azimuth,
                             b.Result().m_tracks[i].m_track[k].m_azimuth));
            EXPECT_TRUE(Same(a.Result().m_tracks[i].m_track[k].m_elevation,
                             b.Result().m_tracks[i].m_track[k].m_elevation));
        }
    }
    ASSERT_EQ(a.Result().m_positions.size(), b.Result().m_positions.size());
    for (std::size_t i = 0; i < a.Result().m_positions.size(); ++i)
        for (std::size_t k = 0; k < a.Result().m_positions[i].size(); ++k)
            EXPECT_TRUE(Same(a.Result().m_positions[i][k].x, b.Result().m_positions[i][k].x) &&
                        Same(a.Result().m_positions[i][k].y, b.Result().m_positions[i][k].y) &&
                        Same(a.Result().m_positions[i][k].z, b.Result().m_positions[i][k].z));
    EXPECT_EQ(a.Result().m_nSatsSeen, b.Result().m_nSatsSeen);
}

} // namespace

TEST(PositionCache, EverySiteGetsWhatItsOwnRunGivesBitForBit) {
    const std::string mixed =
        std::string(TRIVORA_FIXTURES) + "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx";
    const sys_seconds day = sys_days{year{2023} / March / 12};
    const struct {
        const char *what;
        std::string file;
        sys_seconds start;
        ClockModel clock;
    } stores[] = {
        // GLONASS records are integrated along the steps: the table must ask in run order
        {"every system", mixed, day + hours{3}, ClockModel::PerSystem},
        {"GPS almanacs", kSample, Utc(kSampleToa) - hours{6}, ClockModel::Single},
    };
    const GeodeticPoint sites[] = {
        {39.9075 * constants::kRadPerDeg, 116.388 * constants::kRadPerDeg, 50},
        {-33.86 * constants::kRadPerDeg, 151.21 * constants::kRadPerDeg, 40},
        {-90 * constants::kRadPerDeg, 0, 2835},
    };
    for (const auto &store : stores) {
        SCOPED_TRACE(store.what);
        auto cache = std::make_shared<PositionCache>();
        for (const GeodeticPoint &site : sites) {
            CRuZideDoc own, shared;
            for (CRuZideDoc *doc : {&own, &shared}) {
                doc->SetPlan({site, 10, store.start, store.start + hours{12}});
                ASSERT_GT(doc->ImportFile(store.file).m_nAdded, 0u);
                PlanOf(*doc).m_nStep = 300;
                doc->SetKeepPositions(true);
                PlanOf(*doc).m_choice.m_clock = store.clock;
            }
            shared.SetPositionCache(cache);
            own.ComputePlan();
            shared.ComputePlan();
            ASSERT_FALSE(own.Result().m_epochs.empty());
            ExpectSameRun(own, shared);
        }
        // a document of other steps is not given the table, and computes its own
        CRuZideDoc own, other;
        for (CRuZideDoc *doc : {&own, &other}) {
            doc->SetPlan({sites[0], 10, store.start + hours{1}, store.start + hours{5}});
            doc->ImportFile(store.file);
        }
        other.SetPositionCache(cache);
        own.ComputePlan();
        other.ComputePlan();
        ExpectSameRun(own, other);
    }
}
