#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <string>

#include "plan/ruzidedoc.h"
#include "shell/almlistview.h"
#include "shell/chartwidget.h"
#include "shell/commands.h"
#include "shell/dialogunits.h"
#include "shell/helpviewer.h"
#include "shell/importreport.h"
#include "shell/kelvaneapp.h"
#include "shell/language.h"
#include "shell/mainframe.h"
#include "shell/plancommands.h"
#include "shell/plansetupdlg.h"
#include "shell/splittertabwnd.h"
#include "tests/support/dialogplay.h"
#include "tests/support/plantesting.h"

namespace {

const QString kCount = QStringLiteral("注意，从文件中共读到了 %1 个历书！");

// Plays the user's part in the file dialog; restores the real dialog afterwards. An empty
// file name plays Cancel.
class PlayImport {
public:
    explicit PlayImport(QString file) {
        SetFileChooser([this, file](QWidget *, const QString &filter) {
            filters << filter;
            return file;
        });
    }
    ~PlayImport() { SetFileChooser({}); }
    PlayImport(const PlayImport &) = delete;
    PlayImport &operator=(const PlayImport &) = delete;

    QStringList filters; // the filter of each file dialog
};

struct Fixture : plantest::WatchedDocument {
    QStringList Messages() const {
        QStringList list;
        for (const std::string &m : host.messages)
            list << QString::fromStdString(m);
        return list;
    }
    // Imports file as the command does, from window (none: no main window to report in).
    void Import(const QString &file, QWidget *window = nullptr) {
        const PlayImport play(file);
        OnImportAlmanac(doc, window);
    }
};

QString Gnss(const char *name) {
    return QStringLiteral(TRIVORA_FIXTURES "/gnss/") + QLatin1String(name);
}

QString Sample() {
    return QStringLiteral(TRIVORA_SOURCE_DIR "/res/sample/almanac.yuma.txt");
}

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void fileDialogOffersEveryKindAndAllFiles();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void secondImportAddsNothingAndKeepsTheModifiedFlag_data();
    void secondImportAddsNothingAndKeepsTheModifiedFlag();
    void reportOfOtherKinds_data();
    void reportOfOtherKinds();
    void reportWindowIsReusedAndLeavesTheProgramUsable();
    void emptyDocumentSaysTheSiteAndWindowComeNext_data();
    void emptyDocumentSaysTheSiteAndWindowComeNext();
    void yumaMessages_data();
    void yumaMessages();
    void nativeFiles();
    void forecastInTheProgramFromAYumaImport();
};

void TestImport::fileDialogOffersEveryKindAndAllFiles() {
    Fixture f;
    const PlayImport play{QString()};
    OnImportAlmanac(f.doc, nullptr);
    // The file is asked for at once, with every kind's filter; nothing else is asked.
    QCOMPARE(play.filters, QStringList{ImportFilter()});
    const QStringList filters = play.filters.value(0).split(QStringLiteral(";;"));
    QCOMPARE(filters.size(), 9);
    QVERIFY(filters.first().startsWith(QStringLiteral("所有轨道数据 (")));
    QCOMPARE(filters.last(), QStringLiteral("所有文件 (*)"));
    const auto patterns = [](const QString &filter) {
        const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
        return filter.mid(open + 1, filter.size() - open - 2).split(QLatin1Char(' '));
    };
    // The fixtures of every kind, as they are named where they come from, are shown by the
    // first filter and by their kind's.
    const std::pair<const char *, int> files[] = {
        {"orekit_current_wk862.alm", 2}, {"rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx", 4},
        {"rinex/brdc3050.12n", 4},       {"rinex/brdc3050.12g", 4},
        {"rinex/brdc3050.12q", 4},       {"rinex/galileo3.15n", 4},
        {"TLE_GNSS_20121101.txt", 5},    {"sgp4_sample_omm.xml", 6},
        {"sgp4_sample_omm.csv", 6},      {"TLE_GNSS_SATNO.txt", 7},
    };
    for (const auto &[file, kind] : files) {
        const QString name = QFileInfo(QString::fromLatin1(file)).fileName();
        QVERIFY2(QDir::match(patterns(filters.first()), name), file);
        QVERIFY2(QDir::match(patterns(filters[kind]), name), file);
    }
    QVERIFY(QDir::match(patterns(filters[3]), QStringLiteral("current.al3")));
    QVERIFY(QDir::match(patterns(filters[1]), QStringLiteral("plan.alm")));
    QVERIFY(f.host.messages.empty());
    QCOMPARE(f.view.updates, 0);
}

void TestImport::cancelChangesNothing_data() {
    QTest::addColumn<bool>("modified");
    QTest::newRow("file dialog cancelled, modified") << true;
    QTest::newRow("file dialog cancelled, saved") << false;
}

void TestImport::cancelChangesNothing() {
    QFETCH(bool, modified);
    Fixture f;
    f.Import(Sample());
    f.host.messages.clear();
    f.view.updates = 0;
    f.doc.SetModifiedFlag(modified);

    f.Import(QString());
    QCOMPARE(f.doc.Store().m_almanacs.size(), std::size_t(31));
    QCOMPARE(f.doc.IsModified(), modified);
    QCOMPARE(f.view.updates, 0);
    QVERIFY(f.host.messages.empty());
}

void TestImport::secondImportAddsNothingAndKeepsTheModifiedFlag_data() {
    QTest::addColumn<bool>("modified");
    QTest::newRow("saved before") << false;
    QTest::newRow("modified before") << true;
}

void TestImport::secondImportAddsNothingAndKeepsTheModifiedFlag() {
    QFETCH(bool, modified);
    Fixture f;
    f.Import(Sample());
    QCOMPARE(f.doc.Store().m_almanacs.size(), std::size_t(31));
    QVERIFY(f.doc.IsModified());
    QCOMPARE(f.view.updates, 1);

    f.doc.SetModifiedFlag(modified);
    f.Import(Sample());
    // Duplicates are counted as read, then refused silently.
    QCOMPARE(f.Messages(), QStringList({kCount.arg(31), kCount.arg(31)}));
    QCOMPARE(f.doc.Store().m_almanacs.size(), std::size_t(31));
    QCOMPARE(f.doc.IsModified(), modified);
    QCOMPARE(f.view.updates, 1);
    // No forecast follows an import.
    QVERIFY(f.doc.Result().m_epochs.empty());
}

void TestImport::yumaMessages_data() {
    QTest::addColumn<QByteArray>("bytes"); // the file, or empty for a missing file
    QTest::addColumn<QString>("fixture");  // or a fixture of tests/fixtures/yuma
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("message"); // %1 stands for the file's path
    QTest::addColumn<int>("kind");

    const QByteArray sample = ReadAll(Sample());
    const QString stopped =
        QStringLiteral("\n文件第 %1 行的历书数据无法识别，读取在此停止，其后的内容没有读入。");
    const int info = int(MessageKind::Info);
    QTest::newRow("whole file") << sample << QString() << 31 << kCount.arg(31) << info;
    QTest::newRow("31 then a damaged block")
        << sample + "******** Week 314 almanac for PRN-33 ********\nID:  33\nHealth:  bad\n"
        << QString() << 31
        << kCount.arg(31) + stopped.arg(468) + QStringLiteral("\n原因：“Health”的值“bad”不是数")
        << info;
    QTest::newRow("damaged first block")
        << QByteArray()
        << QStringLiteral("c2_2016w1886_orekit_wrong_yuma_MALFORMED_missing_ecc.txt") << 0
        << kCount.arg(0) + stopped.arg(4) +
               QStringLiteral("\n原因：此处应为历书块的“Eccentricity”一行，却是“Time of "
                              "Applicability(s)”（块中各行的顺序是固定的）")
        << info; // the time of applicability read as eccentricity
    QTest::newRow("no almanac at all")
        << QByteArray("\n\n") << QString() << 0 << kCount.arg(0) << info;
    QTest::newRow("missing file") << QByteArray() << QString() << 0
                                  << QStringLiteral("无法打开文件“%1”：文件或文件夹不存在。")
                                  << int(MessageKind::Error);
}

void TestImport::yumaMessages() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fixture);
    QFETCH(int, added);
    QFETCH(QString, message);
    QFETCH(int, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = fixture.isEmpty() ? dir.filePath(QStringLiteral("missing.txt"))
                                     : QStringLiteral(TRIVORA_FIXTURES "/yuma/") + fixture;
    if (!bytes.isEmpty())
        path = WriteFile(dir, QStringLiteral("almanac.txt"), bytes);

    Fixture f;
    f.doc.SetModifiedFlag(false);
    f.Import(path);
    QCOMPARE(f.Messages(), QStringList{message.contains("%1") ? message.arg(path) : message});
    QCOMPARE(int(f.host.kinds.at(0)), kind);
    QCOMPARE(f.doc.Store().m_almanacs.size(), std::size_t(added));
    QCOMPARE(f.doc.IsModified(), added > 0);
    QCOMPARE(f.view.updates, added > 0 ? 1 : 0);
    QVERIFY(f.doc.Result().m_epochs.empty());
}

void TestImport::nativeFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString alm = dir.filePath(QStringLiteral("plan.alm"));
    {
        Fixture f;
        f.Import(Sample());
        QVERIFY(f.doc.OnSaveDocument(alm.toStdString()).Ok());
        f.host.messages.clear();
        // The document's own file adds nothing.
        f.Import(alm);
        QVERIFY(f.host.messages.empty());
        QVERIFY(!f.doc.IsModified());
        QCOMPARE(f.view.updates, 1);
    }

    // A read-only file imports like any other.
    QVERIFY(QFile::setPermissions(alm, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther));
    {
        Fixture f;
        f.Import(alm);
        QVERIFY(f.host.messages.empty());
        QCOMPARE(f.doc.Store().m_almanacs.size(), std::size_t(31));
        QVERIFY(f.doc.IsModified());
        QCOMPARE(f.view.updates, 1);
        QVERIFY(f.doc.Result().m_epochs.empty());
    }

    // Cut in the middle of the 10th record: the nine before it are kept and
    // the user is told the rest was not.
    const QByteArray whole = ReadAll(alm);
    const QString cut = WriteFile(dir, QStringLiteral("cut.alm"), whole.left(64 + 50 * 8 + 2 + 20));
    {
        Fixture f;
        f.Import(cut);
        QCOMPARE(f.doc.Store().m_almanacs.size(), std::size_t(9));
        QCOMPARE(f.host.messages.size(), std::size_t(1));
        QVERIFY(f.Messages()[0].startsWith(QStringLiteral("文件“%1”已损坏").arg(cut)));
        QCOMPARE(f.host.kinds[0], MessageKind::Warning);
    }

    const QString missing = dir.filePath(QStringLiteral("missing.alm"));
    {
        Fixture f;
        f.doc.SetModifiedFlag(true);
        f.Import(missing);
        QCOMPARE(
            f.Messages(),
            QStringList{QStringLiteral("无法打开文件“%1”：文件或文件夹不存在。").arg(missing)});
        QCOMPARE(f.host.kinds[0], MessageKind::Error);
        QVERIFY(f.doc.IsModified());
        QCOMPARE(f.view.updates, 0);
    }
}

void TestImport::reportOfOtherKinds_data() {
    QTest::addColumn<QStringList>("files");   // imported in turn; the report is the last's
    QTest::addColumn<QString>("summary");     // the status bar's line
    QTest::addColumn<QStringList>("details"); // lines of the details window, in order
    QTest::addColumn<bool>("window");         // the details window opens

    const QString rinex = Gnss("rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    const QString sets = Gnss("TLE_20201201_GNSS_cut.txt");
    const QString map = Gnss("TLE_GNSS_SATNO.txt");
    QTest::newRow("RINEX 4, mixed")
        << QStringList{rinex}
        << QStringLiteral("已导入 BRD400DLR_S_20230710000_01D_MN_cut.rnx：广播星历 G 96、R 78、"
                          "E 78、C 132、J 12、I 12；说明 1 条")
        << QStringList{QStringLiteral("文件：") + rinex,
                       QStringLiteral("类型：RINEX 导航文件"),
                       QStringLiteral("    GPS\t广播星历\t96"),
                       QStringLiteral("    GLONASS\t广播星历\t78"),
                       QStringLiteral("    北斗\t广播星历\t132"),
                       QStringLiteral("    NavIC\t广播星历\t12"),
                       QStringLiteral("共 408 个，其中新载入 408 个"),
                       QStringLiteral("    略过了 69 个星历以外的记录：ION")}
        << true;
    QTest::newRow("TLE without ids")
        << QStringList{sets}
        << QStringLiteral("已导入 TLE_20201201_GNSS_cut.txt：星历根数 无卫星标识 142；说明 1 条")
        << QStringList{QStringLiteral("类型：TLE 星历根数"),
                       QStringLiteral("    无卫星标识\t星历根数\t142"),
                       QStringLiteral("    142 组星历根数没有卫星标识，在卫星编号对照表标出之前"
                                      "不参与计算")}
        << true;
    QTest::newRow("the map after the sets")
        << QStringList{sets, map}
        << QStringLiteral("已导入 TLE_GNSS_SATNO.txt：卫星编号对照 G 31、R 24、E 24、C 44、J 4、"
                          "I 7、S 9；说明 1 条")
        << QStringList{QStringLiteral("类型：卫星编号对照表"),
                       QStringLiteral("    SBAS\t卫星编号对照\t9"),
                       QStringLiteral("    卫星编号对照表标出了已载入的 142 组星历根数")}
        << true;
    // Nothing to note: the line alone.
    QTest::newRow("the map alone")
        << QStringList{map}
        << QStringLiteral("已导入 TLE_GNSS_SATNO.txt：卫星编号对照 G 31、R 24、E 24、C 44、J 4、"
                          "I 7、S 9")
        << QStringList{} << false;
    QTest::newRow("the sets again")
        << QStringList{sets, map, sets}
        << QStringLiteral("已导入 TLE_20201201_GNSS_cut.txt：星历根数 G 31、R 24、E 24、C 44、"
                          "J 4、I 7、S 8；其中 142 个已经载入")
        << QStringList{QStringLiteral("共 142 个，其中新载入 0 个"),
                       QStringLiteral("    142 个记录已经载入，没有重复加入")}
        << true;
}

void TestImport::reportOfOtherKinds() {
    QFETCH(QStringList, files);
    QFETCH(QString, summary);
    QFETCH(QStringList, details);
    QFETCH(bool, window);
    QMainWindow frame;
    Fixture f;
    for (const QString &file : files)
        f.Import(file, &frame);
    // No message box: the report is all that is said.
    QVERIFY(f.host.messages.empty());
    auto *pane = frame.statusBar()->findChild<QLabel *>(QStringLiteral("importReportPane"));
    QVERIFY(pane);
    QCOMPARE(pane->toolTip(), summary);
    QCOMPARE(pane->text().contains(QStringLiteral("<a href")), window);
    auto *report = frame.findChild<CImportReportDlg *>();
    QCOMPARE(report && report->isVisible(), window);
    if (!window)
        return;
    // Not modal: the main window goes on taking input while it is open.
    QVERIFY(!report->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const QStringList lines = report->Text()->toPlainText().split(QLatin1Char('\n'));
    qsizetype at = 0;
    for (const QString &line : details) {
        const qsizetype found = lines.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line + QStringLiteral(" not in order in\n") +
                                        report->Text()->toPlainText()));
        at = found + 1;
    }
}

void TestImport::reportWindowIsReusedAndLeavesTheProgramUsable() {
    QMainWindow frame;
    Fixture f;
    f.Import(Gnss("TLE_20201201_GNSS_cut.txt"), &frame);
    auto *report = frame.findChild<CImportReportDlg *>();
    QVERIFY(report && report->isVisible());
    QTest::mouseClick(report->CloseButton(), Qt::LeftButton);
    QVERIFY(!report->isVisible());
    // The pane's link opens it again.
    auto *pane = frame.statusBar()->findChild<QLabel *>(QStringLiteral("importReportPane"));
    QVERIFY(pane);
    emit pane->linkActivated(QStringLiteral("details"));
    QVERIFY(report->isVisible());
    // The next import's report replaces it in the same window; one without notes closes it.
    f.Import(Gnss("rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx"), &frame);
    QCOMPARE(frame.findChildren<CImportReportDlg *>().size(), 1);
    QVERIFY(report->Text()->toPlainText().contains(QStringLiteral("BRD400DLR")));
    f.Import(Gnss("TLE_GNSS_SATNO.txt"), &frame);
    QVERIFY(report->isVisible()); // it named the 142 sets
    f.Import(Gnss("rinex/brdc3050.12n"), &frame);
    QVERIFY(!pane->text().contains(QStringLiteral("<a href")));
    QVERIFY(!report->isVisible());
    QCOMPARE(frame.statusBar()->findChildren<QLabel *>(QStringLiteral("importReportPane")).size(),
             1);
    // A Yuma almanac keeps its message, and reports nothing else.
    f.Import(Sample(), &frame);
    QCOMPARE(f.Messages(), QStringList{kCount.arg(31)});
    QVERIFY(!report->isVisible());
    QVERIFY(pane->toolTip().contains(QStringLiteral("brdc3050.12n")));
}

void TestImport::emptyDocumentSaysTheSiteAndWindowComeNext_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QDate>("day"); // a day the file forecasts
    QTest::addColumn<bool>("english");
    const QString rinex = Gnss("rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    QTest::newRow("RINEX 4, mixed") << rinex << QDate(2023, 3, 12) << false;
    QTest::newRow("RINEX 4, mixed, in English") << rinex << QDate(2023, 3, 12) << true;
    // GPS almanacs years older than the window the document starts with: still the next
    // step, not "no almanac near the window", which no one chose
    QTest::newRow("Yuma of 2022")
        << QStringLiteral(TRIVORA_FIXTURES
                          "/yuma/c3_2022w2197_halsampson_almanac.yuma.week0149.405504.txt")
        << QDate(2022, 2, 17) << false;
}

void TestImport::emptyDocumentSaysTheSiteAndWindowComeNext() {
    QFETCH(QString, file);
    QFETCH(QDate, day);
    QFETCH(bool, english);
    QTemporaryDir dir;
    CKelvaneApp app;
    auto settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")),
                                                QSettings::IniFormat);
    settings->setValue(QString::fromLatin1(kLanguageKey),
                       english ? QStringLiteral("en") : QStringLiteral("zh"));
    app.SetSettings(std::move(settings));
    QStringList messages;
    app.m_fnMessage = [&messages](const QString &text, const QString &, MessageKind) {
        messages << text;
    };
    QVERIFY(app.InitInstance({}));
    app.OnIdle();
    CMainFrame *frame = app.MainFrame();
    frame->resize(900, 600);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // Under xvfb-run, TRIVORA_SHOT_DIR=dir keeps pictures of the import's file dialog, the
    // report and the pages after it.
    const QString shots = qEnvironmentVariable("TRIVORA_SHOT_DIR");
    const QString language = english ? QStringLiteral("en") : QStringLiteral("zh");
    const bool shoot = !shots.isEmpty() && QTest::currentDataTag()[0] == 'R';
    const auto shot = [&](QWidget *w, const char *name) {
        w->grab().save(
            QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), language)));
    };
    if (shoot) {
        QTimer::singleShot(500, [&] {
            if (QWidget *files = QApplication::activeModalWidget()) {
                files->resize(900, 560);
                QTest::qWait(300);
                shot(files, "file-dialog");
                files->close();
            }
        });
        frame->OnCommand(Cmd::ID_IMPORT_ALMANAC);
    }
    SetFileChooser([file](QWidget *, const QString &) { return file; });
    frame->OnCommand(Cmd::ID_IMPORT_ALMANAC);
    SetFileChooser({});
    CRuZideDoc &doc = app.Document();
    if (shoot) {
        QTest::qWait(300);
        if (auto *report = frame->findChild<CImportReportDlg *>())
            shot(report, "report");
        shot(frame, "after-import-track-page");
    }
    QVERIFY(doc.HoldsOrbits());
    QVERIFY(doc.Result().m_epochs.empty());

    const QString next =
        english ? QStringLiteral("Orbit data loaded, nothing forecast yet.\n\nNext: set (or "
                                 "confirm) the site and the observation window in Settings > Set "
                                 "Site and Observation Window; OK there makes the forecast.")
                : QStringLiteral("已载入轨道数据，还没有预报。\n\n下一步：在 设置 > "
                                 "设置观测站点及观测时段 中设置（或确认）观测站点和观测时段，"
                                 "确认后即作预报。");
    CSplitterTabWnd *pages = frame->Splitter();
    const auto listNotice = [&]() -> QLabel * {
        pages->SwitchToPage(4);
        auto *list = qobject_cast<CAlmListView *>(frame->ActiveView());
        return list ? list->NextStepNotice() : nullptr;
    };
    for (unsigned page = 0; page < 4; ++page) {
        pages->SwitchToPage(page);
        QVERIFY(qobject_cast<CChartWidget *>(frame->ActiveView()));
        QCOMPARE(CChartWidget::Notice(doc), next);
    }
    // The list shows the records, and the same words below them, clear of the rows.
    QLabel *notice = listNotice();
    QVERIFY(notice);
    QCoreApplication::processEvents();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), next);
    auto *list = qobject_cast<CAlmListView *>(frame->ActiveView());
    QVERIFY(list->rowCount() > 0);
    QVERIFY(list->viewport()->geometry().bottom() < notice->geometry().top());
    QVERIFY(notice->geometry().bottom() < list->height());
    if (shoot)
        shot(frame, "after-import-list-page");

    // The site and window set, the forecast is made and every page shows it.
    SetDialogRunner([day](QDialog &d) {
        auto *dlg = qobject_cast<CPlanSetupDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        if (dlg->LocalTimeBox()->isChecked())
            dlg->LocalTimeBox()->click();
        dlg->LatitudeEdit()->setText(QStringLiteral("39:54:27N"));
        dlg->LongitudeEdit()->setText(QStringLiteral("116:23:17E"));
        dlg->StartDateEdit()->setDate(day);
        dlg->StartTimeEdit()->setTime(QTime(0, 0));
        dlg->EndDateEdit()->setDate(day.addDays(1));
        dlg->EndTimeEdit()->setTime(QTime(0, 0));
        dlg->OnOK();
        return dlg->result();
    });
    frame->OnCommand(Cmd::ID_PLAN_SETUP);
    SetDialogRunner({});
    QVERIFY2(!doc.Result().m_epochs.empty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QCOMPARE(CChartWidget::Notice(doc), QString());
    notice = listNotice();
    QVERIFY(notice);
    QVERIFY(notice->isHidden());
    frame->hide();
}

void TestImport::forecastInTheProgramFromAYumaImport() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CKelvaneApp app;
    app.SetSettings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")),
                                                QSettings::IniFormat));
    QStringList messages;
    app.m_fnMessage = [&messages](const QString &text, const QString &, MessageKind) {
        messages << text;
    };
    QVERIFY(app.InitInstance({}));
    app.OnIdle();
    CMainFrame *frame = app.MainFrame();
    QVERIFY(frame);
    CRuZideDoc &doc = app.Document();

    // The user's part: the sample file; then a site near Beijing and one UTC day of the
    // sample's week.
    SetDialogRunner([](QDialog &d) {
        auto *dlg = qobject_cast<CPlanSetupDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        if (dlg->LocalTimeBox()->isChecked())
            dlg->LocalTimeBox()->click();
        dlg->LatitudeEdit()->setText(QStringLiteral("39:54:27N"));
        dlg->LongitudeEdit()->setText(QStringLiteral("116:23:17E"));
        dlg->HeightEdit()->setText(QStringLiteral("50"));
        dlg->ElevMaskEdit()->setText(QStringLiteral("10"));
        dlg->StartDateEdit()->setDate(QDate(2025, 4, 17));
        dlg->StartTimeEdit()->setTime(QTime(0, 0));
        dlg->EndDateEdit()->setDate(QDate(2025, 4, 18));
        dlg->EndTimeEdit()->setTime(QTime(0, 0));
        dlg->OnOK();
        return dlg->result();
    });
    SetFileChooser([](QWidget *, const QString &) { return Sample(); });

    frame->Action(Cmd::ID_IMPORT_ALMANAC)->trigger();
    QCOMPARE(messages, QStringList{kCount.arg(31)});
    QCOMPARE(doc.Store().m_almanacs.size(), std::size_t(31));
    QVERIFY(doc.Result().m_epochs.empty());

    frame->Action(Cmd::ID_PLAN_SETUP)->trigger();
    SetDialogRunner({});
    SetFileChooser({});
    QCOMPARE(messages.size(), 1); // the almanac is recent: no warning
    QCOMPARE(doc.Result().m_epochs.size(), std::size_t(24 * 6 + 1));
    QVERIFY(doc.Result().m_nSatsSeen >= 24);
    for (const EpochSummary &e : doc.Result().m_epochs)
        QVERIFY(e.m_visible >= 4);

    // Under xvfb-run, TRIVORA_SHOT_DIR=dir keeps a picture of every chart page.
    const QString shots = qEnvironmentVariable("TRIVORA_SHOT_DIR");
    if (!shots.isEmpty()) {
        frame->resize(1000, 720);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        for (int i = 0; i < frame->Splitter()->PageCount(); ++i) {
            frame->Splitter()->SwitchToPage(static_cast<unsigned>(i));
            QCoreApplication::processEvents();
            QVERIFY(frame->grab().save(
                QDir(shots).filePath(QStringLiteral("forecast-page-%1.png").arg(i))));
        }
    }
}

QTEST_MAIN(TestImport)
#include "import_test.moc"
