// The store of every kind of record: the one import entry, the store file, the forecast
// of a mixed store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <type_traits>

#include "core/constants.h"
#include "plan/almanacfile.h"
#include "plan/storefile.h"
#include "tests/support/doctesting.h"
#include "tests/support/englishtexts.h"
#include "tests/support/plantesting.h"

using namespace plantest;

namespace {

std::string Gnss(const std::string &name) {
    return std::string(TRIVORA_FIXTURES) + "/gnss/" + name;
}

void SetUtcWindow(CRuZideDoc &doc, std::chrono::sys_seconds start, std::chrono::sys_seconds end) {
    Plan plan = doc.GetPlan();
    plan.m_timeStart = start;
    plan.m_timeEnd = end;
    doc.SetPlan(plan);
}

} // namespace

TEST(RecordImport, EveryKindIsToldByItsContent) {
    struct Case {
        const char *file;
        AlmanacFileKind kind;
        std::size_t read;
    } cases[] = {
        {"rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx", AlmanacFileKind::Rinex, 0},
        {"rinex/brdc3050.12g", AlmanacFileKind::Rinex, 0},
        {"TLE_GNSS_20121101.txt", AlmanacFileKind::Tle, 93},
        {"TLE_20201201_GNSS_cut.txt", AlmanacFileKind::Tle, 142},
        {"sgp4_sample_omm.xml", AlmanacFileKind::OmmXml, 1},
        {"sgp4_sample_omm.csv", AlmanacFileKind::OmmCsv, 1},
        {"TLE_GNSS_SATNO.txt", AlmanacFileKind::CatalogMap, 0},
        {"orekit_q2019034.alm", AlmanacFileKind::Yuma, 4},
    };
    for (const Case &c : cases) {
        CRuZideDoc doc;
        const ImportResult r = doc.ImportFile(Gnss(c.file));
        EXPECT_EQ(r.m_kind, c.kind) << c.file;
        EXPECT_FALSE(r.Refused()) << c.file << ": " << r.RefusalText();
        EXPECT_GT(r.m_nRead, 0u) << c.file;
        if (c.read) {
            EXPECT_EQ(r.m_nRead, c.read) << c.file;
        }
        EXPECT_EQ(r.m_nAdded, r.m_nRead) << c.file;
        EXPECT_EQ(doc.IsModified(), c.kind != AlmanacFileKind::CatalogMap || r.m_nAdded > 0);
    }
    // the QZSS almanac in Yuma layout: PRN 193.. are J01..
    CRuZideDoc doc;
    doc.ImportFile(Gnss("orekit_q2019034.alm"));
    ASSERT_FALSE(doc.Store().m_almanacs.empty());
    EXPECT_EQ(doc.Store().m_almanacs[0]->Id().ToString(), "J01");
    EXPECT_FALSE(doc.GpsAlmanacsOnly());
}

TEST(RecordImport, ElementSetsWithoutAnIdWaitForTheMapAndRefusalsNameTheLine) {
    CRuZideDoc doc;
    // the 2020 sets are named by satellite, not by id: the map, imported afterwards, names them
    const ImportResult sets = doc.ImportFile(Gnss("TLE_20201201_GNSS_cut.txt"));
    const std::size_t before = sets.m_nUnidentified;
    doc.ImportFile(Gnss("TLE_GNSS_SATNO.txt"));
    const auto unidentified =
        std::count_if(doc.Store().m_elementSets.begin(), doc.Store().m_elementSets.end(),
                      [](const ElementSet &e) { return !e.sat; });
    EXPECT_LT(static_cast<std::size_t>(unidentified), before + 1);
    EXPECT_EQ(unidentified, 0);

    // a TLE whose second line lost a digit of its checksum
    const plantest::EnglishTexts english; // the words of a run outside a Chinese locale
    TempDir dir;
    std::ifstream in(Gnss("TLE_GNSS_20121101.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t line2 = text.find("\n2 ") + 1; // the first set's second line
    const std::size_t end = text.find('\n', line2);
    text[end - 1] = text[end - 1] == '0' ? '1' : '0';
    const long lineNumber =
        1 + static_cast<long>(std::count(text.begin(), text.begin() + line2, '\n'));
    const std::string bad = dir / "bad.tle";
    std::ofstream(bad) << text;
    CRuZideDoc other;
    const ImportResult r = other.ImportFile(bad);
    EXPECT_EQ(r.m_kind, AlmanacFileKind::Tle);
    EXPECT_TRUE(r.Refused());
    EXPECT_EQ(r.m_nRefusalLine, lineNumber);
    EXPECT_EQ(r.RefusalText().rfind(bad + ", line " + std::to_string(lineNumber) + ": ", 0), 0u)
        << r.RefusalText();
    EXPECT_TRUE(other.Store().m_elementSets.empty()); // no half of a file
}

TEST(RecordImport, CountsWhatEachFileHeldPerSystemAndKind) {
    using K = ImportedKind;
    constexpr auto G = GnssSystem::Gps, R = GnssSystem::Glonass, E = GnssSystem::Galileo,
                   C = GnssSystem::BeiDou, J = GnssSystem::Qzss, I = GnssSystem::NavIC,
                   S = GnssSystem::Sbas;
    const std::optional<GnssSystem> none;
    struct Step {
        const char *file;
        std::vector<ImportCount> counts;
        std::size_t added;
        std::size_t unidentified;
        std::size_t notes;
    } steps[] = {
        // one line of ION records passed over: a note; GLONASS ephemerides count as broadcast
        {"rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx",
         {{G, K::Broadcast, 96},
          {R, K::Broadcast, 78},
          {E, K::Broadcast, 78},
          {C, K::Broadcast, 132},
          {J, K::Broadcast, 12},
          {I, K::Broadcast, 12}},
         408,
         0,
         1},
        // named by satellite, not by id: no system, and the note says they wait for a map
        {"TLE_20201201_GNSS_cut.txt", {{none, K::ElementSet, 142}}, 142, 142, 1},
        // the map's entries by system; its note says how many sets it named
        {"TLE_GNSS_SATNO.txt",
         {{G, K::CatalogEntry, 31},
          {R, K::CatalogEntry, 24},
          {E, K::CatalogEntry, 24},
          {C, K::CatalogEntry, 44},
          {J, K::CatalogEntry, 4},
          {I, K::CatalogEntry, 7},
          {S, K::CatalogEntry, 9}},
         143,
         0,
         1},
        // the same sets again, now named by the map: counted by system, none new
        {"TLE_20201201_GNSS_cut.txt",
         {{G, K::ElementSet, 31},
          {R, K::ElementSet, 24},
          {E, K::ElementSet, 24},
          {C, K::ElementSet, 44},
          {J, K::ElementSet, 4},
          {I, K::ElementSet, 7},
          {S, K::ElementSet, 8}},
         0,
         0,
         0},
        {"orekit_q2019034.alm", {{J, K::Almanac, 4}}, 4, 0, 0},
    };
    CRuZideDoc doc;
    for (const Step &step : steps) {
        const ImportResult r = doc.ImportFile(Gnss(step.file));
        EXPECT_EQ(r.m_counts, step.counts) << step.file;
        EXPECT_EQ(r.m_nAdded, step.added) << step.file;
        EXPECT_EQ(r.m_nUnidentified, step.unidentified) << step.file;
        EXPECT_EQ(r.m_notes.size(), step.notes) << step.file;
    }
    // a mixed order of systems and kinds comes out in display order, unidentified last
    ImportResult r;
    r.Count(none, K::ElementSet);
    r.Count(C, K::Broadcast, 2);
    r.Count(G, K::ElementSet);
    r.Count(G, K::Almanac, 0); // nothing: no entry
    r.Count(G, K::Broadcast);
    r.Count(C, K::Broadcast);
    EXPECT_EQ(r.m_counts, (std::vector<ImportCount>{{G, K::Broadcast, 1},
                                                    {G, K::ElementSet, 1},
                                                    {C, K::Broadcast, 3},
                                                    {none, K::ElementSet, 1}}));
}

TEST(StoreFile, EveryRecordComesBackAsItWasAndTheNativeFileSaysWhatItCannotHold) {
    TempDir dir;
    CRuZideDoc doc;
    SetUtcWindow(doc, std::chrono::sys_days{std::chrono::year{2016} / 3 / 31},
                 std::chrono::sys_days{std::chrono::year{2016} / 4 / 1});
    for (const char *f : {"rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx", "rinex/brdc3050.12g",
                          "TLE_20201201_GNSS_cut.txt", "TLE_GNSS_SATNO.txt", "orekit_q2019034.alm",
                          "sgp4_sample_omm.xml"})
        ASSERT_FALSE(doc.ImportFile(Gnss(f)).Refused()) << f;
    doc.ImportFile(Fixture("sem_2016w1886_orekit_current.al3.txt"));

    // the native file cannot hold it: refused, naming what, and nothing written
    const std::string native = dir / "store.alm";
    {
        const plantest::EnglishTexts english; // the words of a run outside a Chinese locale
        const FileResult refused = doc.OnSaveDocument(native, CRuZideDoc::SaveFormat::Native);
        EXPECT_EQ(refused.m_status, FileStatus::CannotHold);
        EXPECT_NE(refused.Reason().find("broadcast ephemerides"), std::string::npos);
        EXPECT_NE(refused.Reason().find("element sets"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(native));

    const std::string path = dir / "store.trv";
    ASSERT_TRUE(doc.OnSaveDocument(path).Ok());
    const auto bytes = ReadBytes(path);
    CRuZideDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path).Ok());
    EXPECT_EQ(back.Store().m_broadcasts.size(), doc.Store().m_broadcasts.size());
    EXPECT_EQ(back.Store().m_glonass.size(), doc.Store().m_glonass.size());
    EXPECT_EQ(back.Store().m_elementSets.size(), doc.Store().m_elementSets.size());
    EXPECT_EQ(back.Store().m_catalog.size(), doc.Store().m_catalog.size());
    EXPECT_EQ(back.Store().m_almanacs.size(), doc.Store().m_almanacs.size());
    EXPECT_EQ(back.SaveBytes(), bytes); // every field, bit for bit
    EXPECT_EQ(back.RecordList().size(), doc.RecordList().size());
    // the command line reads it through the import as well
    CRuZideDoc imported;
    EXPECT_EQ(imported.ImportFile(path).m_kind, AlmanacFileKind::Store);
    EXPECT_EQ(imported.SaveBytes(), bytes);

    // a store of GPS almanacs only keeps the native file, byte for byte
    CRuZideDoc gps;
    gps.ImportFile(kSample);
    EXPECT_EQ(gps.SaveBytes(), WriteAlmanacFile(gps.Store().m_almanacs));

    // a store file of a later layout, or with a damaged line, is refused with the line
    std::istringstream later("TRIVORA-STORE\t2\n"), damaged("TRIVORA-STORE\t1\nB\tG05\t0\tx\n");
    EXPECT_EQ(ReadStoreFile(later).refusal.value_or(Refusal{}).line, 1);
    const StoreReadResult d = ReadStoreFile(damaged);
    EXPECT_EQ(d.refusal.value_or(Refusal{}).line, 2);
    EXPECT_FALSE(d.Ok());
}

// The store reader counts its lines in 64 bits: a store of more than 2^31 lines is refused at
// the line it means, not at a wrapped one.
TEST(StoreFile, LineNumbersAreCountedIn64Bits) {
    EXPECT_TRUE((std::is_same_v<decltype(Refusal::line), std::int64_t>));
    EXPECT_TRUE((std::is_same_v<decltype(RecordSource::line), std::int64_t>));
}

TEST(StoreFile, ARefusalQuotesTheFileShortAndPrintable) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        int line;
        std::string quoted; // what the refusal shows of the file
    } cases[] = {
        {"TRIVORA-STORE\t9\0\0\0\x01\x02"
         "abc\n"s,
         1, " 9?????abc"},
        {"TRIVORA-STORE\t" + std::string(5000, '\0') + "\n", 1, " " + std::string(20, '?')},
        {"TRIVORA-STORE\t1\nQ\x1b[2J\x07\tx\n"s, 2, "Q?[2J?"},
        {"TRIVORA-STORE\t1\nM\tG05\t\x01" + std::string(60, '7') + "\tx\t1\n", 2,
         "'?" + std::string(39, '7') + "'"},
    };
    for (const Case &c : cases) {
        std::istringstream in(c.text);
        const StoreReadResult r = ReadStoreFile(in);
        ASSERT_TRUE(r.refusal);
        const std::string &reason = r.refusal->reason;
        EXPECT_EQ(r.refusal->line, c.line);
        EXPECT_NE(reason.find(c.quoted), std::string::npos) << reason;
        EXPECT_EQ(reason.find(c.quoted + '?'), std::string::npos) << reason; // bounded
        EXPECT_TRUE(std::none_of(reason.begin(), reason.end(), [](char b) {
            return b >= 0 && b < 0x20;
        })) << reason;
    }
}

// The program wrote the store file, so a value no record of its kind can hold means the
// file is damaged: the whole file is refused, naming the line and the field (before, NaN and
// 1e300 went into the records, the float cast of 1e300 undefined, e = 1.2 into the forecast).
TEST(StoreFile, AnImpossibleValueRefusesTheWholeFileNamingLineAndField) {
    CRuZideDoc doc;
    for (const char *f : {"rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx", "rinex/brdc3050.12g",
                          "TLE_20201201_GNSS_cut.txt"})
        ASSERT_FALSE(doc.ImportFile(Gnss(f)).Refused()) << f;
    doc.ImportFile(Fixture("sem_2016w1886_orekit_current.al3.txt"));
    const std::vector<std::uint8_t> bytes = doc.SaveBytes();
    const std::string text(bytes.begin(), bytes.end());
    std::istringstream whole(text);
    ASSERT_TRUE(ReadStoreFile(whole).Ok());

    // The first record of a letter with its field (1-based after the letter) replaced.
    const auto changed = [&](char letter, int field, const std::string &value, int &lineNo) {
        std::size_t begin = 0;
        lineNo = 1;
        while (text.compare(begin, 2, std::string(1, letter) + '\t') != 0) {
            begin = text.find('\n', begin) + 1;
            ++lineNo;
        }
        std::size_t at = begin;
        for (int k = 0; k < field; ++k)
            at = text.find('\t', at) + 1;
        const std::size_t end = text.find_first_of("\t\n", at);
        return text.substr(0, at) + value + text.substr(end);
    };
    const plantest::EnglishTexts english;
    const struct {
        char letter;
        int field;
        const char *value;
        const char *says; // after "field N "
    } cases[] = {
        {'E', 7, "nan", "(number): 'nan'"},
        {'E', 7, "1e300", "(epoch): 1e+300, should be within [0, 1) days"},
        {'E', 7, "1.5", "(epoch): 1.5, should be"},
        {'E', 8, "nan", "(number): 'nan'"},
        {'E', 8, "-2", "(mean motion): -2 rev/day, should be above 0"},
        {'E', 12, "1.2", "(eccentricity): eccentricity 1.2"},
        {'A', 9, "1e300", "(number): '1e300'"},
        {'A', 10, "1.2", "(eccentricity): eccentricity 1.2"},
        {'A', 9, "-5153.6", "(sqrt(A)): semi-major axis"},
        {'B', 11, "nan", "(number): 'nan'"},
        {'B', 11, "5.15e9", "(sqrt(A)): semi-major axis"},
        {'B', 12, "1.2", "(eccentricity): eccentricity 1.2"},
        {'B', 13, "3", "(inclination): inclination"},
        {'B', 4, "1e300", "(time): "},
        {'R', 4, "6400000", "(position): distance from the Earth's centre"},
        {'R', 7, "1e17", "(velocity): speed"},
        {'R', 10, "100000", "(acceleration): acceleration"},
        {'R', 2, "-1e300", "(time): "},
    };
    for (const auto &c : cases) {
        int line = 0;
        std::istringstream in(changed(c.letter, c.field, c.value, line));
        const StoreReadResult r = ReadStoreFile(in);
        EXPECT_FALSE(r.Ok()) << c.letter << c.field << " " << c.value;
        EXPECT_TRUE(r.contents.m_broadcasts.empty() && r.contents.m_elementSets.empty());
        ASSERT_TRUE(r.refusal) << c.letter << c.field << " " << c.value;
        EXPECT_EQ(r.refusal->line, line) << c.letter << c.field << " " << c.value;
        const std::string says = "field " + std::to_string(c.field) + " " + c.says;
        EXPECT_NE(r.refusal->reason.find(says), std::string::npos)
            << says << " | " << r.refusal->reason;
    }
}

// A fortnight on one day's broadcast records: the run keeps one warning naming every satellite
// whose records are too old at an end of the window, with its age, and shows nothing itself.
// Run again on the same data it says the same; another window says something else, or nothing.
TEST(MixedForecast, StaleRecordsAreOneNoticeOfTheRunNotAMessage) {
    RecordingHost host;
    CRuZideDoc doc(&host);
    using namespace std::chrono;
    const sys_days day{year{2023} / 3 / 12};
    SetUtcWindow(doc, day, day + days(14));
    PlanOf(doc).m_nStep = 3600;
    doc.ImportFile(Gnss("rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx"));
    doc.ComputePlan();
    EXPECT_TRUE(host.messages.empty());
    ASSERT_FALSE(doc.Result().m_stale.empty());
    EXPECT_EQ(doc.Result().m_stale.size(),
              doc.Result().m_tracks.size()); // two weeks off: every one of them
    // GLONASS records are not used beyond 11 days: those satellites leave the last steps,
    // said in a notice of their own before the stale one
    ASSERT_EQ(doc.Result().m_tooFar.size(), 26u);
    ASSERT_EQ(doc.Notices().size(), 2u);
    EXPECT_EQ(doc.Notices()[0], TooFarText(doc.Result().m_tooFar));
    const std::string fortnight = doc.Notices()[1];
    EXPECT_EQ(fortnight, StaleText(doc.Result().m_stale));
    for (const auto &[id, age] : doc.Result().m_tooFar) {
        EXPECT_EQ(id.system, GnssSystem::Glonass) << id.ToString();
        EXPECT_GT(age, 86400.0 * 12) << id.ToString(); // the window's end, 13 days on
    }
    for (const auto &[id, age] : doc.Result().m_stale) {
        EXPECT_NE(fortnight.find(id.ToString() + " ("), std::string::npos) << id.ToString();
        if (id.system == GnssSystem::Glonass)
            EXPECT_LE(age, 86400.0 * 11) << id.ToString(); // the last step it is used at
        else
            EXPECT_GT(age, 86400.0 * 12) << id.ToString(); // the window's end, 13 days on
    }
    EXPECT_FALSE(doc.Result().m_epochs.empty()); // warned, but forecast all the same
    const std::vector<std::string> fortnightNotices = doc.Notices();

    doc.ComputePlan(); // the same data and window: the same notices, once
    EXPECT_EQ(doc.Notices(), fortnightNotices);
    EXPECT_TRUE(host.messages.empty());

    SetUtcWindow(doc, day, day + days(7)); // fewer days: other ages, every record used
    doc.ComputePlan();
    ASSERT_EQ(doc.Notices().size(), 1u);
    EXPECT_NE(doc.Notices()[0], fortnight);

    SetUtcWindow(doc, day + hours(4), day + hours(20)); // the records' own hours
    doc.ComputePlan();
    EXPECT_TRUE(doc.Notices().empty());

    SetUtcWindow(doc, day, day + days(14));
    doc.ComputePlan();
    EXPECT_EQ(doc.Notices(), fortnightNotices);
    doc.OnNewDocument(); // the results go, and what was said of them
    EXPECT_TRUE(doc.Notices().empty());
    EXPECT_TRUE(host.messages.empty());
}

// An element set whose epoch lies long after the window is not old: the warning says it is
// for a later time, and how much later, apart from the sets that are old.
TEST(MixedForecast, RecordsFarAfterTheWindowAreNotCalledOld) {
    const EnglishTexts english;
    TempDir dir;
    const std::string omm = dir / "sets.csv";
    std::ofstream(omm)
        << "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
           "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
           "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n"
           "GPS BIIR-2 (PRN 13),1997-035A,2200-01-01T00:00:00,2.00563,.005,55.5,100,50,10,0,U,"
           "24876,999,1,0,0,0\n"
           "GPS BIIR-4 (PRN 20),2000-025A,2024-12-01T00:00:00,2.00563,.005,55.5,100,50,10,0,U,"
           "26360,999,1,0,0,0\n";
    CRuZideDoc doc(nullptr);
    using namespace std::chrono;
    const sys_days day{year{2025} / 1 / 1};
    SetUtcWindow(doc, day, day + days(1));
    ASSERT_EQ(doc.ImportFile(omm).m_nAdded, 2u);
    doc.ComputePlan();
    ASSERT_EQ(doc.Notices().size(), 1u);
    const std::string &notice = doc.Notices()[0];
    // 2200-01-01 is 63 917 days after the window's start, 2024-12-01 32 days before its end:
    // both too far from the window to be used
    EXPECT_NE(notice.find("G20 (32.0 days)"), std::string::npos) << notice;
    EXPECT_NE(notice.find("G13 (63917.0 days later)"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("G13 (63917.0 days)"), std::string::npos) << notice;
}

TEST(MixedForecast, EverySystemAtBeijingFromTheMixedBroadcastFile) {
    RecordingHost host;
    CRuZideDoc doc(&host);
    using namespace std::chrono;
    SetUtcWindow(doc, sys_days{year{2023} / 3 / 12} + hours(4),
                 sys_days{year{2023} / 3 / 12} + hours(20));
    SetSite(doc, {(39 + 54 / 60.0 + 27 / 3600.0) * constants::kPi / 180,
                  (116 + 23 / 60.0 + 17 / 3600.0) * constants::kPi / 180, 0.0});
    PlanOf(doc).m_nStep = 3600;
    doc.ImportFile(Gnss("rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx"));
    doc.ComputePlan();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(doc.Notices().empty()); // every record is a few hours from every step
    ASSERT_EQ(doc.Result().m_epochs.size(), 17u);
    // satellites: G32 R26 E26 C44 J4 I4 less none (the defaults leave nobody out)
    EXPECT_EQ(doc.Result().m_tracks.size(), 32u + 26 + 26 + 44 + 4 + 4);
    EXPECT_TRUE(std::is_sorted(doc.Result().m_tracks.begin(), doc.Result().m_tracks.end(),
                               [](const SatelliteTrack &a, const SatelliteTrack &b) {
                                   return ShownBefore(a.m_id, b.m_id);
                               }));
    // per system at 04:00, 12:00 and 20:00 UTC (G R E C J I), as last measured
    const std::array<std::uint8_t, 7> expected[] = {
        {8, 10, 10, 21, 3, 2, 0}, {10, 8, 9, 19, 4, 2, 0}, {10, 10, 8, 21, 3, 2, 0}};
    for (int k = 0; k < 3; ++k) {
        const EpochSummary &e = doc.Result().m_epochs[static_cast<std::size_t>(k * 8)];
        EXPECT_EQ(e.m_visibleBySystem, expected[k]) << k;
        int sum = 0;
        for (auto n : e.m_visibleBySystem)
            sum += n;
        EXPECT_EQ(sum, e.m_visible);
        EXPECT_TRUE(std::isfinite(e.m_gdop));
    }
    // leaving out the unhealthy (C14 C35 E14 E18 G22 R25 R26) and choosing systems
    PlanOf(doc).m_choice.m_bHealthyOnly = true;
    doc.ComputePlan();
    // C35 is unhealthy in two of its three records, not in the one of 12:00 it is judged by
    EXPECT_EQ(doc.Result().m_tracks.size(), 136u - 6);
    PlanOf(doc).m_choice.m_systems = 1u << SystemIndex(GnssSystem::Gps);
    PlanOf(doc).m_choice.m_bHealthyOnly = false;
    doc.ComputePlan();
    EXPECT_EQ(doc.Result().m_tracks.size(), 32u);
    for (const EpochSummary &e : doc.Result().m_epochs)
        EXPECT_EQ(e.m_visible, e.m_visibleBySystem[0]);
}

TEST(RecordImport, SemAndYumaOfTheSameWeekGiveTheSamePositions) {
    // Orekit's current.al3 (SEM) and current.alm (Yuma) hold the almanac of week 1886;
    // SEM writes semicircles, Yuma radians, so the records agree to float rounding.
    CRuZideDoc sem, yuma;
    for (CRuZideDoc *doc : {&sem, &yuma})
        SetUtcWindow(*doc, std::chrono::sys_days{std::chrono::year{2016} / 3 / 2},
                     std::chrono::sys_days{std::chrono::year{2016} / 3 / 3});
    EXPECT_EQ(sem.ImportFile(Fixture("sem_2016w1886_orekit_current.al3.txt")).m_kind,
              AlmanacFileKind::Sem);
    EXPECT_EQ(yuma.ImportFile(Gnss("orekit_current_wk862.alm")).m_kind, AlmanacFileKind::Yuma);
    ASSERT_EQ(sem.Store().m_almanacs.size(), 31u);
    ASSERT_EQ(yuma.Store().m_almanacs.size(), 31u);
    double worst = 0;
    for (std::size_t i = 0; i < 31; ++i) {
        const CAlmanac &s = *sem.Store().m_almanacs[i], &y = *yuma.Store().m_almanacs[i];
        EXPECT_EQ(s.m_prn, y.m_prn);
        EXPECT_EQ(s.GpsTime(), y.GpsTime());
        EXPECT_EQ(s.m_health, y.m_health);
        for (int k = -144; k <= 144; ++k) {
            const std::int32_t t = s.GpsTime() + k * 600;
            worst = std::max(worst, (s.SatPosition(t) - y.SatPosition(t)).Length());
        }
    }
    EXPECT_LT(worst, 1.0); // [m]
    RecordProperty("worst_m", std::to_string(worst));
}

TEST(MixedForecast, NoSatelliteToForecastIsSaidInTheUsersLanguage) {
    const EnglishTexts english;
    const struct {
        const char *file;
        const char *systems; // of G R E C J I, the systems chosen
    } cases[] = {
        {"TLE_20201201_GNSS_cut.txt", "GRECJI"}, // element sets that carry no satellite id
        {"rinex/brdc3050.12g", "GECJI"},         // GLONASS records, GLONASS not chosen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        RecordingHost host;
        CRuZideDoc doc(&host);
        ASSERT_GT(doc.ImportFile(Gnss(c.file)).m_nRead, 0u);
        PlanOf(doc).m_choice.m_systems = 0;
        for (const char *l = c.systems; *l; ++l)
            PlanOf(doc).m_choice.m_systems |=
                std::uint8_t(1u << SystemIndex(*SystemFromLetter(*l)));
        doc.ComputePlan();
        EXPECT_TRUE(doc.Result().m_epochs.empty());
        EXPECT_TRUE(host.messages.empty()); // a notice of the run, not a message
        ASSERT_EQ(doc.Notices().size(), 1u);
        EXPECT_EQ(doc.Notices()[0], texts::Tr("CRuZideDoc", kNoSatelliteText));
        EXPECT_NE(doc.Notices()[0].find("No satellite to forecast"), std::string::npos)
            << doc.Notices()[0];
    }
}

// A record is new unless the store or an earlier record of the same input holds one with the
// same identifying fields: satellite, message, toe, IODE and toc (other fields may differ;
// 0 and -0 are the same time); a NaN time matches nothing. GLONASS by slot and tb.
TEST(RecordImport, ARecordIsDroppedOnlyWhenItsIdentifyingFieldsAreHeld) {
    const auto record = [](std::uint16_t prn, double toe, std::int32_t iode) {
        BroadcastEphemeris b;
        b.sat = SatId{GnssSystem::Gps, prn};
        b.toe = b.toc = toe;
        b.IODE = iode;
        b.sqrtA = 5153.6;
        return b;
    };
    const double nan = std::nan("");
    CRuZideDoc doc;
    ImportBatch first;
    first.m_result.m_kind = AlmanacFileKind::Rinex;
    first.m_broadcasts = {record(1, 0.0, 7), record(2, 0.0, 7)};
    EXPECT_EQ(doc.MergeImport(std::move(first)).m_nAdded, 2u);

    struct Case {
        BroadcastEphemeris b;
        bool added;
    } cases[] = {
        {record(1, -0.0, 7), false}, // held, toe as -0
        {record(1, 0.0, 8), true},   // another IODE
        {record(1, 0.0, 8), false},  // the one before, of this same input
        {record(3, 0.0, 7), true},   // another satellite
        {record(2, 900.0, 7), true}, // another toe
        {record(2, nan, 7), true},   // a NaN time matches nothing ...
        {record(2, nan, 7), true},   // ... not even itself
    };
    cases[0].b.sqrtA = 1.0; // a field the identity leaves out
    ImportBatch second;
    second.m_result.m_kind = AlmanacFileKind::Rinex;
    std::size_t expected = 0;
    for (const Case &c : cases) {
        second.m_broadcasts.push_back(c.b);
        expected += c.added ? 1 : 0;
    }
    GlonassEphemeris g;
    g.sat = SatId{GnssSystem::Glonass, 5};
    g.tb = 900.0;
    second.m_glonass = {g, g};
    const ImportResult r = doc.MergeImport(std::move(second));
    EXPECT_EQ(r.m_nAdded, expected + 1);
    EXPECT_EQ(r.m_nDuplicates, std::size(cases) - expected + 1);
    ASSERT_EQ(doc.Store().m_broadcasts.size(), 2 + expected);
    EXPECT_EQ(doc.Store().m_broadcasts[0].sqrtA, 5153.6); // the held record stays as it was
    EXPECT_EQ(doc.Store().m_broadcasts[2].IODE, 8);       // the new ones follow in input order
    EXPECT_EQ(doc.Store().m_broadcasts[3].sat.number, 3);
}

// Health is judged at every step from the record used there. C35 of the 2023 mixed file is
// unhealthy in its records of 04:00 and 20:00 and healthy in that of 12:00 (BeiDou times
// 14 s behind GPS, so a step four hours from two records takes the later): unhealthy from
// 04:00 to 07:00 and from 16:00 on. Leaving out the unhealthy leaves it out of just those
// steps; satellites unhealthy in every record leave the run.
TEST(MixedForecast, HealthIsTheRecordsOfEachStep) {
    CRuZideDoc doc;
    using namespace std::chrono;
    const sys_days day{year{2023} / 3 / 12};
    SetUtcWindow(doc, day + hours(4), day + hours(20));
    PlanOf(doc).m_nStep = 3600;
    doc.ImportFile(Gnss("rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx"));
    const std::string expected = "UUUUHHHHHHHHUUUUU"; // 04:00 to 20:00
    const SatId c35{GnssSystem::BeiDou, 35};
    for (const bool healthyOnly : {false, true}) {
        SCOPED_TRACE(healthyOnly);
        PlanOf(doc).m_choice.m_bHealthyOnly = healthyOnly;
        doc.ComputePlan();
        EXPECT_EQ(doc.Result().m_tracks.size(), healthyOnly ? 130u : 136u);
        const auto it = std::find_if(doc.Result().m_tracks.begin(), doc.Result().m_tracks.end(),
                                     [&](const SatelliteTrack &t) { return t.m_id == c35; });
        ASSERT_NE(it, doc.Result().m_tracks.end());
        EXPECT_EQ(it->m_bHealthy, healthyOnly); // healthy wherever it takes part
        ASSERT_EQ(it->m_track.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(it->m_track[k].m_bUnhealthy, expected[k] == 'U');
            EXPECT_EQ(it->m_track[k].m_bAbsent, healthyOnly && expected[k] == 'U');
        }
        // every count is of the satellites that take part, healthy ones alone when asked
        for (std::size_t k = 0; k < doc.Result().m_epochs.size(); ++k) {
            unsigned up = 0;
            for (const SatelliteTrack &t : doc.Result().m_tracks) {
                const SkyPoint &p = t.m_track[k];
                EXPECT_FALSE(healthyOnly && p.m_bUnhealthy && !p.m_bAbsent) << t.m_id.ToString();
                up += !p.m_bAbsent && p.m_elevation > 10.0 * constants::kPi / 180.0;
            }
            EXPECT_EQ(doc.Result().m_epochs[k].m_visible, up) << k;
        }
    }
}
