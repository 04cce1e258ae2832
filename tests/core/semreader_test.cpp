// The SEM almanac reader: a real file as published, and the damage it must refuse with
// the line, as the Yuma reader refuses the same faults.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/formats/semreader.h"

namespace {

// SEM of GPS week 862 (full 1886), toa 319488, 31 satellites: the same almanac as the Yuma
// file of that week (data README).
std::string SemText() {
    std::ifstream in(std::string(TRIVORA_FIXTURES) + "/yuma/sem_2016w1886_orekit_current.al3.txt",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// text with its line `line` (1-based) replaced.
std::string WithLine(const std::string &text, int line, const std::string &replacement) {
    std::size_t begin = 0;
    for (int k = 1; k < line; ++k)
        begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin);
    return text.substr(0, begin) + replacement + text.substr(end);
}

} // namespace

TEST(SemReader, ARealFileGivesItsRecordsAsPrinted) {
    std::istringstream in(SemText());
    const SemReadResult r = ReadSem(in);
    ASSERT_FALSE(r.refusal) << r.refusal->line << ": " << r.refusal->reason;
    ASSERT_EQ(r.almanacs.size(), 31u);
    const CAlmanac &a = r.almanacs[0];
    EXPECT_EQ(a.m_prn, 1);
    EXPECT_EQ(a.m_week, 862);
    EXPECT_EQ(a.m_toa, 319488);
    EXPECT_FLOAT_EQ(a.m_ecc, 5.10072708129883E-03f);
    EXPECT_FLOAT_EQ(a.m_sqrtA, 5.15360253906250E+03f);
    EXPECT_FLOAT_EQ(a.m_af0, 1.33514404296875E-05f);
    EXPECT_EQ(a.m_health, 0);
}

// A record that reads whole but is no GPS orbit is passed over with the line of its PRN and
// the reason; the other 30 are used. A file of nothing else is refused saying so.
TEST(SemReader, ImpossibleOrbitsArePassedOverWithTheirLine) {
    const std::string text = SemText();
    const struct {
        const char *what;
        int line;
        std::string replacement;
        const char *reason; // after "G01："
    } cases[] = {
        {"sqrt(A) of a perigee inside the Earth", 8, " 1.0E+03 -2.0E-01  1.4E-01",
         "长半轴 1000 km"},
        {"sqrt(A) of zero", 8, " 0.0 -2.0E-01  1.4E-01", "长半轴 0 km"},
        {"sqrt(A) a million times too large", 8, " 5.1536E+09 -2.0E-01  1.4E-01",
         "长半轴 2.65596e"},
        {"eccentricity of a hyperbola", 7, " 1.5 6.8E-03 -2.4E-09", "偏心率 1.5"},
        {"eccentricity with the perigee inside the Earth", 7, " 0.999 6.8E-03 -2.4E-09",
         "偏心率 0.999"},
        {"inclination of 0.3 + 0.5 semicircles", 7, " 5.1E-03 5.0E-01 -2.4E-09", "轨道倾角 144"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(WithLine(text, c.line, c.replacement));
        const SemReadResult r = ReadSem(in);
        ASSERT_FALSE(r.refusal) << r.refusal->reason;
        EXPECT_EQ(r.almanacs.size(), 30u);
        ASSERT_EQ(r.passedOver.size(), 1u);
        EXPECT_EQ(r.passedOver[0].line, 4);
        EXPECT_EQ(r.passedOver[0].reason.rfind(std::string("G01：") + c.reason, 0), 0u)
            << r.passedOver[0].reason;
    }
    // Only the first record, and it no orbit.
    const std::string first = WithLine(text, 8, " 0.0 -2.0E-01  1.4E-01");
    std::istringstream in(first.substr(0, first.find("\n\n", first.find("\n\n") + 2) + 1));
    const SemReadResult none = ReadSem(in);
    ASSERT_TRUE(none.refusal);
    EXPECT_EQ(none.refusal->line, 4);
    EXPECT_EQ(none.refusal->reason.rfind("文件中的 1 个记录都不是可能的轨道", 0), 0u)
        << none.refusal->reason;
}

TEST(SemReader, ValuesThatAreNoOrbitOrNoTimeAreRefusedOnTheirLine) {
    const std::string text = SemText();
    // lines of the first record: 7 e, delta-i, Omega-dot; 8 sqrt(A), Omega0, omega;
    // 9 M0, af0, af1
    const struct {
        const char *what;
        int line;
        std::string replacement;
        int refusedAt;
    } cases[] = {
        {"NaN inclination", 7, " 5.1E-03 nan -2.4E-09", 9},
        {"infinite rate of right ascension", 7, " 5.1E-03 6.8E-03 inf", 9},
        {"af0 beyond single precision", 9, " 4.5E-01 1.0E+300 0.0", 9},
        {"toa at the end of the week", 2, " 862 604800", 2},
        {"toa of a fraction", 2, " 862 319488.5", 2},
        {"NaN PRN", 4, "nan", 4},
        {"PRN of a fraction", 4, "5.5", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(WithLine(text, c.line, c.replacement));
        const SemReadResult r = ReadSem(in);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->line, c.refusedAt) << r.refusal->reason;
        EXPECT_TRUE(r.almanacs.empty());
    }
}
