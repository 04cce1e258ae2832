#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/formats/yumareader.h"
#include "core/orbits/almanac.h"
#include "tests/support/englishtexts.h"

namespace {

// The import's loop: a new record per call until ReadYuma says no more.
std::vector<CAlmanac> ReadAll(std::istream &in, std::int64_t *stopLine = nullptr) {
    YumaLineReader reader(in);
    std::vector<CAlmanac> records;
    for (;;) {
        auto a = std::make_unique<CAlmanac>();
        if (!a->ReadYuma(reader))
            break;
        records.push_back(*a);
    }
    if (stopLine)
        *stopLine = reader.LineNumber();
    return records;
}

std::vector<CAlmanac> ReadText(const std::string &text) {
    std::istringstream in(text);
    return ReadAll(in);
}

std::string Block(int prn, const std::string &eol = "\n",
                  const std::string &inclination = "0.9675") {
    return "******** Week 358 almanac for PRN-" + std::to_string(prn) + " ********" + eol +
           "ID:                         " + std::to_string(prn) + eol +
           "Health:                     000" + eol +
           "Eccentricity:               0.5085468292E-002" + eol +
           "Time of Applicability(s):  405504.9" + eol +
           "Orbital Inclination(rad):   " + inclination + eol +
           "Rate of Right Ascen(r/s):  -0.7817468486E-008" + eol +
           "SQRT(A)  (m 1/2):           5153.602539" + eol +
           "Right Ascen at Week(rad):  -0.6558977526E+000" + eol +
           "Argument of Perigee(rad):   0.458945255" + eol +
           "Mean Anom(rad):             0.1430319489E+001" + eol +
           "Af0(s):                     0.1335144043E-004" + eol +
           "Af1(s/s):                   0.0000000000E+000" + eol +
           "week:                        358" + eol;
}

std::string Blocks(int count, const std::string &eol = "\n") {
    std::string text;
    for (int prn = 1; prn <= count; ++prn)
        text += Block(prn, eol) + eol;
    return text;
}

TEST(YumaFixtures, RecordCountsOfRealFiles) {
    struct Case {
        const char *file;
        int records;
        int fullWeek;
        std::int32_t toa;
    };
    const Case cases[] = {
        {"c1_1993w0703_maast_almmops_DO229_standard_synthetic.txt", 24, 703, 344063},
        {"c2_2000w1043_misra_enge_bookcd_almanac1_variant_crlf.txt", 28, 1043, 503808},
        {"c2_2000w1070_maast_almyuma46_ctrlz_eof.txt", 28, 1070, 589824},
        {"c2_2002w1154_maast_almyuma130.txt", 28, 1154, 589824},
        {"c2_2002w1183_maast_almyuma159_SV_header_variant.txt", 28, 1183, 319488},
        {"c2_2006w1401_gnsstk_test_input_yuma377.txt", 30, 1401, 319488},
        {"c2_2012w1706_asen5090_yuma0682.233472_crlf.txt", 31, 1706, 233472},
        {"c2_2015w1843_gnsstk_test_input_gps_almanac_w819.txt", 31, 1843, 319488},
        {"c2_2016w1886_orekit_wrong_yuma_MALFORMED_missing_ecc.txt", 0, 1886, 319488},
        {"c2_2016w1890_orekit_20160331_noeol.txt", 31, 1890, 589824},
        {"c3_2019w2063_maast_current_w15.txt", 31, 2063, 319488},
        {"c3_2020w2086_maast_alm01jan2020_crlf_noeol.txt", 31, 2086, 503808},
        {"c3_2022w2197_halsampson_almanac.yuma.week0149.405504.txt", 31, 2197, 405504},
        {"c3_2022w2198_mariamank_w150_crlf_tabs.txt", 31, 2198, 589824},
        {"c3_2025w2362_navmessageencoder_w314.txt", 31, 2362, 319488},
        {"sem_2007w1411_gnsstk_test_input_sem387.txt", 0, 1411, 589824},
        {"sem_2016w1886_orekit_current.al3.txt", 0, 1886, 319488},
    };
    for (const Case &c : cases) {
        std::ifstream in(std::string(TRIVORA_FIXTURES) + "/yuma/" + c.file, std::ios::binary);
        ASSERT_TRUE(in.is_open()) << c.file;
        std::vector<CAlmanac> records = ReadAll(in);
        EXPECT_EQ(static_cast<int>(records.size()), c.records) << c.file;
        // A plan some years after the file still takes the file's own week cycle.
        std::uint8_t lastPrn = 0;
        for (CAlmanac &a : records) {
            a.ApplyWeekRule(c.fullWeek + 400);
            EXPECT_EQ(a.GpsTime(), c.fullWeek * 604800 + c.toa)
                << c.file << " PRN " << int(a.m_prn);
            EXPECT_GT(a.m_prn, lastPrn) << c.file;
            lastPrn = a.m_prn;
            EXPECT_NEAR(a.m_sqrtA, 5153.6, 10.0) << c.file;
            EXPECT_LT(a.m_ecc, 0.05f) << c.file;
        }
    }
}

TEST(YumaFixtures, FieldsOfOneRealBlock) {
    // PRN 5 of the week-377 file, every field against the text
    std::ifstream in(std::string(TRIVORA_FIXTURES) +
                     "/yuma/c2_2006w1401_gnsstk_test_input_yuma377.txt");
    std::vector<CAlmanac> records = ReadAll(in);
    ASSERT_GE(records.size(), 5u);
    const CAlmanac &a = records[4];
    const double pi = 3.141592653589793;
    EXPECT_EQ(a.m_prn, 5);
    EXPECT_EQ(a.m_health, 63);
    EXPECT_EQ(a.m_week, 377);
    EXPECT_EQ(a.m_toa, 319488);
    EXPECT_EQ(a.m_ecc, static_cast<float>(0.7648944855E-002));
    EXPECT_EQ(a.m_deltaI, static_cast<float>(0.9383612148 / pi - 0.3));
    EXPECT_EQ(a.m_omegaDot, static_cast<float>(-0.8206056101E-008 / pi));
    EXPECT_EQ(a.m_sqrtA, static_cast<float>(5153.694336));
    EXPECT_EQ(a.m_omega0, static_cast<float>(0.1401713145E+001 / pi));
    EXPECT_EQ(a.m_omega, static_cast<float>(1.135486959 / pi));
    EXPECT_EQ(a.m_m0, static_cast<float>(-0.2373708311E+001 / pi));
    EXPECT_EQ(a.m_af0, static_cast<float>(0.3604888916E-003));
    EXPECT_EQ(a.m_af1, static_cast<float>(-0.3637978807E-011));
    EXPECT_EQ(a.m_reserved1, 0);
    EXPECT_EQ(a.m_reserved2, 0);
}

TEST(YumaFixtures, BrokenBlockStopsAtItsLine) {
    std::ifstream in(std::string(TRIVORA_FIXTURES) +
                     "/yuma/c2_2016w1886_orekit_wrong_yuma_MALFORMED_missing_ecc.txt");
    std::int64_t stopLine = 0;
    EXPECT_TRUE(ReadAll(in, &stopLine).empty());
    // The time of applicability, read as the eccentricity, is none: 319488 >= 1.
    EXPECT_EQ(stopLine, 4);
}

TEST(YumaReader, BlockLayouts) {
    const std::string one = Block(1);
    struct Case {
        const char *what;
        std::string text;
        std::size_t records;
    };
    const Case cases[] = {
        {"31 blocks", Blocks(31), 31},
        {"no separator after the last block", Blocks(30) + Block(31), 31},
        {"last line without newline", Blocks(2) + one.substr(0, one.size() - 1), 3},
        {"CRLF", Blocks(3, "\r\n"), 3},
        {"blank lines before the first and between blocks",
         "\n  \t\r\n" + Block(1) + "\n\n \n" + Block(2) + "\n", 2},
        {"Ctrl-Z after the last block", Blocks(2) + "\x1A", 2},
        {"Ctrl-Z line after the last block", Blocks(2) + "\x1A\r\n", 2},
        {"non-blank extra line stops the reading", Blocks(2) + "extra\n" + Blocks(2), 2},
        {"only blank lines", "\n\n   \n", 0},
        {"empty", "", 0},
        {"cut inside a block", Blocks(2) + one.substr(0, one.size() / 2), 2},
        {"tabs and trailing blanks",
         "header\t \nID:\t01 \t\nHealth:\t000\t\nEccentricity:\t0.5E-002  \n"
         "Time of Applicability(s):\t405504\t\nOrbital Inclination(rad):\t0.96\t\n"
         "Rate of Right Ascen(r/s):\t-0.78E-008\nSQRT(A)  (m 1/2):\t5153.6\n"
         "Right Ascen at Week(rad):\t-0.65\nArgument of Perigee(rad):\t0.45\n"
         "Mean Anom(rad):\t1.43\nAf0(s):\t0.0\nAf1(s/s):\t0.0\nweek:\t150\t \n",
         1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadText(c.text).size(), c.records) << c.what;
}

TEST(YumaReader, ValueThatIsNotANumberFailsTheBlock) {
    const char *values[] = {"",      "   ", "abc", "nan", "inf", "-inf",
                            "1e999", "+-1", "--1", ".",   "E5"};
    for (const char *v : values) {
        const std::string text = Blocks(1) + Block(2, "\n", v) + "\n" + Blocks(1);
        EXPECT_EQ(ReadText(text).size(), 1u) << '"' << v << '"';
    }
}

TEST(YumaReader, Conversions) {
    const double pi = 3.141592653589793;
    std::vector<CAlmanac> r = ReadText(Block(1) + "\n" + Block(300, "\n", "+0.9675E+000 \t"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].m_deltaI, static_cast<float>(0.9675 / pi - 0.3));
    EXPECT_NEAR(r[0].m_deltaI, 0.00796, 5e-6);
    EXPECT_EQ(r[0].m_toa, 405504); // 405504.9 truncated
    EXPECT_EQ(r[0].m_week, 358);   // widened only when the key is taken
    EXPECT_EQ(r[0].m_omegaDot, static_cast<float>(-0.7817468486E-008 / pi));
    EXPECT_EQ(r[1].m_prn, 300 & 0xFF); // a 16-bit ID keeps its low 8 bits
    EXPECT_EQ(r[1].m_deltaI, r[0].m_deltaI);
}

TEST(YumaReader, FieldRanges) {
    // values that parse but do not fit their field fail the block
    const std::pair<std::string, std::string> cases[] = {
        {"ID:                         2", "ID: 40000"},
        {"Time of Applicability(s):  405504.9", "Time of Applicability(s): 3e9"},
        {"week:                        358", "week: 99999999999"},
        {"SQRT(A)  (m 1/2):           5153.602539", "SQRT(A)  (m 1/2): 1e39"},
    };
    for (const auto &[from, to] : cases) {
        std::string block = Block(2);
        block.replace(block.find(from), from.size(), to);
        EXPECT_EQ(ReadText(Blocks(1) + block + "\n" + Blocks(1)).size(), 1u) << to;
    }
}

// Values that read as numbers but make no orbit or no time, a number with anything but
// blanks after it, and CR-only line ends. The middle one of three blocks is changed; the
// reading stops on the line that makes it impossible, after the first block. Block 2
// starts on line 16: ID 17, eccentricity 19, time of applicability 20, inclination 21,
// sqrt(A) 23, week 29.
TEST(YumaReader, ImpossibleValuesStopTheReadingOnTheirLine) {
    const struct {
        const char *what;
        std::vector<std::pair<std::string, std::string>> lines; // key, new line
        std::string eol;
        std::size_t records;
        std::int64_t stopLine; // 0: read to the end
    } cases[] = {
        {"week 65535", {{"week:", "week: 65535"}}, "\n", 1, 29},
        {"week 2147483647", {{"week:", "week: 2147483647"}}, "\n", 1, 29},
        {"week -1", {{"week:", "week: -1"}}, "\n", 1, 29},
        {"week whose seconds pass 2^31 - 1", {{"week:", "week: 3551"}}, "\n", 1, 29},
        {"the last week 32-bit seconds hold", {{"week:", "week: 3550"}}, "\n", 3, 0},
        {"full week 2362", {{"week:", "week: 2362"}}, "\n", 3, 0},
        {"time of applicability -1", {{"Time of", "Time of Applicability(s): -1"}}, "\n", 1, 20},
        {"time of applicability of a whole week",
         {{"Time of", "Time of Applicability(s): 604800"}},
         "\n",
         1,
         20},
        {"eccentricity 1", {{"Eccentricity:", "Eccentricity: 1.0"}}, "\n", 1, 19},
        {"eccentricity 1.5", {{"Eccentricity:", "Eccentricity: 0.15E+001"}}, "\n", 1, 19},
        {"eccentricity below 0", {{"Eccentricity:", "Eccentricity: -0.1E-002"}}, "\n", 1, 19},
        {"eccentricity 0", {{"Eccentricity:", "Eccentricity: 0.0"}}, "\n", 3, 0},
        {"decimal comma", {{"Orbital", "Orbital Inclination(rad):   0,9675"}}, "\n", 1, 21},
        {"decimal comma in an exponent form",
         {{"Eccentricity:", "Eccentricity: 0,5085468292E-002"}},
         "\n",
         1,
         19},
        {"a unit after the number",
         {{"Orbital", "Orbital Inclination(rad): 0.9675 rad"}},
         "\n",
         1,
         21},
        {"text after the week", {{"week:", "week: 358x"}}, "\n", 1, 29},
        {"blanks after the numbers", {{"week:", "week: 358 \t "}}, "\n", 3, 0},
        {"CR-only line ends", {}, "\r", 3, 0},
        {"CR-only line ends with week 65535", {{"week:", "week: 65535"}}, "\r", 1, 29},
        {"CR LF line ends with a decimal comma",
         {{"Orbital", "Orbital Inclination(rad): 0,9"}},
         "\r\n",
         1,
         21},
    };
    for (const auto &c : cases) {
        std::string middle = Block(2, c.eol);
        for (const auto &[key, line] : c.lines) {
            const auto at = middle.find(key);
            ASSERT_NE(at, std::string::npos) << c.what;
            middle.replace(at, middle.find(c.eol, at) - at, line);
        }
        std::istringstream in(Blocks(1, c.eol) + middle + c.eol + Blocks(1, c.eol));
        const YumaText text = ReadYumaText(in);
        EXPECT_EQ(text.m_almanacs.size(), c.records) << c.what;
        EXPECT_EQ(text.m_stop.has_value(), c.stopLine != 0) << c.what;
        EXPECT_EQ(text.m_stop.value_or(Refusal{}).line, c.stopLine) << c.what;
        for (const auto &a : text.m_almanacs)
            EXPECT_EQ(a->Fault(), AlmanacFault::None) << c.what;
    }
}

// A block that reads whole but is no orbit of its system is passed over with the line of its
// header and the reason, and the blocks after it are read on (before, each stopped the
// reading, and sqrt(A) 5.15e13 passed).
TEST(YumaReader, ImpossibleOrbitsArePassedOverWithTheirLine) {
    const struct {
        const char *what;
        std::vector<std::pair<std::string, std::string>> lines; // key, new line
        const char *reason;                                     // after "G02："
    } cases[] = {
        {"sqrt(A) 0", {{"SQRT(A)", "SQRT(A)  (m 1/2): 0.0"}}, "长半轴 0 km"},
        {"sqrt(A) below 0", {{"SQRT(A)", "SQRT(A)  (m 1/2): -5153.6"}}, "长半轴 -26559.6 km"},
        {"orbit inside the Earth", {{"SQRT(A)", "SQRT(A)  (m 1/2): 2525.0"}}, "长半轴 6375.62 km"},
        {"sqrt(A) 5.15e13", {{"SQRT(A)", "SQRT(A)  (m 1/2): 5.1536E+13"}}, "长半轴 2.65596e+24 km"},
        {"perigee below the ground",
         {{"Eccentricity:", "Eccentricity: 0.8"}, {"SQRT(A)", "SQRT(A)  (m 1/2): 5153.6"}},
         "偏心率 0.8"},
        {"eccentricity 0.999", {{"Eccentricity:", "Eccentricity: 0.999"}}, "偏心率 0.999"},
        {"eccentric orbit above the ground",
         {{"Eccentricity:", "Eccentricity: 0.5"}},
         "偏心率 0.5"},
        {"inclination of 0.8 semicircles",
         {{"Orbital", "Orbital Inclination(rad): 2.513274"}},
         "轨道倾角 144"},
    };
    for (const auto &c : cases) {
        std::string middle = Block(2);
        for (const auto &[key, line] : c.lines) {
            const auto at = middle.find(key);
            ASSERT_NE(at, std::string::npos) << c.what;
            middle.replace(at, middle.find('\n', at) - at, line);
        }
        std::istringstream in(Blocks(1) + middle + "\n" + Blocks(1));
        const YumaText text = ReadYumaText(in);
        EXPECT_EQ(text.m_almanacs.size(), 2u) << c.what;
        EXPECT_FALSE(text.m_stop) << c.what;
        ASSERT_EQ(text.m_passedOver.size(), 1u) << c.what;
        EXPECT_EQ(text.m_passedOver[0].line, 16) << c.what;
        EXPECT_EQ(text.m_passedOver[0].reason.rfind(std::string("G02：") + c.reason, 0), 0u)
            << c.what << ": " << text.m_passedOver[0].reason;
    }
}

// A stop says why, on its line: the key line expected, and whether its value is no number,
// out of range, or the line is another key's (a line left out: every later line is read one
// place too early).
TEST(YumaReader, AStopSaysWhy) {
    const plantest::EnglishTexts english;
    const struct {
        std::string key, line; // the line of the middle block replaced, "" to drop it
        std::int64_t stopLine;
        const char *why;
    } cases[] = {
        {"week:", "week: 65535", 29, "the \"week\" value 65535 is outside the possible range"},
        {"week:", "week: 358x", 29, "the \"week\" value \"358x\" is not a number"},
        {"Orbital", "Orbital Inclination(rad):   0,9675", 21,
         "the \"Orbital Inclination\" value \"0,9675\" is not a number"},
        {"Health:", "Health 000", 18,
         "the block's \"Health\" line was expected here, but this line has no \":\""},
        {"Eccentricity:", "", 19,
         "the block's \"Eccentricity\" line was expected here, found \"Time of "
         "Applicability(s)\" (the lines of a block come in a fixed order)"},
    };
    for (const auto &c : cases) {
        std::string middle = Block(2);
        const auto at = middle.find(c.key);
        ASSERT_NE(at, std::string::npos) << c.key;
        const auto end = middle.find('\n', at);
        if (c.line.empty())
            middle.erase(at, end + 1 - at);
        else
            middle.replace(at, end - at, c.line);
        std::istringstream in(Blocks(1) + middle + "\n" + Blocks(1));
        const YumaText text = ReadYumaText(in);
        ASSERT_TRUE(text.m_stop) << c.line;
        EXPECT_EQ(text.m_stop->line, c.stopLine) << c.line;
        EXPECT_EQ(text.m_stop->reason, c.why) << c.line;
    }
    // Lines that read as blank, a NUL byte before any text, but hold more after it: no block
    // can begin there, and the stop says so at the first of them.
    const std::string blocks = Blocks(2);
    std::istringstream nulTail(blocks + std::string("\0junk\n \0junk\n", 13));
    const YumaText tail = ReadYumaText(nulTail);
    EXPECT_EQ(tail.m_almanacs.size(), 2u);
    ASSERT_TRUE(tail.m_stop);
    EXPECT_EQ(tail.m_stop->line, std::count(blocks.begin(), blocks.end(), '\n') + 1);
    EXPECT_EQ(tail.m_stop->reason,
              "from this line to the end, the text holds only blank lines and lines with a NUL "
              "byte before any text (nothing after a NUL is read)");
    std::ifstream real(std::string(TRIVORA_FIXTURES) +
                       "/yuma/c2_2016w1886_orekit_wrong_yuma_MALFORMED_missing_ecc.txt");
    const YumaText text = ReadYumaText(real);
    ASSERT_TRUE(text.m_stop);
    EXPECT_EQ(text.m_stop->line, 4);
    EXPECT_NE(text.m_stop->reason.find("\"Eccentricity\" line was expected here, found \"Time"),
              std::string::npos)
        << text.m_stop->reason;
}

// The record check the native file shares: every float finite, an ellipse above the
// ground, a time within GPS time.
TEST(AlmanacFault, EachImpossibleFieldIsNamed) {
    const CAlmanac good = [] {
        std::istringstream in(Block(1));
        return ReadAll(in).at(0);
    }();
    ASSERT_EQ(good.Fault(), AlmanacFault::None);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char *what;
        void (*change)(CAlmanac &, float nan, float inf);
        AlmanacFault fault;
    } cases[] = {
        {"NaN af1", [](CAlmanac &a, float n, float) { a.m_af1 = n; }, AlmanacFault::NotFinite},
        {"infinite af0", [](CAlmanac &a, float, float i) { a.m_af0 = -i; },
         AlmanacFault::NotFinite},
        {"NaN mean anomaly", [](CAlmanac &a, float n, float) { a.m_m0 = n; },
         AlmanacFault::NotFinite},
        {"infinite node", [](CAlmanac &a, float, float i) { a.m_omega0 = i; },
         AlmanacFault::NotFinite},
        {"NaN perigee", [](CAlmanac &a, float n, float) { a.m_omega = n; },
         AlmanacFault::NotFinite},
        {"NaN inclination", [](CAlmanac &a, float n, float) { a.m_deltaI = n; },
         AlmanacFault::NotFinite},
        {"infinite node rate", [](CAlmanac &a, float, float i) { a.m_omegaDot = i; },
         AlmanacFault::NotFinite},
        {"NaN eccentricity", [](CAlmanac &a, float n, float) { a.m_ecc = n; },
         AlmanacFault::NotFinite},
        {"infinite sqrt(A)", [](CAlmanac &a, float, float i) { a.m_sqrtA = i; },
         AlmanacFault::NotFinite},
        {"eccentricity 1", [](CAlmanac &a, float, float) { a.m_ecc = 1.0f; },
         AlmanacFault::Eccentricity},
        {"sqrt(A) 0", [](CAlmanac &a, float, float) { a.m_sqrtA = 0.0f; }, AlmanacFault::Orbit},
        {"perigee at 6378 km less a metre",
         [](CAlmanac &a, float, float) {
             a.m_ecc = 0.0f;
             a.m_sqrtA = std::nextafter(static_cast<float>(std::sqrt(6378137.0)), 0.0f);
         },
         AlmanacFault::Orbit},
        {"week 65535", [](CAlmanac &a, float, float) { a.m_week = 65535; }, AlmanacFault::Time},
        {"week -1", [](CAlmanac &a, float, float) { a.m_week = -1; }, AlmanacFault::Time},
        {"full week with the last second",
         [](CAlmanac &a, float, float) {
             a.m_week = 3550;
             a.m_toa = 2147483647 - 3550 * 604800;
         },
         AlmanacFault::None},
        {"full week one second on",
         [](CAlmanac &a, float, float) {
             a.m_week = 3550;
             a.m_toa = 2147483647 - 3550 * 604800 + 1;
         },
         AlmanacFault::Time},
        {"time of applicability -1", [](CAlmanac &a, float, float) { a.m_toa = -1; },
         AlmanacFault::Time},
    };
    for (const auto &c : cases) {
        CAlmanac a = good;
        c.change(a, nan, inf);
        EXPECT_EQ(a.Fault(), c.fault) << c.what;
    }
}

TEST(YumaReader, LongLinesAreReadInPieces) {
    // A 100-byte buffer: pieces of at most 99 characters, the newline with the last.
    const std::string longLine(250, 'x');
    std::istringstream in(longLine + "\nshort\n" + std::string(99, 'y') + "\n");
    YumaLineReader reader(in);
    std::string_view piece;
    const std::pair<std::size_t, int> expected[] = {{99, 1}, {99, 1}, {53, 1},
                                                    {6, 2},  {99, 3}, {1, 3}};
    for (const auto &[size, line] : expected) {
        ASSERT_TRUE(reader.ReadLine(piece));
        EXPECT_EQ(piece.size(), size);
        EXPECT_EQ(reader.LineNumber(), line);
    }
    EXPECT_FALSE(reader.ReadLine(piece));

    // A lone CR ends a line; CR LF is one line end, also when the buffer fills between
    // them (the LF then comes as the next piece of the same line).
    std::istringstream crs("a\rb\r\nc\r\r" + std::string(98, 'z') + "\r\nd");
    YumaLineReader crReader(crs);
    const std::pair<std::string, int> crExpected[] = {
        {"a\r", 1}, {"b\r\n", 2}, {"c\r", 3}, {"\r", 4}, {std::string(98, 'z') + "\r", 5},
        {"\n", 5},  {"d", 6}};
    for (const auto &[text, line] : crExpected) {
        ASSERT_TRUE(crReader.ReadLine(piece));
        EXPECT_EQ(piece, text);
        EXPECT_EQ(crReader.LineNumber(), line) << text;
    }
    EXPECT_FALSE(crReader.ReadLine(piece));
    static_assert(sizeof(crReader.LineNumber()) == 8, "more than 2^31 lines must count");

    // A block whose header is too long breaks apart: the header's second piece is taken
    // as the ID line and has no colon.
    std::string block = Block(1);
    block.insert(0, std::string(150, '*'));
    EXPECT_TRUE(ReadText(block).empty());
    // A key line padded beyond the buffer keeps its colon out of the first piece.
    block = Block(1);
    block.insert(block.find("ID:"), std::string(120, ' '));
    EXPECT_TRUE(ReadText(block).empty());
}

TEST(YumaReader, NulEndsTheLineAsInACString) {
    std::string block = Block(1);
    block.insert(block.find("ID:"), std::string(1, '\0'));
    EXPECT_TRUE(ReadText(block).empty());
}

} // namespace
