// The forecast as a function of a record store and a plan, and the store as a value.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "plan/forecast.h"
#include "plan/storefile.h"
#include "tests/support/plantesting.h"

using namespace plantest;
using namespace std::chrono;

namespace {

std::vector<std::string> Rows(const ForecastResult &r) {
    std::vector<std::string> rows;
    for (const EpochSummary &e : r.m_epochs)
        rows.push_back(std::to_string(e.m_time) + " " + std::to_string(e.m_visible) + " " +
                       std::to_string(e.m_gdop));
    for (const SatelliteTrack &t : r.m_tracks)
        rows.push_back(t.m_id.ToString() + " " + std::to_string(t.m_track.size()));
    return rows;
}

} // namespace

// What the document keeps after its run is what Forecast returns for its store and plan,
// warnings included, and neither run tells the host anything or changes the store; two
// forecasts of one store give the same, so workers may share it.
TEST(Forecast, IsAFunctionOfStoreAndPlan) {
    struct Case {
        const char *name;
        std::string file;
        sys_seconds start;
        std::size_t warnings; // how many the run has to say
    };
    const sys_seconds sample = sys_days{2025y / April / 16};
    const Case cases[] = {
        {"GPS almanacs", kSample, sample, 0},
        {"almanacs a year and more away", kSample, sample + days{500}, 1},
        {"broadcast ephemerides long after",
         std::string(TRIVORA_FIXTURES) + "/gnss/rinex/brdc3050.12n", sys_days{2012y / November / 5},
         1},
    };
    for (const Case &c : cases) {
        WatchedDocument w;
        SetWindow(w.doc, c.start, c.start + hours{24});
        ASSERT_GT(w.doc.ImportFile(c.file).m_nAdded, 0u) << c.name;
        const std::string before = WriteStoreFile(w.doc.Store());
        w.doc.ComputePlan();
        const ForecastResult again = Forecast(w.doc.Store(), w.doc.GetPlan());
        const ForecastResult third = Forecast(w.doc.Store(), w.doc.GetPlan());
        EXPECT_EQ(w.doc.Result().m_warnings.size(), c.warnings) << c.name;
        EXPECT_EQ(again.m_warnings, w.doc.Result().m_warnings) << c.name;
        EXPECT_EQ(Rows(again), Rows(w.doc.Result())) << c.name;
        EXPECT_EQ(Rows(third), Rows(again)) << c.name;
        EXPECT_EQ(again.m_nAlmanacTime, w.doc.Result().m_nAlmanacTime) << c.name;
        EXPECT_TRUE(w.host.messages.empty()) << c.name;
        EXPECT_EQ(WriteStoreFile(w.doc.Store()), before) << c.name;
    }
}

// A copy of a store is a store of its own: changing one leaves the other as it was, and
// the document takes a whole store in place of its own.
TEST(RecordStoreValue, CopiesAreIndependent) {
    CRuZideDoc doc;
    SetWindow(doc, sys_days{2025y / April / 16}, sys_days{2025y / April / 17});
    ASSERT_EQ(doc.ImportFile(kSample).m_nAdded, 31u);
    RecordStore copy = doc.Store();
    ASSERT_EQ(copy.m_almanacs.size(), 31u);
    EXPECT_NE(copy.m_almanacs.front().get(), doc.Store().m_almanacs.front().get());
    const std::int32_t group = copy.m_almanacs.front()->GpsTime();
    EXPECT_EQ(copy.DeleteGroup(group), 31u);
    EXPECT_EQ(doc.Store().m_almanacs.size(), 31u);
    copy = doc.Store();
    copy.m_almanacs.front()->m_prn = 99;
    EXPECT_NE(doc.Store().m_almanacs.front()->m_prn, 99);
    doc.ReplaceStore(RecordStore{});
    EXPECT_TRUE(doc.Store().Empty());
    doc.ReplaceStore(copy);
    EXPECT_EQ(doc.Store().m_almanacs.front()->m_prn, 99);
}
