#include "plan/sitelist.h"
#include "tests/support/englishtexts.h"

#include <gtest/gtest.h>

TEST(SiteList, ReadsPlainListsHeadersQuotesAndComments) {
    const SiteListRead plain = ReadSiteList("# survey sites\n"
                                            "BJFS, 39:54:27N, 116:23:17E, 50\n"
                                            "\n"
                                            "\"Sydney, Observatory Hill\",-33.8597,151.2053,40\r\n"
                                            "\"say \"\"hi\"\"\",1,2,3");
    ASSERT_TRUE(plain.Ok()) << plain.Message();
    ASSERT_EQ(plain.m_sites->size(), 3u);
    const SiteEntry &a = (*plain.m_sites)[0];
    EXPECT_EQ(a.m_strName, "BJFS");
    EXPECT_EQ(a.m_strLatitude, "39:54:27N");
    EXPECT_EQ(a.m_strLongitude, "116:23:17E");
    EXPECT_EQ(a.m_strHeight, "50");
    EXPECT_FALSE(a.m_strElevMask);
    EXPECT_EQ(a.m_nLine, 2);
    EXPECT_EQ((*plain.m_sites)[1].m_strName, "Sydney, Observatory Hill");
    EXPECT_EQ((*plain.m_sites)[1].m_strHeight, "40");
    EXPECT_EQ((*plain.m_sites)[1].m_nLine, 4);
    EXPECT_EQ((*plain.m_sites)[2].m_strName, "say \"hi\"");

    // a header may reorder the columns and add the mask
    const SiteListRead header = ReadSiteList("\xEF\xBB\xBFLat,Lon,Name,Mask,Height\n"
                                             "10,20,a,15,0\n");
    ASSERT_TRUE(header.Ok()) << header.Message();
    const SiteEntry &h = header.m_sites->front();
    EXPECT_EQ(h.m_strName, "a");
    EXPECT_EQ(h.m_strLatitude, "10");
    EXPECT_EQ(h.m_strLongitude, "20");
    EXPECT_EQ(h.m_strHeight, "0");
    EXPECT_EQ(h.m_strElevMask, "15");
}

TEST(SiteList, RefusalsNameTheLine) {
    const plantest::EnglishTexts english; // the words of a run outside a Chinese locale
    struct Case {
        const char *text;
        long line;
        const char *reason; // a part of it
    };
    const Case cases[] = {
        {"", 0, "no site"},
        {"# nothing\n\n", 0, "no site"},
        {"name,lat,lon,height\n", 0, "no site"},
        {"a,1,2\n", 1, "3 fields"},
        {"a,1,2,3\nb,1,2,3,4\n", 2, "5 fields"},
        {"a,1,2,3\n,1,2,3\n", 2, "name is empty"},
        {"a,1,,3\n", 1, "lon is empty"},
        {"a,1,2,3\na,4,5,6\n", 2, "used twice"},
        {"\"a,1,2,3\n", 1, "closing quote"},
        {"\"a\"x,1,2,3\n", 1, "closing quote"},
        {"a,1,2,3,\n", 1, "mask is empty"},
    };
    for (const Case &c : cases) {
        const SiteListRead r = ReadSiteList(c.text);
        EXPECT_FALSE(r.Ok()) << c.text;
        EXPECT_EQ(r.m_refusal.line, c.line) << c.text;
        EXPECT_NE(r.m_refusal.reason.find(c.reason), std::string::npos)
            << c.text << ": " << r.Message();
    }
}

// Lines end in LF, CR LF or a lone CR (old Mac files), mixed too; a quoted name keeps its
// comma whatever the ending, and a refusal counts each line once.
TEST(SiteList, ReadsEveryLineEnding) {
    const plantest::EnglishTexts english;
    struct Case {
        const char *text;
        std::vector<std::pair<std::string, long>> sites; // name and line; none: refused
        long refusedLine;
    };
    const Case cases[] = {
        {"a,1,2,3\rb,4,5,6\r", {{"a", 1}, {"b", 2}}, 0},
        {"name,lat,lon,height\r\"x, y\",1,2,3\r\n\rz,4,5,6", {{"x, y", 2}, {"z", 4}}, 0},
        {"# sites\r\"Sydney, Observatory Hill\",-33.86,151.21,40\r",
         {{"Sydney, Observatory Hill", 2}},
         0},
        {"a,1,2,3\rb,1,2\r", {}, 2},
    };
    for (const Case &c : cases) {
        const SiteListRead r = ReadSiteList(c.text);
        ASSERT_EQ(r.Ok(), c.refusedLine == 0) << c.text << ": " << r.Message();
        if (!r.Ok()) {
            EXPECT_EQ(r.m_refusal.line, c.refusedLine) << c.text;
            continue;
        }
        ASSERT_EQ(r.m_sites->size(), c.sites.size()) << c.text;
        for (std::size_t i = 0; i < c.sites.size(); ++i) {
            EXPECT_EQ((*r.m_sites)[i].m_strName, c.sites[i].first) << c.text;
            EXPECT_EQ((*r.m_sites)[i].m_nLine, c.sites[i].second) << c.text;
        }
    }
}
