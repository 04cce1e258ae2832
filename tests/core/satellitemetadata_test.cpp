// The IGS satellite metadata file: the PRN-to-satellite assignments over time (PRN G01
// passed from SVN G063 to G049 and on to G080 in 2024), GLONASS channels, and refusals of
// damaged files with their line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/formats/satellitemetadata.h"

namespace {

using namespace std::chrono;

SatelliteMetadataRead ReadText(const std::string &text) {
    std::istringstream in(text);
    return ReadSatelliteMetadata(in);
}

const SatelliteMetadata &Shipped() {
    static const SatelliteMetadataRead read = [] {
        std::ifstream in(std::string(TRIVORA_SOURCE_DIR) +
                             "/res/satellites/igs_satellite_metadata.snx",
                         std::ios::binary);
        return ReadSatelliteMetadata(in);
    }();
    EXPECT_FALSE(read.refusal) << read.refusal->line << ": " << read.refusal->reason;
    return read.metadata;
}

sys_seconds Day(int y, unsigned m, unsigned d, int h = 12) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h};
}

TEST(SatelliteMetadata, TheShippedFileReadsWhole) {
    const SatelliteMetadata &meta = Shipped();
    // the data lines of each block the file's notes count
    EXPECT_EQ(meta.satellites.size(), 291u);
    EXPECT_EQ(meta.prns.size(), 374u);
    EXPECT_EQ(meta.channels.size(), 145u);
}

TEST(SatelliteMetadata, ThePrnIsTakenAtTheTimeItIsAskedFor) {
    const SatelliteMetadata &meta = Shipped();
    const SatId g01{GnssSystem::Gps, 1}, g04{GnssSystem::Gps, 4};
    struct Case {
        SatId prn;
        sys_seconds t;
        const char *svn; // "" for none
        const char *block;
    } cases[] = {
        {g01, Day(2023, 6, 1), "G063", "GPS-IIF"},
        // G063 to 2024:103 (12 April), G049 from 2024:113 (22 April): a gap between
        {g01, Day(2024, 4, 12, 0), "G063", "GPS-IIF"},
        {g01, Day(2024, 4, 17), "", ""},
        {g01, Day(2024, 4, 22, 1), "G049", "GPS-IIR-M"},
        // G049 to 2024:352 00:00 and G080 from that instant: the one beginning wins
        {g01, sys_days{year{2024} / December / 17} + seconds{0}, "G080", "GPS-IIIA"},
        {g01, Day(2026, 1, 1), "G080", "GPS-IIIA"},
        {g04, Day(1980, 1, 1), "G001", "GPS-I"},
        {g04, Day(2023, 6, 1), "G074", "GPS-IIIA"},
    };
    for (const Case &c : cases) {
        const auto *sat = meta.SatelliteAt(c.prn, c.t);
        EXPECT_EQ(sat ? sat->svn : std::string(), c.svn)
            << c.prn.ToString() << " " << c.t.time_since_epoch().count();
        EXPECT_EQ(sat ? sat->block : std::string(), c.block);
    }
}

TEST(SatelliteMetadata, GlonassChannelsFollowTheSatellite) {
    // R701 carried channel 1 from 2003:344 to 2009:258 (the file's first channel line)
    const auto text = "%=SNX 2.02 DLR 26:035:25117 DLR 78:053:00000 00:000:00000 P 00000 0\r\n"
                      "+SATELLITE/IDENTIFIER\r\n"
                      " R701 2003-056C  28112 GLO-M           Launched 2003-12-10\r\n"
                      "-SATELLITE/IDENTIFIER\r"
                      "+SATELLITE/PRN\n"
                      " R701 2003:344:00000 2009:258:86399 R06\r\n"
                      "-SATELLITE/PRN\r\n"
                      "+SATELLITE/FREQUENCY_CHANNEL\r\n"
                      "*SVN_ Valid_From____ Valid_To______ chn Comment\r\n"
                      " R701 2003:344:00000 2009:258:86399   1 [FC10]\r\n"
                      "-SATELLITE/FREQUENCY_CHANNEL\r\n"
                      "%ENDSNX\r\n";
    const auto read = ReadText(text);
    ASSERT_FALSE(read.refusal) << read.refusal->reason;
    const SatId r06{GnssSystem::Glonass, 6};
    EXPECT_EQ(read.metadata.ChannelAt(r06, Day(2005, 1, 1)), 1);
    EXPECT_EQ(read.metadata.ChannelAt(r06, Day(2010, 1, 1)), std::nullopt);
    EXPECT_EQ(read.metadata.SatelliteAt(r06, Day(2005, 1, 1))->block, "GLO-M");
    // the real file: R730 carries channel 1 in 2023 (with R06 on the opposite slot)
    EXPECT_TRUE(Shipped().ChannelAt(SatId{GnssSystem::Glonass, 1}, Day(2023, 6, 1)).has_value());
}

TEST(SatelliteMetadata, DamagedFilesAreRefusedWithTheirLine) {
    const std::string head =
        "%=SNX 2.02 DLR 26:035:25117 DLR 78:053:00000 00:000:00000 P 00000 0\n";
    const std::string ids =
        "+SATELLITE/IDENTIFIER\n G063 2011-036A  37753 GPS-IIF\n-SATELLITE/IDENTIFIER\n";
    struct Case {
        std::string text;
        std::int64_t line;
        const char *reason;
    } cases[] = {
        {"not a sinex\n", 1, "%=SNX"},
        {head + "+SITE/ID\n ABCD\n-SITE/ID\n", 0, "SATELLITE/IDENTIFIER"},
        {head + ids + "+SATELLITE/PRN\n G063 2011:197:00000 2024:103:00000 G01\n", 6,
         "SATELLITE/PRN"},
        {head + ids + "+SATELLITE/PRN\n G063 2011:397:00000 2024:103:00000 G01\n-SATELLITE/PRN\n",
         6, "2011:397"},
        {head + ids + "+SATELLITE/PRN\n G063 2024:103:00000 2011:197:00000 G01\n-SATELLITE/PRN\n",
         6, "2011:197"},
        {head + ids + "+SATELLITE/PRN\n G063 2011:197:00000 2024:103:00000 R01\n-SATELLITE/PRN\n",
         6, "R01"},
        {head + ids + "+SATELLITE/PRN\n X063 2011:197:00000 2024:103:00000 G01\n-SATELLITE/PRN\n",
         6, "X063"},
        {head + "+SATELLITE/IDENTIFIER\n G063 2011-036A  3775x GPS-IIF\n-SATELLITE/IDENTIFIER\n", 3,
         "3775x"},
        {head + ids +
             "+SATELLITE/FREQUENCY_CHANNEL\n R701 2003:344:00000 2009:258:86399  25\n"
             "-SATELLITE/FREQUENCY_CHANNEL\n",
         6, "25"},
        {head + ids + "+SATELLITE/PRN\n-SATELLITE/PLANE\n", 6, "SATELLITE/PLANE"},
    };
    for (const Case &c : cases) {
        const auto read = ReadText(c.text);
        ASSERT_TRUE(read.refusal) << c.text;
        EXPECT_EQ(read.refusal->line, c.line) << c.text;
        EXPECT_NE(read.refusal->reason.find(c.reason), std::string::npos) << read.refusal->reason;
        EXPECT_TRUE(read.metadata.satellites.empty());
    }
}

} // namespace
