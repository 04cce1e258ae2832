// The charts and the list page in either language: with the English catalogue installed no
// Chinese character is drawn or shown, and with none installed every chart draws exactly the
// Chinese texts it always has (the golden file below: every text beyond ASCII, readouts too).
//
// To regenerate the golden file after a deliberate change of a chart's Chinese texts:
//   TRIVORA_REGENERATE=1 build/tests/test_views --gtest_filter='ChartLanguage.*'

#include "core/constants.h"
#include "core/text/texts.h"
#include "plan/ruzidedoc.h"
#include "tests/support/englishtexts.h"
#include "tests/support/plantesting.h"
#include "tests/support/recordingcanvas.h"
#include "views/almlistmodel.h"
#include "views/chartview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono;

namespace {

const std::string kGolden = TRIVORA_FIXTURES "/views/chart-texts-zh.txt";

// The first code point of a CJK character or CJK punctuation (full-width forms, ideographic
// space) in a UTF-8 text, or 0.
char32_t FirstCjk(const std::string &text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF))
            return c;
        i += static_cast<std::size_t>(n);
    }
    return 0;
}

// The two stores of the program's looks: the sample's GPS almanacs over two days at Beijing,
// and a broadcast file of every system (legend, ids, unhealthy satellites) over a day.
struct Docs {
    CRuZideDoc gps;
    CRuZideDoc mixed;
    Docs() {
        const GeodeticPoint beijing{(39 + 54 / 60.0 + 27 / 3600.0) * constants::kPi / 180,
                                    (116 + 23 / 60.0 + 17 / 3600.0) * constants::kPi / 180, 50.0};
        plantest::LoadSampleWindow(gps, 48h);
        plantest::SetSite(gps, beijing);
        gps.ComputePlan();
        mixed.ImportFile(std::string(TRIVORA_FIXTURES) +
                         "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
        plantest::SetWindow(mixed, sys_days{2023y / March / 12} + 4h,
                            sys_days{2023y / March / 13} + 4h);
        plantest::SetSite(mixed, beijing);
        mixed.ComputePlan();
    }
};

const Docs &TheDocs() {
    static const Docs docs;
    return docs;
}

// Every text each chart of each store draws, and every readout across its middle line, by
// case ("gps track", "mixed dop", ...) in drawing order.
std::map<std::string, std::vector<std::string>> ChartTexts() {
    std::map<std::string, std::vector<std::string>> found;
    const Docs &docs = TheDocs();
    for (const auto &[store, doc] :
         {std::pair<const char *, const CRuZideDoc *>{"gps", &docs.gps}, {"mixed", &docs.mixed}}) {
        for (const ChartKind kind :
             {ChartKind::Track, ChartKind::Sky, ChartKind::Count, ChartKind::Dop}) {
            const std::unique_ptr<CChartView> view = MakeChartView(kind, *doc);
            for (const bool printing : {false, true}) {
                RecordingCanvas canvas({900, 600}, printing);
                view->OnDraw(canvas);
                auto &texts = found[std::string(store) + " " + std::string(ChartKindName(kind)) +
                                    (printing ? " printed" : "")];
                for (const auto &op : canvas.OfKind(RecordingCanvas::OpKind::Text))
                    texts.push_back(op.text);
                if (printing)
                    continue;
                for (int x = 0; x < 900; x += 30)
                    if (const auto readout = view->ReadoutAt(canvas, {x, 300}))
                        texts.push_back("readout " + readout->text);
            }
        }
    }
    return found;
}

} // namespace

TEST(ChartLanguage, EnglishDrawsNoChineseCharacter) {
    const plantest::EnglishTexts english;
    int readouts = 0;
    for (const auto &[name, texts] : ChartTexts()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(texts.empty());
        for (const std::string &text : texts) {
            EXPECT_EQ(FirstCjk(text), 0u) << text;
            readouts += text.rfind("readout ", 0) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(readouts, 0);
    // The sky plot's header reads the window's start in the English date form.
    const auto sky = ChartTexts()["gps sky"];
    EXPECT_NE(std::find(sky.begin(), sky.end(), "Start: 16 Apr 2025 16:44"), sky.end());
}

TEST(ChartLanguage, ChineseDrawsTheTextsItAlwaysHas) {
    // The texts a translation could change: those with more than ASCII in them.
    std::ostringstream drawn;
    for (const auto &[name, texts] : ChartTexts()) {
        drawn << "== " << name << "\n";
        for (const std::string &text : texts)
            if (std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; }))
                drawn << text << "\n";
    }
    if (std::getenv("TRIVORA_REGENERATE")) {
        std::ofstream(kGolden, std::ios::binary) << drawn.str();
        GTEST_SKIP() << "wrote " << kGolden;
    }
    std::ifstream in(kGolden, std::ios::binary);
    ASSERT_TRUE(in) << kGolden;
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(drawn.str(), golden.str());
}

TEST(ChartLanguage, TheListInEnglishHasNoChineseCharacter) {
    const plantest::EnglishTexts english;
    const Docs &docs = TheDocs();
    std::vector<std::string> texts{AlmListModel::Title()};
    for (const auto &column : AlmListModel::Columns())
        texts.push_back(column.m_heading);
    for (const auto &column : AlmListModel::RecordColumns())
        texts.push_back(column.m_heading);
    for (const AlmListRow &row : AlmListModel::Rows(docs.gps.Store().m_almanacs))
        texts.insert(texts.end(), row.m_cells.begin(), row.m_cells.end());
    for (const AlmListRow &row : AlmListModel::Rows({}))
        texts.insert(texts.end(), row.m_cells.begin(), row.m_cells.end());
    for (const auto &row : AlmListModel::RecordRows(docs.mixed.RecordList()))
        texts.insert(texts.end(), row.m_cells.begin(), row.m_cells.end());
    for (const RecordKind kind :
         {RecordKind::Almanac, RecordKind::Broadcast, RecordKind::ElementSet}) {
        texts.push_back(AlmListModel::KindText(kind));
        texts.push_back(AlmListModel::DeleteText(kind));
    }
    texts.push_back(AlmListModel::UnhealthyText());
    for (const std::string &text : texts)
        EXPECT_EQ(FirstCjk(text), 0u) << text;
    // The reference time of the sample's almanacs in the English list form.
    EXPECT_EQ(
        AlmListModel::Rows(docs.gps.Store().m_almanacs).front().m_cells[AlmListModel::kColumnTime],
        "16 Apr 2025 16:44:48");
}
