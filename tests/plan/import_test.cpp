// Importing Yuma text: counts, duplicates, and whether the reading stopped
// before the end of the file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <thread>

#include "plan/almanacfile.h"
#include "tests/support/pipebuffer.h"
#include "tests/support/plantesting.h"

using namespace plantest;

TEST(YumaImport, RealFilesGiveTheirRecordCountsAndSayWhenReadingStoppedEarly) {
    struct Case {
        const char *file;
        std::size_t records;
        bool stoppedEarly;
        long stopLine; // 0: not checked
    } cases[] = {
        {"c1_1993w0703_maast_almmops_DO229_standard_synthetic.txt", 24, false, 0},
        {"c2_2000w1043_misra_enge_bookcd_almanac1_variant_crlf.txt", 28, false, 0},
        {"c2_2000w1070_maast_almyuma46_ctrlz_eof.txt", 28, false, 0},
        {"c2_2002w1154_maast_almyuma130.txt", 28, false, 0},
        {"c2_2002w1183_maast_almyuma159_SV_header_variant.txt", 28, false, 0},
        {"c2_2006w1401_gnsstk_test_input_yuma377.txt", 30, false, 0},
        {"c2_2012w1706_asen5090_yuma0682.233472_crlf.txt", 31, false, 0},
        {"c2_2015w1843_gnsstk_test_input_gps_almanac_w819.txt", 31, false, 0},
        {"c2_2016w1886_orekit_wrong_yuma_MALFORMED_missing_ecc.txt", 0, true, 4},
        {"c2_2016w1890_orekit_20160331_noeol.txt", 31, false, 0},
        {"c3_2019w2063_maast_current_w15.txt", 31, false, 0},
        {"c3_2020w2086_maast_alm01jan2020_crlf_noeol.txt", 31, false, 0},
        {"c3_2022w2197_halsampson_almanac.yuma.week0149.405504.txt", 31, false, 0},
        {"c3_2022w2198_mariamank_w150_crlf_tabs.txt", 31, false, 0},
        {"c3_2025w2362_navmessageencoder_w314.txt", 31, false, 0},
        // SEM files are recognised and read as SEM
        {"sem_2007w1411_gnsstk_test_input_sem387.txt", 30, false, 0},
        {"sem_2016w1886_orekit_current.al3.txt", 31, false, 0},
    };
    for (const Case &c : cases) {
        CRuZideDoc doc;
        const ImportResult r = doc.ImportFile(Fixture(c.file));
        EXPECT_TRUE(r.m_file.Ok()) << c.file;
        EXPECT_EQ(r.m_nRead, c.records) << c.file;
        EXPECT_EQ(r.m_nAdded, c.records) << c.file;
        EXPECT_EQ(r.m_bStoppedEarly, c.stoppedEarly) << c.file;
        if (c.stopLine) {
            EXPECT_EQ(r.m_nStopLine, c.stopLine) << c.file;
        }
        EXPECT_EQ(doc.IsModified(), c.records > 0) << c.file;
    }
}

TEST(YumaImport, ASecondImportAddsNothingAndCountsDuplicates) {
    CRuZideDoc doc;
    CountingView view;
    doc.AddView(&view);
    EXPECT_EQ(doc.ImportFile(kSample).m_nAdded, 31u);
    doc.SetModifiedFlag(false);
    const ImportResult again = doc.ImportFile(kSample);
    EXPECT_EQ(again.m_nRead, 31u);
    EXPECT_EQ(again.m_nAdded, 0u);
    EXPECT_EQ(again.m_nDuplicates, 31u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.updates, 1);
    EXPECT_EQ(doc.Store().m_almanacs.size(), 31u);
}

TEST(YumaImport, ADamagedBlockAfterGoodOnesStopsAtItsLine) {
    TempDir dir;
    std::ifstream sample(kSample, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    std::size_t lines = 0;
    for (char ch : text)
        lines += ch == '\n';
    struct Case {
        const char *name;
        std::string tail;
        bool stoppedEarly;
        long line; // relative to the end of the sample
    } cases[] = {
        {"key line without a colon", "**** Week 314 almanac for PRN-32 ****\nID: 32\nHealth 000\n",
         true, 3},
        {"value that is no number", "**** Week 314 almanac for PRN-32 ****\nID: 32\nHealth: x\n",
         true, 3},
        {"block cut short", "**** Week 314 almanac for PRN-32 ****\nID: 32\nHealth: 000\n", true,
         3},
        {"blank lines only", "\n\n  \r\n", false, 0},
        {"one stray line", "\x1a\n", false, 0},
    };
    for (const Case &c : cases) {
        const std::string path = dir / "damaged.txt";
        std::ofstream(path, std::ios::binary) << text << c.tail;
        CRuZideDoc doc;
        const ImportResult r = doc.ImportFile(path);
        EXPECT_EQ(r.m_nRead, 31u) << c.name;
        EXPECT_EQ(r.m_bStoppedEarly, c.stoppedEarly) << c.name;
        if (c.stoppedEarly) {
            EXPECT_EQ(r.m_nStopLine, static_cast<long>(lines) + c.line) << c.name;
        }
    }
}

TEST(YumaImport, AFileThatCannotBeOpenedSaysWhyAndChangesNothing) {
    RecordingHost host;
    CRuZideDoc doc(&host);
    doc.SetModifiedFlag(true);
    const std::string path = Fixture("no-such-file.txt");
    const ImportResult r = doc.ImportFile(path);
    EXPECT_EQ(r.m_file.m_status, FileStatus::OpenFailed);
    EXPECT_EQ(r.m_file.m_nErrno, ENOENT);
    EXPECT_EQ(r.m_file.Message(), "无法打开文件“" + path + "”：文件或文件夹不存在。");
    EXPECT_EQ(r.m_nRead, 0u);
    EXPECT_FALSE(r.m_bStoppedEarly);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
}

namespace {

std::string FileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(AlmanacImport, AStreamReadOnceGivesWhatTheFileGives) {
    TempDir dir;
    const std::string sample = FileText(kSample);
    CRuZideDoc source;
    ASSERT_EQ(source.ImportFile(kSample).m_nAdded, 31u);
    ASSERT_TRUE(source.OnSaveDocument(dir / "sample.alm").Ok());
    const struct {
        const char *name;
        std::string bytes;
        AlmanacFileKind kind;
        std::size_t read;
        long stopLine; // 0: read to its end
    } cases[] = {
        {"Yuma text", sample, AlmanacFileKind::Yuma, 31, 0},
        {"Yuma text, then a damaged block", sample + "**** Week 314 almanac ****\nID: 32\nx\n",
         AlmanacFileKind::Yuma, 31, 468},
        {"native file", FileText(dir / "sample.alm"), AlmanacFileKind::Native, 31, 0},
        {"nothing at all", "", AlmanacFileKind::Yuma, 0, 0},
    };
    for (const auto &c : cases) {
        WriteBytes(dir / "input", std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        CRuZideDoc fromFile;
        const ImportResult file = fromFile.ImportFile(dir / "input");
        PipeBuffer pipe(c.bytes, 3);
        std::istream in(&pipe);
        CRuZideDoc fromStream;
        const ImportResult stream = fromStream.ImportStream(in, "-");
        for (const ImportResult *r : {&file, &stream}) {
            EXPECT_EQ(r->m_kind, c.kind) << c.name;
            EXPECT_TRUE(r->m_file.Ok()) << c.name;
            EXPECT_EQ(r->m_nRead, c.read) << c.name;
            EXPECT_EQ(r->m_bStoppedEarly, c.stopLine != 0) << c.name;
            EXPECT_EQ(r->m_nStopLine, c.stopLine) << c.name;
        }
        EXPECT_EQ(WriteAlmanacFile(fromStream.Store().m_almanacs),
                  WriteAlmanacFile(fromFile.Store().m_almanacs))
            << c.name;
    }
}

TEST(AlmanacImport, ANamedPipeIsReadInOnePass) {
    TempDir dir;
    const std::string fifo = dir / "almanac.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sample = FileText(kSample);
    // The writer's open waits for the reader's; a second open by the reader would wait
    // for a writer that never comes.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sample; });
    CRuZideDoc doc;
    const ImportResult r = doc.ImportFile(fifo);
    writer.join();
    EXPECT_TRUE(r.m_file.Ok());
    EXPECT_EQ(r.m_nAdded, 31u);
    EXPECT_FALSE(r.m_bStoppedEarly);
}

TEST(AlmanacImport, TheFirstBytesTellTheKind) {
    using K = AlmanacFileKind;
    const struct {
        std::vector<std::uint8_t> head;
        K kind;       // with Yuma taken when unclear
        bool unclear; // then Native is taken when asked
    } cases[] = {
        {{}, K::Yuma, true},
        {{'*', '*', '*'}, K::Yuma, true},
        {{'*', '*', '*', '*'}, K::Yuma, false},
        {{0x20, 0x00}, K::Native, false},             // a count below 256
        {{0x20}, K::Yuma, true},                      // a native file cut after one byte
        {{0x00, 0x01, 0xFF, 0xFF}, K::Native, false}, // a count of 256, a class entry
        {{0x01, 0x01, 0x41, 0x42}, K::Yuma, false},   // a count with no class entry
        {{0xFF, 0xFF, 0x01, 0x01, 0x01}, K::Yuma, true},
        {{0xFF, 0xFF, 0x01, 0x01, 0x01, 0x01, 0xFF, 0xFF}, K::Native, false},
        // a damaged store file is text, NUL or not, as Open tells it
        {{'T', 'R', 'I', 'V', 'O', 'R', 'A', '-', 'S', 'T', 'O', 'R', 'E', '\t', 0x00, 0x00},
         K::Yuma,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.head.size());
        EXPECT_EQ(KindOfHead(c.head.data(), c.head.size(), K::Yuma), c.kind);
        EXPECT_EQ(KindOfHead(c.head.data(), c.head.size(), K::Native),
                  c.unclear ? K::Native : c.kind);
    }
}

TEST(AlmanacImport, AnInputOfNoKnownKindIsToldSoWithTheKindsRead) {
    using namespace std::string_literals;
    const std::vector<std::uint8_t> sample = ReadBytes(kSample);
    const std::string yuma(sample.begin(), sample.end());
    std::string utf16le = "\xFF\xFE"s, utf16be = "\xFE\xFF"s, utf16bare;
    for (char c : yuma.substr(0, 600)) {
        utf16le += {c, '\0'};
        utf16be += {'\0', c};
        utf16bare += {c, '\0'};
    }
    const struct {
        const char *what;
        std::string bytes;
        const char *refusal; // nullptr: read and refused as Yuma text
    } cases[] = {
        {"a shopping list", "eggs: 6\nmilk: 2 litres\nbread\n", kUnknownKindText},
        {"UTF-16 little-endian", utf16le, kUtf16Text},
        {"UTF-16 big-endian", utf16be, kUtf16Text},
        {"UTF-16 without a mark", utf16bare, kUtf16Text},
        {"a plan file", "{\"format\": \"trivora-plan\", \"version\": 1}", kPlanFileText},
        {"a plan file, long",
         "\xEF\xBB\xBF{\n  \"format\": \"trivora-plan\",\n  \"almanacs\": [\n" +
             std::string(5000, ' ') + "]\n}\n",
         kPlanFileText},
        // a damaged almanac is still told by the Yuma reader, which says where it stopped
        {"Yuma, damaged", "ID: 01\nHealth: 000\nEccentricity: x\n" + yuma, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CRuZideDoc doc;
        std::istringstream in(c.bytes);
        const ImportResult r = doc.ImportStream(in, "input");
        EXPECT_EQ(r.m_nRead, 0u);
        EXPECT_TRUE(doc.Store().m_almanacs.empty());
        if (c.refusal) {
            EXPECT_EQ(r.m_kind, AlmanacFileKind::None);
            EXPECT_EQ(r.m_strRefusal, c.refusal);
            EXPECT_EQ(r.m_nRefusalLine, 0); // the whole input, no line of it
            EXPECT_FALSE(r.m_bStoppedEarly);
        } else {
            EXPECT_EQ(r.m_kind, AlmanacFileKind::Yuma);
            EXPECT_TRUE(r.m_bStoppedEarly);
            EXPECT_FALSE(r.Refused());
        }
    }
}

// A UTF-8 byte-order mark before the first line, which editors write, is read past by every
// reader as by the element-set and plan readers (before, the SEM and RINEX files were refused
// as of no known kind).
TEST(ImportFile, AByteOrderMarkIsReadPastByEveryTextReader) {
    const std::string fixtures = TRIVORA_FIXTURES;
    const struct {
        std::string file;
        AlmanacFileKind kind;
    } cases[] = {
        {fixtures + "/gnss/rinex/brdc3050.12n", AlmanacFileKind::Rinex},
        {fixtures + "/gnss/rinex/orekit_Example_Mixed_Rinex304.n", AlmanacFileKind::Rinex},
        {fixtures + "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx", AlmanacFileKind::Rinex},
        {fixtures + "/yuma/sem_2016w1886_orekit_current.al3.txt", AlmanacFileKind::Sem},
        {fixtures + "/gnss/TLE_GNSS_20121101.txt", AlmanacFileKind::Tle},
        {fixtures + "/gnss/orekit_current_wk862.alm", AlmanacFileKind::Yuma},
    };
    for (const auto &c : cases) {
        std::ifstream file(c.file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
        ASSERT_FALSE(text.empty()) << c.file;
        CRuZideDoc plain, marked;
        std::istringstream in(text), bom("\xEF\xBB\xBF" + text);
        const ImportResult p = plain.ImportStream(in, "plain");
        const ImportResult m = marked.ImportStream(bom, "marked");
        EXPECT_EQ(m.m_kind, c.kind) << c.file;
        EXPECT_FALSE(m.Refused()) << c.file << ": " << m.m_strRefusal;
        EXPECT_GT(m.m_nRead, 0u) << c.file;
        EXPECT_EQ(m.m_nRead, p.m_nRead) << c.file;
        EXPECT_EQ(m.m_counts, p.m_counts) << c.file;
    }
}
