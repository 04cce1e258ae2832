#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <optional>

#include "core/orbits/almanac.h"
#include "tests/support/englishtexts.h"
#include "tests/support/memoryarchive.h"

namespace {

TEST(AlmanacWeek, WidensTowardTheReference) {
    struct Case {
        int reference;
        std::int32_t week;
        std::int32_t full;
    };
    const Case cases[] = {
        {2447, 399, 2447},  {2447, 358, 2406},
        {2447, 1000, 2024}, {2447, 1924, 1924}, // already a full week
        {1382, 358, 1382},  {1382, 799, 1823},
        {1382, 1382, 1382}, {2447, 911, 1935}, // R - 512 belongs to the window
        {2447, 910, 2958},                     // R - 513 does not: the cycle above is taken
        {2447, 1023, 2047}, {2447, 0, 2048},
        {300, 900, 900}, // the window reaches below week 0: never a negative week
        {2447, -1, -1},  // not a modulo-1024 week
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WidenWeek(c.week, c.reference), c.full)
            << "R " << c.reference << " week " << c.week;
        CAlmanac a;
        a.m_week = c.week;
        a.m_toa = 0;
        EXPECT_EQ(a.ApplyWeekRule(c.reference), c.full != c.week);
        EXPECT_EQ(a.GpsTime(), static_cast<std::int32_t>(std::int64_t{c.full} * 604800));
        EXPECT_EQ(a.m_week, c.full) << "written back";
        EXPECT_FALSE(a.ApplyWeekRule(c.reference)) << "once is enough";
    }
}

TEST(AlmanacWeek, FullWeekIsKeptWhenTheReferenceMoves) {
    CAlmanac a;
    a.m_week = 358;
    a.ApplyWeekRule(1382);
    EXPECT_FALSE(a.ApplyWeekRule(2447));
    EXPECT_EQ(a.m_week, 1382);
}

TEST(AlmanacKey, GpsTimeAndSortKey) {
    for (std::int32_t printed : {358, 1382}) {
        CAlmanac a;
        a.m_week = printed;
        a.m_toa = 405504;
        a.m_prn = 5;
        a.ApplyWeekRule(1382);
        EXPECT_EQ(a.SortKey(), 214077210629);
        EXPECT_EQ(a.GpsTime(), 836239104);
    }
    // PRN is zero-extended and orders records within one reference time.
    CAlmanac hi;
    hi.m_week = 1382;
    hi.m_toa = 405504;
    hi.m_prn = 255;
    EXPECT_EQ(hi.SortKey(), 836239104LL * 256 + 255);
}

CAlmanac SampleRecord() {
    CAlmanac a;
    a.m_prn = 0x1F;
    a.m_week = -2; // stored as held, whatever it is
    a.m_toa = 0x01020304;
    a.m_health = 0x3F;
    a.m_reserved1 = 0xA5;
    a.m_reserved2 = 0x5A;
    a.m_af1 = -3.637978807e-12f;
    a.m_af0 = 3.604888916e-4f;
    a.m_sqrtA = 5153.694336f;
    a.m_ecc = 7.648944855e-3f;
    a.m_m0 = -0.7555f;
    a.m_omega0 = std::bit_cast<float>(0x7FC00001u); // a NaN payload survives too
    a.m_omega = 0.3614f;
    a.m_deltaI = -0.0013f;
    a.m_omegaDot = -2.6e-9f;
    return a;
}

void ExpectSameBits(const CAlmanac &a, const CAlmanac &b) {
    EXPECT_EQ(a.m_prn, b.m_prn);
    EXPECT_EQ(a.m_week, b.m_week);
    EXPECT_EQ(a.m_toa, b.m_toa);
    EXPECT_EQ(a.m_health, b.m_health);
    EXPECT_EQ(a.m_reserved1, b.m_reserved1);
    EXPECT_EQ(a.m_reserved2, b.m_reserved2);
    const float CAlmanac::*floats[] = {
        &CAlmanac::m_af1,   &CAlmanac::m_af0,    &CAlmanac::m_sqrtA,
        &CAlmanac::m_ecc,   &CAlmanac::m_m0,     &CAlmanac::m_omega0,
        &CAlmanac::m_omega, &CAlmanac::m_deltaI, &CAlmanac::m_omegaDot};
    for (auto f : floats)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.*f), std::bit_cast<std::uint32_t>(b.*f));
}

TEST(AlmanacSerialize, RecordLayout) {
    CAlmanac a = SampleRecord();
    MemoryArchive out;
    a.Serialize(out);
    const std::vector<unsigned char> &b = out.Bytes();
    ASSERT_EQ(b.size(), CAlmanac::kRecordSize);
    EXPECT_EQ(b[0], 0x1F);
    EXPECT_EQ((std::vector<unsigned char>(b.begin() + 1, b.begin() + 12)),
              (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x3F,
                                          0xA5, 0x5A}));
    // floats as raw little-endian bit patterns, in record order
    const float floats[] = {a.m_af1,    a.m_af0,   a.m_sqrtA,  a.m_ecc,     a.m_m0,
                            a.m_omega0, a.m_omega, a.m_deltaI, a.m_omegaDot};
    for (int k = 0; k < 9; ++k) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(floats[k]);
        const std::size_t at = 12 + 4 * k;
        EXPECT_EQ(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24, bits)
            << "float " << k;
    }
}

TEST(AlmanacSerialize, RoundTripIsBitForBit) {
    const CAlmanac a = SampleRecord();
    MemoryArchive out;
    CAlmanac(a).Serialize(out);
    MemoryArchive in(out.Bytes(), 1);
    CAlmanac b;
    b.Serialize(in);
    ExpectSameBits(a, b);
    EXPECT_EQ(in.Position(), CAlmanac::kRecordSize);
}

TEST(AlmanacSerialize, OtherSchemaReadsNothing) {
    MemoryArchive out;
    SampleRecord().Serialize(out);
    for (unsigned schema : {0u, 2u, 0xFFFFFFFFu}) {
        MemoryArchive in(out.Bytes(), schema);
        CAlmanac b;
        b.m_prn = 7;
        b.Serialize(in);
        EXPECT_EQ(in.Position(), 0u) << schema;
        EXPECT_EQ(b.m_prn, 7);
    }
}

TEST(AlmanacSerialize, ShortRecordThrowsInTheRunsLanguageAndLeavesTheRecord) {
    MemoryArchive out;
    SampleRecord().Serialize(out);
    std::vector<unsigned char> cut(out.Bytes().begin(), out.Bytes().begin() + 47);
    MemoryArchive in(cut, 1);
    CAlmanac b;
    b.m_prn = 7;
    EXPECT_THROW(b.Serialize(in), CArchiveException);
    EXPECT_EQ(b.m_prn, 7);
    // what the exception says is in the language of the run it was raised in
    for (const bool english : {false, true}) {
        std::optional<plantest::EnglishTexts> words;
        if (english)
            words.emplace();
        MemoryArchive again(cut, 1);
        try {
            b.Serialize(again);
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException &e) {
            EXPECT_STREQ(e.what(), english ? "almanac file: unexpected end of data"
                                           : "历书文件：数据意外结束");
        }
    }
}

} // namespace
