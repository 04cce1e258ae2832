// QtCanvas and the chart files: drawing through a real QPainter.

#include "plan/ruzidedoc.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"
#include "views/chartkit.h"
#include "views/isdopview.h"
#include "views/qt/chartexport.h"
#include "views/qt/chartrender.h"
#include "views/qt/qtcanvas.h"
#include "views/svnumview.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>

using plantest::SetSite;
using plantest::SetWindow;
using namespace std::chrono;

namespace {

// Fonts and painting need a QGuiApplication for the whole test program (the test environment
// puts it on the offscreen platform).
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override { m_pApp = std::make_unique<QGuiApplication>(m_argc, m_argv); }
    void TearDown() override { m_pApp.reset(); }

private:
    int m_argc = 1;
    char m_name[14] = "test_views_qt";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_pApp;
};
const testing::Environment *const g_gui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

QImage WhiteImage(int w, int h, int dpi = 96) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

// Bounding box of the pixels that are not white.
QRect Ink(const QImage &image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

Rgb PixelAt(const QImage &image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

// A real two-day forecast from the bundled sample almanac.
struct ForecastDoc {
    CRuZideDoc doc;
    ForecastDoc() {
        const sys_seconds start = sys_days{2025y / April / 16} + 16h;
        SetWindow(doc, start, start + 48h);
        SetSite(doc, {0.6965, 2.0313, 50.0}); // about 39.9 N, 116.4 E
        doc.ImportFile(TRIVORA_SOURCE_DIR "/res/sample/almanac.yuma.txt");
        doc.ComputePlan();
    }
};

} // namespace

TEST(QtCanvas, TextMetricsFollowTheDeviceResolution) {
    QImage screen = WhiteImage(100, 100, 96);
    QImage paper = WhiteImage(100, 100, 600);
    QPainter ps(&screen);
    QPainter pp(&paper);
    ps.setFont(ChartFont());
    pp.setFont(ChartFont());
    const TextMetrics s = QtCanvas(ps, false).Metrics();
    const TextMetrics p = QtCanvas(pp, true).Metrics();
    EXPECT_GT(s.height, s.aveCharWidth);
    EXPECT_GT(s.aveCharWidth, 0);
    EXPECT_GE(s.height, 8);
    EXPECT_LE(s.height, 40);
    // 600 dpi is 6.25 times 96 dpi; rounding of the font sizes allows some slack
    EXPECT_NEAR(static_cast<double>(p.height) / s.height, 6.25, 0.8);
    EXPECT_NEAR(static_cast<double>(p.aveCharWidth) / s.aveCharWidth, 6.25, 1.2);
    const Size e = QtCanvas(ps, false).TextExtent("12:00");
    EXPECT_EQ(e.cy, s.height);
    EXPECT_GT(e.cx, 2 * s.aveCharWidth);
}

TEST(QtCanvas, ChineseTextHasGlyphs) {
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("WenQuanYi Micro Hei")))
        << "install fonts-wqy-microhei";
    QImage image = WhiteImage(300, 60);
    QPainter painter(&image);
    painter.setFont(ChartFont());
    QtCanvas canvas(painter, false);
    const Size e = canvas.TextExtent("没有历书数据！");
    EXPECT_GT(e.cx, 6 * canvas.Metrics().aveCharWidth);
    canvas.TextOut({5, 5}, "没有历书数据！", Align::LeftTop);
    painter.end();
    const QRect ink = Ink(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), e.cx / 2);
}

TEST(QtCanvas, TextLiesOnTheSideItsAlignmentNames) {
    struct Case {
        Align align;
        bool leftOfAnchor; // ink to the left of x (right aligned)
        int vertical;      // -1 ink above y, +1 below it
    };
    const Case cases[] = {
        {Align::LeftTop, false, +1},      {Align::RightTop, true, +1},
        {Align::LeftBottom, false, -1},   {Align::RightBottom, true, -1},
        {Align::RightBaseline, true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.align));
        QImage image = WhiteImage(200, 200);
        QPainter painter(&image);
        painter.setFont(ChartFont());
        QtCanvas canvas(painter, false);
        canvas.TextOut({100, 100}, "88", c.align);
        painter.end();
        const QRect ink = Ink(image);
        ASSERT_FALSE(ink.isEmpty());
        if (c.leftOfAnchor) {
            EXPECT_LE(ink.right(), 100);
        } else {
            EXPECT_GE(ink.left(), 100);
        }
        if (c.vertical > 0) {
            EXPECT_GE(ink.top(), 100);
        } else {
            EXPECT_LE(ink.bottom(), 100);
        }
        EXPECT_LT(ink.width(), 60);
        EXPECT_GT(ink.height(), 3);
    }
}

TEST(QtCanvas, PensBrushesAndShapes) {
    QImage image = WhiteImage(200, 100);
    QPainter painter(&image);
    QtCanvas canvas(painter, false);
    canvas.SelectPen(Pen::Solid(0, {255, 0, 0}));
    canvas.MoveTo({10, 10});
    canvas.LineTo({190, 10});
    canvas.SelectPen(Pen::Dotted(0, {0, 0, 255}));
    canvas.MoveTo({10, 20});
    canvas.LineTo({190, 20});
    const Pen dotted = canvas.SelectPen(Pen::Null());
    EXPECT_EQ(dotted, Pen::Dotted(0, {0, 0, 255}));
    const Brush white = canvas.SelectBrush(Brush::Solid({0, 255, 0}));
    EXPECT_EQ(white, Brush::Solid({255, 255, 255}));
    canvas.Rectangle({50, 90, 70, 40}); // edges in either order
    canvas.SelectBrush(Brush::Null());
    canvas.SelectPen(Pen::Solid(0, {0, 0, 0}));
    canvas.Ellipse({100, 40, 140, 80});
    const Point triangle[] = {{150, 40}, {190, 40}, {170, 80}};
    canvas.FillPolygon(triangle, {255, 0, 255});
    painter.end();

    int red = 0, blue = 0, gaps = 0;
    for (int x = 10; x < 190; ++x) {
        red += PixelAt(image, x, 10) == Rgb{255, 0, 0};
        const bool isBlue = PixelAt(image, x, 20) == Rgb{0, 0, 255};
        blue += isBlue;
        gaps += !isBlue;
    }
    EXPECT_EQ(red, 180);
    EXPECT_GT(blue, 40); // a dotted line: dots and gaps
    EXPECT_GT(gaps, 40);
    EXPECT_EQ(PixelAt(image, 60, 60), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelAt(image, 50, 40), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelAt(image, 70, 60), (Rgb{255, 255, 255}));  // right edge is outside
    EXPECT_EQ(PixelAt(image, 120, 60), (Rgb{255, 255, 255})); // ellipse without fill
    EXPECT_EQ(PixelAt(image, 100, 60), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(image, 170, 50), (Rgb{255, 0, 255}));
}

TEST(QtCanvas, OutlinesAndFillsOnPaper) {
    const Rgb green{0, 255, 0};
    const Rgb white{255, 255, 255};
    QImage image = WhiteImage(200, 200, 600);
    QPainter painter(&image);
    QtCanvas canvas(painter, true);
    canvas.SelectPen(Pen::Solid(40, kBlack));
    canvas.SelectBrush(Brush::Null());
    canvas.Rectangle({50, 50, 150, 150});
    // no outline after a dotted pen: the interior alone, without dots
    canvas.SelectPen(Pen::Dotted(0, kBlack));
    canvas.SelectPen(Pen::Null());
    canvas.SelectBrush(Brush::Solid(green));
    canvas.Rectangle({80, 80, 120, 120});
    painter.end();
    // 17 units out along the diagonal from the corner lies inside a round corner and outside
    // a bevelled one
    EXPECT_EQ(PixelAt(image, 38, 38), kBlack);
    EXPECT_EQ(PixelAt(image, 100, 100), green);
    EXPECT_EQ(PixelAt(image, 118, 118), green);
    EXPECT_EQ(PixelAt(image, 119, 100), white);
    EXPECT_EQ(PixelAt(image, 100, 119), white);
}

TEST(QtCanvas, DottedPenDotsKeepTheirLengthOnPaper) {
    struct Case {
        int dpi;
        int shrink; // the page drawn that many times smaller, as print preview shows it
        int dot;    // dot length in the image [pixels]
    };
    const Case cases[] = {{96, 1, 1}, {300, 1, 3}, {600, 1, 6}, {600, 6, 1}, {600, 2, 3}};
    for (const auto &[dpi, shrink, dot] : cases) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi shrunk " << shrink);
        QImage image = WhiteImage(400, 20, dpi);
        QPainter painter(&image);
        painter.scale(1.0 / shrink, 1.0 / shrink);
        QtCanvas canvas(painter, true);
        canvas.SelectPen(Pen::Dotted(0, {0, 0, 0}));
        canvas.MoveTo({0, 10 * shrink});
        canvas.LineTo({399 * shrink, 10 * shrink});
        painter.end();
        std::vector<int> runs; // lengths of the runs of ink along the line
        int run = 0;
        for (int x = 0; x < 400; ++x) {
            if (PixelAt(image, x, 10) == Rgb{0, 0, 0}) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        ASSERT_GT(runs.size(), 10u);
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            EXPECT_NEAR(runs[i], dot, 1) << i;
    }
}

TEST(QtCanvas, CountChartBarsLandWhereTheLayoutPutsThem) {
    CRuZideDoc doc;
    SetWindow(doc, sys_days{2025y / April / 16}, sys_days{2025y / April / 16} + 1h);
    for (const int v : {5, 9, 17, 0})
        ResultOf(doc).m_epochs.push_back({0, static_cast<std::uint8_t>(v), 2.0});
    // As the window draws it: a file's title block would move the chart down.
    QImage image(1000, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(ChartFont());
    painter.fillRect(0, 0, 1000, 500, Qt::white);
    DrawChart(CSVNumView(doc), painter, {1000, 500}, false, false);
    painter.end();
    // R = (200, 100, 800, 400), u = 18; three bars of width 200
    EXPECT_EQ(PixelAt(image, 300, 399 - 18 * 5 + 5), LevelColourTable[5]);
    EXPECT_EQ(PixelAt(image, 500, 399 - 18 * 9 + 5), LevelColourTable[9]);
    EXPECT_EQ(PixelAt(image, 700, 399 - 18 * 16 + 5), LevelColourTable[16]);
    EXPECT_EQ(PixelAt(image, 300, 399 - 18 * 5 - 5), (Rgb{255, 255, 255})); // above the bar
    EXPECT_EQ(PixelAt(image, 900, 300), (Rgb{255, 255, 255}));              // margin
    // a bar has no outline and stops one unit short of its bottom: the axis under it stays
    // two units thick
    EXPECT_EQ(PixelAt(image, 300, 399), kBlack);
    EXPECT_EQ(PixelAt(image, 300, 400), kBlack);
}

// A file carries the title block at the top of its page, in the band the window leaves
// blank above the chart's margin; the window shows none (a store of GPS almanacs alone looks
// as before on screen).
TEST(ChartExport, AFileCarriesTheTitleBlockTheWindowDoesNot) {
    ForecastDoc f;
    ASSERT_FALSE(f.doc.Result().m_epochs.empty());
    const CSVNumView chart(f.doc);
    const QImage file = RenderChart(chart, {1000, 500});
    QImage window(1000, 500, QImage::Format_RGB32);
    QPainter painter(&window);
    painter.setFont(ChartFont());
    painter.fillRect(0, 0, 1000, 500, Qt::white);
    DrawChart(chart, painter, {1000, 500}, false, false);
    painter.end();
    const QRect band(0, 0, 1000, 60);
    EXPECT_FALSE(Ink(file.copy(band)).isEmpty());
    EXPECT_TRUE(Ink(window.copy(band)).isEmpty());
    // The block's lines start a tenth of the width in.
    EXPECT_EQ(Ink(file.copy(band)).left(), 100);
}

TEST(ChartExport, WritesEachFileTypeAndRefusesBadRequests) {
    ForecastDoc f;
    ASSERT_FALSE(f.doc.Result().m_epochs.empty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    struct Case {
        ChartKind kind;
        std::string file;
        Size size;
        bool ok;
        const char *magic;
    };
    const Case cases[] = {
        {ChartKind::Count, "count.png", {640, 400}, true, "\x89PNG"},
        {ChartKind::Dop, "dop.PNG", {1200, 800}, true, "\x89PNG"},
        {ChartKind::Dop, "dop.svg", {800, 600}, true, "<?xml"},
        {ChartKind::Count, "count.pdf", {0, 0}, true, "%PDF"}, // size does not matter
        {ChartKind::Count, "count.bmp", {640, 400}, false, nullptr},
        {ChartKind::Count, "count", {640, 400}, false, nullptr},
        {ChartKind::Count, "zero.png", {0, 400}, false, nullptr},
        {ChartKind::Count, "huge.png", {100000, 400}, false, nullptr},
        {ChartKind::Dop, "no/such/dir/dop.png", {640, 400}, false, nullptr},
        {ChartKind::Dop, "no/such/dir/dop.pdf", {640, 400}, false, nullptr},
        {ChartKind::Dop, "no/such/dir/dop.svg", {640, 400}, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = base + c.file;
        const std::string error = ExportChart(c.kind, f.doc, path, c.size);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(error, "");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.magic));
        if (std::string(c.magic) == "%PDF") { // one A4 page, landscape
            EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842"));
        }
        if (std::string(c.magic) == "\x89PNG") {
            const QImage image(QString::fromStdString(path));
            EXPECT_EQ(image.size(), QSize(c.size.cx, c.size.cy));
        }
    }
}
