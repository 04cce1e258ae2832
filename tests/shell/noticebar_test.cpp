// The forecast's warnings about its data in the bar above the pages: once per change of the
// data or the window, never in a message box, closed until a different warning comes, and
// under the chart on paper and in the files.
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QSettings>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "plan/ruzidedoc.h"
#include "shell/chartwidget.h"
#include "shell/commands.h"
#include "shell/dochistory.h"
#include "shell/kelvaneapp.h"
#include "shell/mainframe.h"
#include "shell/noticebar.h"
#include "shell/splittertabwnd.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"
#include "views/qt/chartexport.h"
#include "views/qt/chartrender.h"

namespace {

using namespace std::chrono;

const std::string kMixed =
    std::string(TRIVORA_FIXTURES) + "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx";
// The day of the mixed file's records (03:30 to 20:30 UTC).
const sys_days kRecordsDay{year{2023} / 3 / 12};

// The application on an empty store, its settings in a folder of its own; every message the
// host is asked to show is collected, and so is every notice the bar shows.
struct App {
    QTemporaryDir dir;
    CKelvaneApp app;
    QStringList messages;
    QStringList shown;
    bool started = false;

    App() {
        app.SetSettings(
            std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat));
        app.m_fnMessage = [this](const QString &text, const QString &, MessageKind) {
            messages << text;
        };
        started = app.InitInstance({});
        if (started)
            QObject::connect(Bar(), &CNoticeBar::Shown,
                             [this](const QString &notice) { shown << notice; });
    }
    CRuZideDoc &Doc() { return app.Document(); }
    CMainFrame &Frame() { return *app.MainFrame(); }
    CNoticeBar *Bar() { return app.MainFrame()->findChild<CNoticeBar *>(); }
    bool BarShown() { return Bar()->isVisibleTo(&Frame()); }
    // The settings' OK with the window from start, days long (UTC).
    void SetWindow(sys_time<seconds> start, hours length) {
        Plan plan = Doc().GetPlan();
        plan.m_timeStart = start;
        plan.m_timeEnd = start + length;
        plan.m_bLocalTime = false;
        Frame().History().ChangePlan(QStringLiteral("settings"), plan);
    }
    // One click on the sky plot's disc: a corner of the mask, and the forecast again.
    void ClickSky(QPoint offset) {
        Frame().Splitter()->SwitchToPage(1);
        auto *sky = qobject_cast<CChartWidget *>(Frame().ActiveView());
        QVERIFY(sky);
        QWidget *vp = sky->viewport();
        QTest::mouseClick(vp, Qt::LeftButton, {}, vp->rect().center() + offset);
    }
};

QString Utf8(const std::string &text) {
    return QString::fromStdString(text);
}

} // namespace

class NoticeBarTest : public QObject {
    Q_OBJECT
private slots:
    // A fortnight on one day's broadcast records: one notice naming the satellites and their
    // ages, in the bar and in no message box; a click on the mask, which runs the forecast
    // again on the same data, leaves it as it is; a shorter window replaces it; the records'
    // own hours, without a warning, remove it.
    void OncePerChangeOfTheDataNotModal() {
        App a;
        QVERIFY(a.started);
        QTRY_COMPARE(a.app.m_bReady, 1);
        a.Frame().resize(1000, 720);
        QVERIFY(QTest::qWaitForWindowExposed(&a.Frame()));
        QVERIFY(a.Bar());
        QVERIFY(!a.BarShown());
        QVERIFY(a.Doc().ImportFile(kMixed).m_nAdded > 0);

        a.SetWindow(kRecordsDay, days(14));
        // GLONASS records are not used beyond 11 days: that notice first, then the stale one
        QVERIFY(!a.Doc().Result().m_tooFar.empty());
        const std::string stale =
            TooFarText(a.Doc().Result().m_tooFar) + "\n" + StaleText(a.Doc().Result().m_stale);
        QVERIFY(a.Doc().Result().m_stale.size() > 100);
        QVERIFY(stale.find("G01 (") != std::string::npos);
        QCOMPARE(a.Bar()->Notice(), Utf8(stale));
        QVERIFY(a.BarShown());
        QCOMPARE(a.shown.size(), 1);
        QVERIFY2(a.messages.isEmpty(), qPrintable(a.messages.join('\n')));
        QVERIFY(!QApplication::activeModalWidget());
        // The bar sits above the tab strip, the whole width of the window.
        QTRY_VERIFY(a.Bar()->height() > 0);
        const QPoint barBottom = a.Bar()->mapTo(&a.Frame(), QPoint(0, a.Bar()->height()));
        const QPoint splitterTop = a.Frame().Splitter()->mapTo(&a.Frame(), QPoint(0, 0));
        QCOMPARE(barBottom, splitterTop);
        QCOMPARE(a.Bar()->width(), a.Frame().Splitter()->width());

        const std::size_t steps = a.Doc().Result().m_epochs.size();
        a.ClickSky(QPoint(-120, 120)); // the forecast runs again, on the same data
        QCOMPARE(a.Doc().GetPlan().m_mask.Points().size(), std::size_t(1));
        QCOMPARE(a.Doc().Result().m_epochs.size(), steps);
        a.ClickSky(QPoint(120, 100));
        QCOMPARE(a.Doc().GetPlan().m_mask.Points().size(), std::size_t(2));
        a.SetWindow(kRecordsDay, days(14)); // the settings' OK, nothing changed
        QCOMPARE(a.shown.size(), 1);
        QVERIFY(a.BarShown());
        QCOMPARE(a.Bar()->Notice(), Utf8(stale));
        QVERIFY(a.messages.isEmpty());

        a.SetWindow(kRecordsDay, days(7)); // other ages: another notice in its place
        QCOMPARE(a.shown.size(), 2);
        QVERIFY(a.Bar()->Notice() != Utf8(stale));
        QCOMPARE(a.Bar()->Notice(), Utf8(a.Doc().Notices()[0]));
        QVERIFY(a.BarShown());

        a.SetWindow(kRecordsDay + hours(4), hours(16)); // no warning: no bar
        QVERIFY(a.Doc().Notices().empty());
        QVERIFY(!a.BarShown());
        QVERIFY(a.Bar()->Notice().isEmpty());
        a.Frame().OnCommand(Cmd::ID_EDIT_UNDO); // back to the week
        QCOMPARE(a.shown.size(), 3);
        QVERIFY(a.BarShown());
        QVERIFY(a.messages.isEmpty());
    }

    // Closed, the bar stays closed through every run that says the same, and comes back
    // with a different warning; File > New takes the warning away with the forecast.
    void DismissedStaysDismissed() {
        App a;
        QTRY_COMPARE(a.app.m_bReady, 1);
        a.Frame().resize(1000, 720);
        QVERIFY(QTest::qWaitForWindowExposed(&a.Frame()));
        a.Doc().ImportFile(kMixed);
        a.SetWindow(kRecordsDay, days(14));
        QVERIFY(a.BarShown());
        QTest::mouseClick(a.Bar()->CloseButton(), Qt::LeftButton);
        QVERIFY(!a.BarShown());
        QVERIFY(a.Bar()->IsDismissed());

        a.ClickSky(QPoint(-120, 120));
        a.ClickSky(QPoint(120, 100));
        a.SetWindow(kRecordsDay, days(14));
        a.Frame().OnCommand(Cmd::ID_EDIT_UNDO); // a mask corner taken back: a run again
        QCOMPARE(a.Doc().GetPlan().m_mask.Points().size(), std::size_t(1));
        a.Frame().OnCommand(Cmd::ID_EDIT_UNDO);
        QVERIFY(a.Doc().GetPlan().m_mask.Empty());
        QVERIFY(!a.BarShown());
        QVERIFY(a.Bar()->IsDismissed());
        QCOMPARE(a.shown.size(), 1);

        a.SetWindow(kRecordsDay, days(10)); // a different warning
        QVERIFY(a.BarShown());
        QVERIFY(!a.Bar()->IsDismissed());
        QCOMPARE(a.shown.size(), 2);

        a.Doc().SetModifiedFlag(false);
        a.Frame().OnCommand(Cmd::ID_FILE_NEW);
        QVERIFY(a.Doc().Store().m_broadcasts.empty());
        QVERIFY(!a.BarShown());
        QVERIFY(a.messages.isEmpty());
    }

    // The first line fits the bar, elided; Details opens the whole text. A short warning has
    // no Details.
    void DetailsOpenALongNotice() {
        CNoticeBar bar(nullptr);
        bar.resize(600, 40);
        QStringList ids;
        for (int prn = 1; prn <= 75; ++prn)
            ids << QStringLiteral("G%1 (13.2 天)").arg(prn, 2, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("以下卫星的轨道数据过旧，预报精度可能不够：") +
                             ids.join(QStringLiteral("，"));
        bar.SetNotice(text);
        QVERIFY(bar.isVisibleTo(nullptr) || !bar.isHidden());
        QVERIFY(!bar.DetailsButton()->isHidden());
        QVERIFY(bar.ShownText().size() < text.size());
        QVERIFY(bar.ShownText().endsWith(QChar(0x2026)));
        QCOMPARE(bar.DetailsButton()->text(), QStringLiteral("详细信息"));
        QTest::mouseClick(bar.DetailsButton(), Qt::LeftButton);
        QVERIFY(bar.IsExpanded());
        QCOMPARE(bar.ShownText(), text);
        QCOMPARE(bar.DetailsButton()->text(), QStringLiteral("收起"));
        QTest::mouseClick(bar.DetailsButton(), Qt::LeftButton);
        QVERIFY(!bar.IsExpanded());

        bar.resize(1000, 40);
        bar.SetNotice(Utf8(kOldAlmanacText));
        QVERIFY(bar.DetailsButton()->isHidden());
        QCOMPARE(bar.ShownText(), Utf8(kOldAlmanacText));
        bar.SetNotice({});
        QVERIFY(bar.isHidden());
    }

    // A store of GPS almanacs only: the pages are as they were, the warnings go to the bar.
    void GpsAlmanacWarningsGoToTheBar() {
        App a;
        QTRY_COMPARE(a.app.m_bReady, 1);
        a.SetWindow(sys_days{year{2025} / 4 / 1}, hours(1)); // no almanac at all
        QCOMPARE(a.Bar()->Notice(), Utf8(kNoAlmanacText));
        QVERIFY(a.BarShown());
        QVERIFY(a.Doc().ImportFile(plantest::kSample).m_nAdded > 0);
        a.SetWindow(plantest::Utc(plantest::kSampleToa) + days(40), hours(12)); // a month on
        QCOMPARE(a.Bar()->Notice(), Utf8(kOldAlmanacText));
        QVERIFY(!a.Doc().Result().m_epochs.empty());
        QVERIFY(CChartWidget::Notice(a.Doc()).isEmpty());     // the chart is drawn as ever
        a.SetWindow(sys_days{year{2026} / 6 / 1}, hours(24)); // none within a year
        QVERIFY(a.Bar()->Notice().startsWith(QStringLiteral("观测时段前后一年内没有历书")));
        QVERIFY(CChartWidget::Notice(a.Doc()).startsWith(a.Bar()->Notice()));
        a.SetWindow(plantest::Utc(plantest::kSampleToa), hours(12));
        QVERIFY(!a.BarShown());
        QVERIFY2(a.messages.isEmpty(), qPrintable(a.messages.join('\n')));
    }

    // On paper and in the files the warning stands under the chart; the window leaves it to
    // the bar.
    void FootnoteOnPaperAndInFiles() {
        plantest::RecordingHost host;
        CRuZideDoc doc(&host);
        doc.ImportFile(kMixed);
        Plan plan = doc.GetPlan();
        plan.m_timeStart = kRecordsDay;
        plan.m_timeEnd = kRecordsDay + days(10); // every record used, some of them stale
        doc.SetPlan(plan);
        PlanOf(doc).m_nStep = 3600;
        doc.ComputePlan();
        QCOMPARE(doc.Notices().size(), std::size_t(1));
        const QByteArray opening = QByteArrayLiteral("以下卫星的轨道数据过旧");

        std::vector<std::uint8_t> bytes;
        QCOMPARE(RenderChartFile(ChartKind::Count, doc, ChartFormat::Svg, {1200, 800}, bytes),
                 std::string());
        const QByteArray svg(reinterpret_cast<const char *>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
        QVERIFY(svg.contains(opening));
        QVERIFY(svg.contains(
            QByteArray::fromStdString(doc.Result().m_stale[0].first.ToString() + " (")));

        // The printed page, as the page prints it, into a vector device.
        QBuffer paper;
        paper.open(QIODevice::WriteOnly);
        QSvgGenerator page;
        page.setOutputDevice(&paper);
        page.setSize(QSize(3300, 2400));
        page.setResolution(300);
        QVERIFY(PrintChart(*MakeChartView(ChartKind::Track, doc), page));
        QVERIFY(paper.data().contains(opening));

        // The window: no footnote.
        QBuffer screen;
        screen.open(QIODevice::WriteOnly);
        QSvgGenerator window;
        window.setOutputDevice(&screen);
        window.setSize(QSize(1200, 800));
        QPainter painter(&window);
        DrawChart(*MakeChartView(ChartKind::Count, doc), painter, {1200, 800}, false, false);
        painter.end();
        QVERIFY(!screen.data().contains(opening));
        QVERIFY(host.messages.empty());
    }
};

QTEST_MAIN(NoticeBarTest)
#include "noticebar_test.moc"
