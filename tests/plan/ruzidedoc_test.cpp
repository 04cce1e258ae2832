// The plan document: defaults, the store's order and duplicate rule, group
// selection, the prediction run and what each event does to the document.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "core/constants.h"
#include "core/time/gpstime.h"
#include "plan/almanacfile.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"

using namespace plantest;
using namespace std::chrono;
using constants::kPi;

namespace {

std::vector<std::int64_t> Keys(CRuZideDoc &doc) {
    std::vector<std::int64_t> keys;
    for (auto &a : doc.Store().m_almanacs)
        keys.push_back(a->SortKey());
    return keys;
}

// A document holding the sample almanac (31 satellites, week 2362) with a
// window of the given length starting at its reference time.
struct SampleDoc {
    explicit SampleDoc(std::int64_t length = 3600, std::int64_t offset = 0) : doc(&host) {
        SetWindow(doc, Utc(kSampleToa + offset), Utc(kSampleToa + offset + length));
        const ImportResult r = doc.ImportFile(kSample);
        EXPECT_EQ(r.m_nAdded, 31u);
        SetSite(doc, {0.6964, 2.0313, 50.0}); // about 39.9N 116.4E
    }
    RecordingHost host;
    CRuZideDoc doc;
};

} // namespace

TEST(PlanDocument, StartsWithTheCurrentHourAndTheDefaultPlan) {
    const auto before = floor<seconds>(system_clock::now());
    CRuZideDoc doc;
    const auto after = floor<seconds>(system_clock::now());
    EXPECT_LE(before, doc.GetPlan().m_timeStart);
    EXPECT_LE(doc.GetPlan().m_timeStart, after);
    EXPECT_EQ(doc.GetPlan().m_timeEnd - doc.GetPlan().m_timeStart, seconds(3600));
    EXPECT_EQ(doc.GetPlan().m_site.latitude, 0.0);
    EXPECT_EQ(doc.GetPlan().m_site.longitude, 0.0);
    EXPECT_EQ(doc.GetPlan().m_site.height, 0.0);
    EXPECT_EQ(doc.GetPlan().m_nElevMask, 10);
    EXPECT_EQ(doc.GetPlan().m_nStep, 600);
    EXPECT_EQ(doc.Result().m_nSatsSeen, 0);
    EXPECT_EQ(doc.Result().m_nAlmanacTime, 0);
    EXPECT_TRUE(doc.Store().m_almanacs.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.WeekReference(),
              gpstime::GpsSecondsFromUtc(doc.GetPlan().m_timeStart + seconds(1800)) / 604800);
    // until a plan is given, weeks are widened toward the week of the clock
    const auto elapsed = floor<seconds>(system_clock::now()) - sys_days(year{1980} / January / 6);
    EXPECT_NEAR(doc.WeekReference(), floor<weeks>(elapsed).count(), 1);
}

TEST(PlanDocument, SettingTheWindowMovesTheWeekReferenceToItsMiddle) {
    CRuZideDoc doc;
    struct Case {
        std::int64_t start, end, week;
    } cases[] = {
        {kSampleToa, kSampleToa + 3600, 2362},
        {1382LL * 604800 + 604000, 1383LL * 604800, 1382}, // middle still in 1382
        {1382LL * 604800 + 604000, 1383LL * 604800 + 2000, 1383},
    };
    for (const Case &c : cases) {
        SetWindow(doc, Utc(c.start), Utc(c.end));
        EXPECT_EQ(doc.WeekReference(), c.week) << c.start;
    }
    // a Yuma week of 314 then resolves to the window's cycle
    SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
    EXPECT_EQ(doc.ImportFile(kSample).m_nAdded, 31u);
    EXPECT_EQ(doc.Store().m_almanacs.front()->m_week, 2362);
}

TEST(PlanDocument, ThePlanIsSetAndReadAsAWhole) {
    CRuZideDoc doc;
    const Plan plan{{0.6964, -2.0313, 1234.5}, 25, Utc(kSampleToa), Utc(kSampleToa + 7200), true};
    doc.SetPlan(plan);
    EXPECT_EQ(doc.GetPlan(), plan);
    EXPECT_EQ(doc.GetPlan().m_site, plan.m_site);
    EXPECT_EQ(doc.GetPlan().m_nElevMask, 25);
    EXPECT_EQ(doc.GetPlan().m_timeStart, plan.m_timeStart);
    EXPECT_EQ(doc.GetPlan().m_timeEnd, plan.m_timeEnd);
    EXPECT_TRUE(doc.GetPlan().m_bLocalTime);
    EXPECT_EQ(doc.WeekReference(), 2362);
    EXPECT_FALSE(doc.IsModified()) << "the plan is not part of the file";
}

TEST(AlmanacStore, KeepsSortKeyOrderAndRefusesDuplicates) {
    CRuZideDoc doc;
    const std::int32_t t1 = 2362 * 604800 + 319488;
    const std::int32_t t0 = t1 - 604800;
    const std::int32_t tMid = t1 - 302400;
    // offered in this order; a later one with an existing key is refused
    struct Offer {
        std::int32_t time;
        int prn;
        bool accepted;
    } offers[] = {
        {t1, 5, true},   {t1, 3, true},  {t0, 7, true},   {t1, 5, false},
        {tMid, 1, true}, {t0, 7, false}, {t1, 255, true}, {t1, 0, true},
    };
    for (const Offer &o : offers) {
        auto a = Record(o.time, o.prn);
        CAlmanac *raw = a.get();
        EXPECT_EQ(doc.InsertAlmanac(a), o.accepted) << o.time << " " << o.prn;
        // a refused almanac stays with the caller
        EXPECT_EQ(a.get(), o.accepted ? nullptr : raw);
    }
    const std::vector<std::int64_t> expected = {
        std::int64_t(t0) * 256 + 7, std::int64_t(tMid) * 256 + 1, std::int64_t(t1) * 256 + 0,
        std::int64_t(t1) * 256 + 3, std::int64_t(t1) * 256 + 5,   std::int64_t(t1) * 256 + 255};
    EXPECT_EQ(Keys(doc), expected);
}

TEST(AlmanacStore, AYumaWeekAndItsFullWeekAreTheSameKey) {
    CRuZideDoc doc;
    SetWindow(doc, Utc(1382LL * 604800), Utc(1382LL * 604800 + 3600));
    auto stored = Record(1382 * 604800 + 405504, 5);
    stored->m_sqrtA = 1.0f; // marks the one already stored
    ASSERT_TRUE(doc.InsertAlmanac(stored));
    auto yuma = Record(1382 * 604800 + 405504, 5);
    yuma->m_week = 358;
    EXPECT_FALSE(doc.InsertAlmanac(yuma));
    ASSERT_EQ(doc.Store().m_almanacs.size(), 1u);
    EXPECT_EQ(doc.Store().m_almanacs[0]->m_sqrtA, 1.0f);
}

TEST(AlmanacStore, WidensARecordAsItEntersAndAgainWhenTheReferenceMoves) {
    CRuZideDoc doc;
    // A window in week 1000 (1999): Yuma weeks 600 and 100 mean 600 and 1124.
    SetWindow(doc, Utc(1000LL * 604800), Utc(1000LL * 604800 + 3600));
    auto early = Record(600 * 604800 + 61440, 3);
    auto late = Record(100 * 604800 + 61440, 3);
    early->m_sqrtA = 1.0f; // marks which is which
    ASSERT_TRUE(doc.InsertAlmanac(early));
    ASSERT_TRUE(doc.InsertAlmanac(late));
    ASSERT_EQ(doc.Store().m_almanacs.size(), 2u);
    EXPECT_EQ(doc.Store().m_almanacs[0]->m_week, 600);
    EXPECT_EQ(doc.Store().m_almanacs[1]->m_week, 1124);

    // Week 2000 (2018): the week 600 still held is a modulo-1024 week and now means 1624,
    // which sorts it after 1124; a full week stays.
    SetWindow(doc, Utc(2000LL * 604800), Utc(2000LL * 604800 + 3600));
    ASSERT_EQ(doc.Store().m_almanacs.size(), 2u);
    EXPECT_EQ(doc.Store().m_almanacs[0]->m_week, 1124);
    EXPECT_EQ(doc.Store().m_almanacs[1]->m_week, 1624);
    EXPECT_EQ(doc.Store().m_almanacs[1]->m_sqrtA, 1.0f);
    EXPECT_LT(doc.Store().m_almanacs[0]->SortKey(), doc.Store().m_almanacs[1]->SortKey());
}

TEST(AlmanacStore, EachDocumentWidensFromItsOwnPlan) {
    // Two documents planned in different 1024-week cycles, each planned (or moved) after the
    // other: a Yuma week 358 means 1382 to the one planning in 2006 and 2406 to the one
    // planning in 2018, whichever was planned last.
    CRuZideDoc older;
    CRuZideDoc newer;
    SetWindow(older, Utc(1382LL * 604800), Utc(1382LL * 604800 + 3600));
    SetWindow(newer, Utc(2000LL * 604800), Utc(2000LL * 604800 + 3600));
    auto a = Record(358 * 604800 + 405504, 5);
    ASSERT_TRUE(older.InsertAlmanac(a));
    EXPECT_EQ(older.Store().m_almanacs[0]->m_week, 1382);
    SetWindow(older, Utc(1383LL * 604800), Utc(1383LL * 604800 + 3600));
    auto b = Record(358 * 604800 + 405504, 5);
    ASSERT_TRUE(newer.InsertAlmanac(b));
    EXPECT_EQ(newer.Store().m_almanacs[0]->m_week, 2406);
    // a new document (the current week) moves neither
    CRuZideDoc third;
    auto c = Record(358 * 604800 + 61440, 6);
    ASSERT_TRUE(older.InsertAlmanac(c));
    EXPECT_EQ(older.Store().m_almanacs[1]->m_week, 1382);
}

TEST(AlmanacStore, AFileWithYumaWeeksIsOpenedWithFullWeeksAndSavedSo) {
    // A native file written elsewhere, holding the week as a Yuma file gives it.
    TempDir dir;
    CRuZideDoc::AlmanacList records;
    records.push_back(Record(static_cast<std::int32_t>(kSampleToa), 7));
    records.back()->m_week = 314;
    WriteBytes(dir / "short.alm", WriteAlmanacFile(records));

    CRuZideDoc doc;
    SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
    ASSERT_TRUE(doc.OnOpenDocument(dir / "short.alm").Ok());
    ASSERT_EQ(doc.Store().m_almanacs.size(), 1u);
    EXPECT_EQ(doc.Store().m_almanacs[0]->m_week, 2362);
    EXPECT_EQ(doc.Result().m_nAlmanacTime, kSampleToa);
    ASSERT_TRUE(doc.OnSaveDocument(dir / "full.alm").Ok());
    records.back()->m_week = 2362;
    EXPECT_EQ(ReadBytes(dir / "full.alm"), WriteAlmanacFile(records));
}

TEST(AlmanacStore, MergeCountsAddedKeepsTheFirstAndNeverClearsTheModifiedFlag) {
    for (const bool modifiedBefore : {false, true}) {
        RecordingHost host;
        CRuZideDoc doc(&host);
        CountingView view;
        doc.AddView(&view);
        doc.SetModifiedFlag(modifiedBefore);

        CRuZideDoc::AlmanacList batch;
        batch.push_back(Record(1000000000, 2));
        batch.push_back(nullptr); // empty entries are skipped
        batch.push_back(Record(1000000000, 1));
        batch.push_back(Record(1000000000, 2));
        batch.back()->m_ecc = 0.5f; // a duplicate within the batch: the first read wins
        EXPECT_EQ(doc.MergeAlmanacs(batch), 2u);
        EXPECT_TRUE(batch.empty());
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(view.updates, 1);
        EXPECT_EQ(view.lastSender, nullptr);
        EXPECT_EQ(view.lastHint, 0);
        ASSERT_EQ(doc.Store().m_almanacs.size(), 2u);
        EXPECT_NE(doc.Store().m_almanacs[1]->m_ecc, 0.5f);

        // nothing new: the flag stays as it was and no view is updated
        doc.SetModifiedFlag(modifiedBefore);
        batch.push_back(Record(1000000000, 1));
        EXPECT_EQ(doc.MergeAlmanacs(batch), 0u);
        EXPECT_EQ(doc.IsModified(), modifiedBefore);
        EXPECT_EQ(view.updates, 1);
        EXPECT_TRUE(host.messages.empty());
    }
}

// A batch merged at once leaves the store exactly as offering each record in turn to
// InsertAlmanac does: the same order, the same records, the same winner of every
// duplicate (the stored one, then the batch's first), also for Yuma weeks widened on the
// way in. Batches ascending, descending and shuffled, with duplicates among themselves
// and of the store.
TEST(AlmanacStore, ABatchMergesAsInsertingEachInTurnWould) {
    std::mt19937 random(20250416);
    for (int round = 0; round < 60; ++round) {
        CRuZideDoc merged, oneByOne;
        for (CRuZideDoc *d : {&merged, &oneByOne})
            SetWindow(*d, Utc(kSampleToa), Utc(kSampleToa + 3600));
        // Record n: one of 40 times and 6 PRNs, so that keys repeat; m_health tells
        // which copy a record is.
        auto make = [&](int n, int copy) {
            const int time = n % 40, prn = 1 + (n / 40) % 6;
            auto a = Record(static_cast<std::int32_t>(kSampleToa + 600 * (time - 20)), prn);
            if (time % 7 == 0)
                a->m_week %= 1024; // a Yuma week, widened when it enters
            a->m_health = static_cast<std::uint8_t>(copy);
            return a;
        };
        std::vector<int> storeSet(random() % 60), batchSet(random() % 300);
        for (int &n : storeSet)
            n = static_cast<int>(random() % 240);
        for (int &n : batchSet)
            n = static_cast<int>(random() % 240);
        if (round % 3 == 0)
            std::sort(batchSet.begin(), batchSet.end());
        if (round % 3 == 1)
            std::sort(batchSet.rbegin(), batchSet.rend());
        for (CRuZideDoc *d : {&merged, &oneByOne}) {
            for (const int n : storeSet) {
                auto a = make(n, 1);
                d->InsertAlmanac(a);
            }
        }
        CRuZideDoc::AlmanacList batch;
        std::size_t inserted = 0;
        for (std::size_t k = 0; k < batchSet.size(); ++k) {
            batch.push_back(make(batchSet[k], static_cast<int>(2 + k % 200)));
            auto a = make(batchSet[k], static_cast<int>(2 + k % 200));
            inserted += oneByOne.InsertAlmanac(a);
        }
        EXPECT_EQ(merged.MergeAlmanacs(batch), inserted) << round;
        ASSERT_EQ(merged.Store().m_almanacs.size(), oneByOne.Store().m_almanacs.size()) << round;
        for (std::size_t k = 0; k < merged.Store().m_almanacs.size(); ++k) {
            EXPECT_EQ(merged.Store().m_almanacs[k]->SortKey(),
                      oneByOne.Store().m_almanacs[k]->SortKey());
            EXPECT_EQ(merged.Store().m_almanacs[k]->m_health,
                      oneByOne.Store().m_almanacs[k]->m_health);
            EXPECT_EQ(merged.Store().m_almanacs[k]->m_week, oneByOne.Store().m_almanacs[k]->m_week);
        }
    }
}

TEST(AlmanacStore, GroupDeleteRemovesOneGroupAndKeepsTheOthersInOrder) {
    CRuZideDoc doc;
    const std::int32_t groups[] = {900000000, 900600000, 901200000};
    for (std::int32_t g : groups)
        for (int prn : {4, 2, 9}) {
            auto a = Record(g, prn);
            ASSERT_TRUE(doc.InsertAlmanac(a));
        }
    EXPECT_EQ(doc.DeleteGroup(groups[1]), 3u);
    EXPECT_EQ(doc.DeleteGroup(groups[1]), 0u);
    std::vector<std::int64_t> expected;
    for (std::int32_t g : {groups[0], groups[2]})
        for (int prn : {2, 4, 9})
            expected.push_back(std::int64_t(g) * 256 + prn);
    EXPECT_EQ(Keys(doc), expected);
    doc.DeleteGroup(groups[0]);
    doc.DeleteGroup(groups[2]);
    EXPECT_TRUE(doc.Store().m_almanacs.empty());
}

TEST(PredictionRun, SelectsTheGroupNearestTheMiddleWithinItsLimits) {
    const std::int64_t day = 86400;
    const std::int64_t start = kSampleToa;
    const std::int64_t mid = start + 1800;
    const std::int32_t none = 12345; // a previous selection that must survive
    struct Case {
        const char *name;
        std::vector<std::int64_t> offsets; // groups, seconds from the middle
        std::int64_t chosen;               // offset of the group used; 0 for none
        bool warned;                       // the one-month warning
        std::int64_t nearest;              // none used: offset of the group the message names
        const char *day;                   // and its day, counted by hand from 2025-04-16
    } cases[] = {
        {"nearest wins", {-5 * day, 2 * day, 9 * day}, 2 * day, false, 0, ""},
        {"earlier on a tie", {-10 * day, 10 * day}, -10 * day, false, 0, ""},
        {"month warning", {-31 * day, 40 * day}, -31 * day, true, 0, ""},
        {"exactly 30 days: no warning", {30 * day}, 30 * day, false, 0, ""},
        {"30 days and 1 s: warning", {-30 * day - 1}, -30 * day - 1, true, 0, ""},
        {"just inside 364 days", {-31449599}, -31449599, true, 0, ""},
        {"exactly 364 days: not used", {31449600}, 0, false, 31449600, "2026-04-15"},
        {"beyond 364 days", {-400 * day, 500 * day}, 0, false, -400 * day, "2024-03-12"},
    };
    for (const Case &c : cases) {
        RecordingHost host;
        CRuZideDoc doc(&host);
        SetWindow(doc, Utc(start), Utc(start + 3600));
        for (std::int64_t off : c.offsets) {
            auto a = Record(static_cast<std::int32_t>(mid + off), 1);
            ASSERT_TRUE(doc.InsertAlmanac(a));
        }
        ResultOf(doc).m_nAlmanacTime = none;
        ResultOf(doc).m_epochs.resize(3); // results of an earlier run
        doc.ComputePlan();
        // a run that uses no group names none: the earlier run's is gone with its result
        EXPECT_EQ(doc.Result().m_nAlmanacTime, c.chosen ? mid + c.chosen : 0) << c.name;
        // The run says it in its notices, never through the host.
        EXPECT_TRUE(host.messages.empty()) << c.name;
        const std::vector<std::string> &notices = doc.Notices();
        ASSERT_EQ(notices.size(), c.warned || c.nearest ? 1u : 0u) << c.name;
        if (c.warned) {
            EXPECT_EQ(notices[0], kOldAlmanacText);
        }
        if (c.nearest) {
            // Said plainly, naming the nearest group's day; nothing is charted.
            const auto nearest = static_cast<std::int32_t>(mid + c.nearest);
            EXPECT_EQ(notices[0], FarAlmanacText(nearest)) << c.name;
            EXPECT_NE(notices[0].find(std::string("最近的历书是 ") + c.day), std::string::npos)
                << notices[0];
            EXPECT_EQ(doc.FarAlmanacTime(), std::optional<std::int32_t>(nearest)) << c.name;
            EXPECT_TRUE(doc.Result().m_epochs.empty()) << c.name;
            // Beside other kinds of record the group rule is not the whole story.
            StoreOf(doc).m_elementSets.push_back(ElementSet{});
            EXPECT_EQ(doc.FarAlmanacTime(), std::nullopt) << c.name;
        } else {
            EXPECT_EQ(doc.FarAlmanacTime(), std::nullopt) << c.name;
            EXPECT_EQ(doc.Result().m_epochs.size(), 7u) << c.name;
        }
        const auto tracks = doc.AlmanacTracks();
        for (std::size_t i = 0; i < doc.Store().m_almanacs.size(); ++i)
            EXPECT_EQ(tracks[i] ? tracks[i]->size() : 0u,
                      doc.Store().m_almanacs[i]->GpsTime() == doc.Result().m_nAlmanacTime ? 7u : 0u)
                << c.name;
    }
}

TEST(PredictionRun, StepCountFollowsTheWindowLength) {
    struct Case {
        std::int64_t length;
        std::size_t steps;
    } cases[] = {{0, 1}, {599, 1}, {600, 2}, {601, 2}, {3600, 7}, {172800, 289}};
    SampleDoc s;
    for (const Case &c : cases) {
        SetWindow(s.doc, Utc(kSampleToa), Utc(kSampleToa + c.length));
        s.doc.ComputePlan();
        ASSERT_EQ(s.doc.Result().m_epochs.size(), c.steps) << c.length;
        for (std::size_t k = 0; k < c.steps; ++k)
            EXPECT_EQ(s.doc.Result().m_epochs[k].m_time, kSampleToa + 600 * std::int64_t(k));
        ASSERT_EQ(s.doc.Result().m_tracks.size(), s.doc.Store().m_almanacs.size());
        for (const SatelliteTrack &t : s.doc.Result().m_tracks) {
            ASSERT_EQ(t.m_track.size(), c.steps) << c.length;
            EXPECT_EQ(t.m_track.back().m_time, s.doc.Result().m_epochs.back().m_time);
        }
    }
    EXPECT_TRUE(s.host.messages.empty());
    EXPECT_TRUE(s.doc.Notices().empty());
}

TEST(PredictionRun, AForecastOverTwoDaysIsPlausible) {
    SampleDoc s(172800);
    s.doc.ComputePlan();
    ASSERT_EQ(s.doc.Result().m_epochs.size(), 289u);
    EXPECT_EQ(s.doc.Result().m_nAlmanacTime, kSampleToa);
    for (const EpochSummary &e : s.doc.Result().m_epochs) {
        EXPECT_GE(e.m_visible, 5);
        EXPECT_LE(e.m_visible, 14);
        EXPECT_GT(e.m_gdop, 1.0);
        EXPECT_LT(e.m_gdop, 10.0);
    }
    // over two days every satellite of the group rises above 10 degrees somewhere
    EXPECT_EQ(s.doc.Result().m_nSatsSeen, 31);
    // the counts agree with the tracks
    for (std::size_t k = 0; k < s.doc.Result().m_epochs.size(); ++k) {
        int above = 0;
        for (const SatelliteTrack &t : s.doc.Result().m_tracks)
            above += t.m_track[k].m_elevation > 10 * 3.141592653589793 / 180;
        EXPECT_EQ(s.doc.Result().m_epochs[k].m_visible, above);
    }
}

TEST(PredictionRun, AWallRemovesExactlyTheSatellitesBehindIt) {
    // A wall from azimuth 30 to 60 degrees up to 40 degrees, above the 10 degree cut-off.
    SampleDoc s(172800);
    s.doc.ComputePlan();
    const std::vector<EpochSummary> open = s.doc.Result().m_epochs;
    PlanOf(s.doc).m_mask = *HorizonMask::FromPoints({{30, 0}, {30, 40}, {60, 40}, {60, 0}});
    s.doc.ComputePlan();
    ASSERT_EQ(s.doc.Result().m_epochs.size(), open.size());
    int removed = 0;
    for (std::size_t k = 0; k < open.size(); ++k) {
        int above = 0, behind = 0;
        for (const SatelliteTrack &t : s.doc.Result().m_tracks) {
            const double az = std::fmod(t.m_track[k].m_azimuth * 180 / kPi + 360, 360);
            const double el = t.m_track[k].m_elevation * 180 / kPi;
            above += el > 10;
            behind += el > 10 && az >= 30 && az <= 60 && el <= 40;
        }
        EXPECT_EQ(open[k].m_visible, above) << k;
        EXPECT_EQ(s.doc.Result().m_epochs[k].m_visible, above - behind) << k;
        removed += behind;
    }
    EXPECT_GT(removed, 100); // the wall does stand in the way of many passes
}

TEST(PredictionRun, AMaskOfZeroEverywhereChangesNothing) {
    const auto bits = [](const CRuZideDoc &doc) {
        std::vector<double> v;
        for (const EpochSummary &e : doc.Result().m_epochs)
            v.insert(v.end(), {double(e.m_time), double(e.m_visible), e.m_gdop, e.m_pdop, e.m_hdop,
                               e.m_vdop, e.m_tdop});
        for (const SatelliteTrack &t : doc.Result().m_tracks)
            for (const SkyPoint &p : t.m_track)
                v.insert(v.end(), {p.m_azimuth, p.m_elevation});
        v.push_back(doc.Result().m_nSatsSeen);
        std::vector<std::uint64_t> raw(v.size());
        std::memcpy(raw.data(), v.data(), v.size() * sizeof(double));
        return raw;
    };
    for (const int cutoff : {10, 0}) {
        SampleDoc s(172800);
        PlanOf(s.doc).m_nElevMask = cutoff;
        s.doc.ComputePlan();
        const auto plain = bits(s.doc);
        for (const auto &points :
             {std::vector<MaskPoint>{{0, 0}}, std::vector<MaskPoint>{{0, 0}, {90, 0}, {360, 0}}}) {
            PlanOf(s.doc).m_mask = *HorizonMask::FromPoints(points);
            s.doc.ComputePlan();
            EXPECT_EQ(bits(s.doc), plain) << cutoff;
        }
    }
}

TEST(PredictionRun, FewerThanFourSatellitesGiveNoGdop) {
    for (const int mask : {90, 60}) {
        SampleDoc s(86400);
        SetElevMask(s.doc, mask);
        s.doc.ComputePlan();
        int withValue = 0;
        for (const EpochSummary &e : s.doc.Result().m_epochs) {
            EXPECT_EQ(e.m_visible >= 4, !std::isnan(e.m_gdop)) << int(e.m_visible);
            withValue += !std::isnan(e.m_gdop);
        }
        if (mask == 90) {
            EXPECT_EQ(withValue, 0);
        }
    }
}

TEST(PredictionRun, ASatelliteExactlyAtTheCutOffIsNotCounted) {
    // At latitude and longitude 0 the up component is the earth-fixed x
    // difference. A site height that puts the site at the satellite's x makes
    // its elevation exactly 0, the cut-off of a 0 degree mask.
    const std::int32_t t = static_cast<std::int32_t>(kSampleToa);
    std::int32_t when = t;
    auto probe = Record(t, 7);
    probe->GpsTime();
    while (!(probe->SatPosition(when).x > 4.0e6 && probe->SatPosition(when).x < 1.2e7))
        when += 60;
    const double x = probe->SatPosition(when).x;

    for (const double below : {0.0, 1.0}) {
        RecordingHost host;
        CRuZideDoc doc(&host);
        SetWindow(doc, Utc(when), Utc(when));
        auto a = Record(t, 7);
        ASSERT_TRUE(doc.InsertAlmanac(a));
        SetElevMask(doc, 0);
        SetSite(doc, {0.0, 0.0, (x - 6378137.0) - below});
        doc.ComputePlan();
        ASSERT_EQ(doc.Result().m_epochs.size(), 1u);
        const SkyPoint &p = doc.Result().m_tracks.at(0).m_track.at(0);
        if (below == 0.0) {
            EXPECT_EQ(p.m_elevation, 0.0);
            EXPECT_EQ(doc.Result().m_epochs[0].m_visible, 0);
            EXPECT_EQ(doc.Result().m_nSatsSeen, 0);
        } else {
            EXPECT_GT(p.m_elevation, 0.0);
            EXPECT_EQ(doc.Result().m_epochs[0].m_visible, 1);
            EXPECT_EQ(doc.Result().m_nSatsSeen, 1);
        }
    }
}

TEST(PredictionRun, HighPrnsAndMoreThanSixteenVisibleAreCounted) {
    // The sample group twice over, the copies under PRNs 101 to 132 and 200+:
    // more than 16 satellites above a 0 degree mask, PRNs far above 36.
    SampleDoc plain(7200);
    SetElevMask(plain.doc, 0);
    plain.doc.ComputePlan();

    SampleDoc twice(7200);
    SetElevMask(twice.doc, 0);
    CRuZideDoc::AlmanacList copies;
    for (auto &a : plain.doc.Store().m_almanacs) {
        copies.push_back(std::make_unique<CAlmanac>(*a));
        copies.back()->m_prn = static_cast<std::uint8_t>(a->m_prn + 100 + (a->m_prn > 20) * 80);
    }
    EXPECT_EQ(twice.doc.MergeAlmanacs(copies), 31u);
    twice.doc.ComputePlan();

    EXPECT_EQ(twice.doc.Result().m_nSatsSeen, 2 * plain.doc.Result().m_nSatsSeen);
    bool over16 = false;
    for (std::size_t k = 0; k < plain.doc.Result().m_epochs.size(); ++k) {
        const EpochSummary &one = plain.doc.Result().m_epochs[k];
        const EpochSummary &two = twice.doc.Result().m_epochs[k];
        EXPECT_EQ(two.m_visible, 2 * one.m_visible);
        over16 |= two.m_visible > 16;
        // every line of sight twice: the normal matrix doubles, GDOP shrinks by sqrt 2
        EXPECT_NEAR(two.m_gdop, one.m_gdop / std::sqrt(2.0), 1e-9);
    }
    EXPECT_TRUE(over16);
}

TEST(PredictionRun, DoesNothingBeforeTheProgramIsReadyAndReportsAnEmptyStore) {
    RecordingHost host;
    host.ready = 0;
    CRuZideDoc doc(&host);
    ResultOf(doc).m_epochs.resize(3);
    ResultOf(doc).m_nSatsSeen = 4;
    doc.ComputePlan();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(doc.Notices().empty());
    EXPECT_EQ(doc.Result().m_epochs.size(), 3u); // not run: untouched
    host.ready = 1;
    doc.ComputePlan();
    EXPECT_EQ(doc.Notices(), std::vector<std::string>{kNoAlmanacText});
    doc.ComputePlan();
    // each run says it once in its notices, none through the host
    EXPECT_EQ(doc.Notices(), std::vector<std::string>{kNoAlmanacText});
    EXPECT_TRUE(host.messages.empty());
    // Results of an almanac no longer there would be shown as if they were right.
    EXPECT_TRUE(doc.Result().m_epochs.empty());
    EXPECT_EQ(doc.Result().m_nSatsSeen, 0);
}

TEST(PlanDocument, EachEventChangesWhatItShould) {
    TempDir dir;
    const std::string saved = dir / "saved.alm";
    {
        SampleDoc s;
        ASSERT_TRUE(s.doc.OnSaveDocument(saved).Ok());
    }
    const std::int32_t sampleGroup = static_cast<std::int32_t>(kSampleToa);
    struct Case {
        const char *name;
        std::function<void(CRuZideDoc &)> event;
        std::size_t almanacs; // afterwards
        bool predicted;       // or, for new, the results emptied with the store
        int updates;
        bool modified; // afterwards, when it was set before
    } cases[] = {
        {"new", [](CRuZideDoc &d) { d.OnNewDocument(); }, 0, true, 1, false},
        {"open", [&](CRuZideDoc &d) { d.OnOpenDocument(saved); }, 31, true, 1, false},
        {"save", [&](CRuZideDoc &d) { d.OnSaveDocument(dir / "again.alm"); }, 31, false, 0, false},
        {"import adding",
         [](CRuZideDoc &d) {
             CRuZideDoc::AlmanacList b;
             b.push_back(Record(sampleGroup + 604800, 3));
             d.MergeAlmanacs(b);
         },
         32, false, 1, true},
        {"import adding none", [](CRuZideDoc &d) { d.ImportFile(kSample); }, 31, false, 0, true},
        {"delete period", [&](CRuZideDoc &d) { d.OnDeletePeriod(sampleGroup); }, 0, true, 1, true},
    };
    for (const Case &c : cases) {
        SampleDoc s;
        CountingView view;
        s.doc.AddView(&view);
        s.doc.SetModifiedFlag(true);
        ResultOf(s.doc).m_epochs.assign(1, EpochSummary{});
        ResultOf(s.doc).m_epochs[0].m_time = -1; // a run replaces it
        c.event(s.doc);
        EXPECT_EQ(s.doc.Store().m_almanacs.size(), c.almanacs) << c.name;
        // a run either replaces the results or reports the empty store
        const bool replaced =
            !(s.doc.Result().m_epochs.size() == 1 && s.doc.Result().m_epochs[0].m_time == -1);
        const bool reported = s.doc.Notices() == std::vector<std::string>{kNoAlmanacText};
        EXPECT_EQ(replaced || reported, c.predicted) << c.name;
        EXPECT_EQ(view.updates, c.updates) << c.name;
        if (c.almanacs == 0) { // no page may go on showing a forecast of almanacs gone
            EXPECT_TRUE(s.doc.Result().m_epochs.empty()) << c.name;
        }
        EXPECT_EQ(s.doc.IsModified(), c.modified) << c.name;
        // the plan is never touched by any of them
        EXPECT_EQ(s.doc.GetPlan().m_nElevMask, 10);
        EXPECT_EQ(s.doc.GetPlan().m_site.height, 50.0);
    }
}

TEST(PlanDocument, UpdatesReachEveryViewButTheSender) {
    CRuZideDoc doc;
    CountingView a, b;
    // a view that leaves the document while it is being updated
    struct Leaving : CountingView {
        CRuZideDoc *doc = nullptr;
        void OnUpdate(IDocView *sender, long hint) override {
            CountingView::OnUpdate(sender, hint);
            doc->RemoveView(this);
        }
    } leaving;
    leaving.doc = &doc;
    doc.AddView(&a);
    doc.AddView(&leaving);
    doc.AddView(&b);
    doc.AddView(&b); // registered once only
    doc.UpdateAllViews(&a, 0);
    doc.UpdateAllViews(nullptr, 0);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 2);
    EXPECT_EQ(leaving.updates, 1);
    EXPECT_EQ(b.lastSender, nullptr);
    doc.RemoveView(&b);
    doc.UpdateAllViews(nullptr, 0);
    EXPECT_EQ(b.updates, 2);
}
