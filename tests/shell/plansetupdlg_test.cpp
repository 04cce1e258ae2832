#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <optional>

#include "plan/angle.h"
#include "plan/plansettings.h"
#include "plan/ruzidedoc.h"
#include "shell/dialogunits.h"
#include "shell/helpviewer.h"
#include "shell/plancommands.h"
#include "shell/plansetupdlg.h"
#include "tests/support/dialogplay.h"
#include "tests/support/plantesting.h"
#include "tests/support/tzscope.h"

using plantest::SetElevMask;
using plantest::SetSite;
using plantest::SetWindow;
using std::chrono::sys_seconds;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(sys_seconds)

namespace {

sys_seconds Utc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// A window end as its two pickers hold it, "yyyy-MM-dd HH:mm:ss".
QString Shown(const CPlanSetupDlg &dlg, bool end) {
    const QDate date = end ? dlg.EndDateEdit()->date() : dlg.StartDateEdit()->date();
    const QTime time = end ? dlg.EndTimeEdit()->time() : dlg.StartTimeEdit()->time();
    return date.toString(Qt::ISODate) + ' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QString UtcReading(sys_seconds t) {
    return QDateTime::fromSecsSinceEpoch(t.time_since_epoch().count(), Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Plays the user's part in the settings command's dialog.
using PlayDialog = dialogplay::PlayDialog<CPlanSetupDlg>;

int PressOk(CPlanSetupDlg &dlg) {
    dlg.OnOK();
    return dlg.result();
}

using Fixture = plantest::WatchedDocument;

// A dialog filled with a UTC window 2025-06-01 02:00 - 03:00 and a real site,
// recording its refusals.
struct FilledDialog {
    CPlanSetupDlg dlg;
    QStringList messages;
    QStringList titles;
    explicit FilledDialog(sys_seconds start = Utc(2025, 6, 1, 2),
                          sys_seconds end = Utc(2025, 6, 1, 3)) {
        Plan plan;
        plan.m_site = {0.7, 2.0, 50.0};
        plan.m_timeStart = start;
        plan.m_timeEnd = end;
        dlg.m_fields = plansettings::FillFromDocumentValues(plan, false);
        dlg.UpdateData(false);
        dlg.SetMessageFn([this](QWidget *, const QString &text, const QString &title) {
            messages << text;
            titles << title;
        });
        dlg.SetHelpFn([](unsigned) {});
    }
};

} // namespace

class TestPlanSetupDlg : public QObject {
    Q_OBJECT
private slots:
    void init() { g_bLocalTime = true; }

    void layoutTextsAndTabOrder();
    void helpButtonAndF1OpenTheTopic();
    void commandWaitsForReady();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

    void windowRules_data();
    void windowRules();
    void refusalsNameTheFieldAndKeepTheDialogOpen_data();
    void refusalsNameTheFieldAndKeepTheDialogOpen();

    void localTimeShowsRealOffsetsAndOkStoresTheSameInstants_data();
    void localTimeShowsRealOffsetsAndOkStoresTheSameInstants();
    void clearingTheBoxShowsUtcAndIsRemembered();
    void aChosenZoneIsTheClockOfTheWindow();
    void cancelLeavesEverythingUnchanged_data();
    void cancelLeavesEverythingUnchanged();

    void proposedSite_data();
    void proposedSite();
    void siteRoundTrip_data();
    void siteRoundTrip();
    void okRunsTheForecastWithoutMarkingTheDocument();
};

void TestPlanSetupDlg::layoutTextsAndTabOrder() {
    CPlanSetupDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("设置星历预报的位置和时段"));
    QVERIFY(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);

    // Everything sits on the font's dialog-unit grid.
    const DialogUnits du(dlg.font());
    QCOMPARE(dlg.size(), du.Size(306, 172));
    QCOMPARE(dlg.OkButton()->geometry(), du.Rect(86, 146, 50, 19));
    QCOMPARE(dlg.CancelButton()->geometry(), du.Rect(171, 146, 50, 19));
    QCOMPARE(dlg.LatitudeEdit()->geometry(), du.Rect(65, 24, 43, 12));
    QCOMPARE(dlg.HeightEdit()->geometry(), du.Rect(257, 24, 35, 13));
    QCOMPARE(dlg.EndTimeEdit()->geometry(), du.Rect(250, 99, 43, 12));
    QCOMPARE(dlg.LocalTimeBox()->geometry(), du.Rect(18, 119, 281, 8));
    QCOMPARE(dlg.ElevMaskEdit()->geometry(), du.Rect(82, 45, 28, 12));

    QCOMPARE(dlg.OkButton()->text(), QStringLiteral("确认(&O)"));
    QVERIFY(dlg.OkButton()->isDefault());
    QCOMPARE(dlg.CancelButton()->text(), QStringLiteral("取消(&C)"));
    QCOMPARE(dlg.LocalTimeBox()->text(),
             QStringLiteral("地方时间(选择地方时间时，您的计算机系统时间必须 设置正确！)"));
    for (const char *label : {"经度(度:分:秒)", "纬度(度:分:秒)", "高程(米)", "开始时间",
                              "结束时间", "高度截止角(度)"}) {
        bool found = false;
        for (const QLabel *l : dlg.findChildren<QLabel *>())
            found = found || l->text() == QString::fromUtf8(label);
        QVERIFY2(found, label);
    }

    // Long Chinese dates with a calendar, times with spin buttons.
    QVERIFY(dlg.StartDateEdit()->calendarPopup());
    QVERIFY(dlg.EndDateEdit()->displayFormat().contains(QStringLiteral("年")));
    QCOMPARE(dlg.StartTimeEdit()->displayFormat(), QStringLiteral("H:mm:ss"));
    dlg.StartDateEdit()->setDate(QDate(2026, 12, 22));
    QCOMPARE(dlg.StartDateEdit()->text(), QStringLiteral("2026年12月22日"));

    // Tab goes as the eye reads the dialog (a mend: the cut-off used to come after the
    // local-time box, and the buttons first).
    const QList<QWidget *> expected = {
        dlg.LatitudeEdit(), dlg.LongitudeEdit(), dlg.HeightEdit(),    dlg.ElevMaskEdit(),
        dlg.ZoneBox(),      dlg.StartDateEdit(), dlg.StartTimeEdit(), dlg.EndDateEdit(),
        dlg.EndTimeEdit(),  dlg.LocalTimeBox(),  dlg.OkButton(),      dlg.CancelButton()};
    QList<QWidget *> chain;
    QWidget *w = dlg.LatitudeEdit();
    do {
        if (w->parentWidget() == &dlg && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
        w = w->nextInFocusChain();
    } while (w != dlg.LatitudeEdit());
    QCOMPARE(chain, expected);
    {
        // Shown, the dialog has the keys in its first field; the Tab key walks the site row
        // and then the cut-off below it, on to the window.
        CPlanSetupDlg shown;
        shown.show();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        QCOMPARE(QApplication::focusWidget(), shown.LatitudeEdit());
        for (QWidget *next :
             {static_cast<QWidget *>(shown.LongitudeEdit()),
              static_cast<QWidget *>(shown.HeightEdit()),
              static_cast<QWidget *>(shown.ElevMaskEdit()), static_cast<QWidget *>(shown.ZoneBox()),
              static_cast<QWidget *>(shown.StartDateEdit())}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), shown.ZoneBox());
    }

    // Under xvfb-run, TRIVORA_SHOT_DIR=dir keeps a picture of the dialog.
    const QString shots = qEnvironmentVariable("TRIVORA_SHOT_DIR");
    if (!shots.isEmpty()) {
        FilledDialog filled;
        filled.dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filled.dlg));
        QVERIFY(filled.dlg.grab().save(QDir(shots).filePath(QStringLiteral("plansetupdlg.png"))));
    }
}

void TestPlanSetupDlg::helpButtonAndF1OpenTheTopic() {
    CPlanSetupDlg dlg;
    QList<unsigned> opened;
    dlg.SetHelpFn([&opened](unsigned context) { opened << context; });
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    QEvent enter(QEvent::EnterWhatsThisMode);
    QCoreApplication::sendEvent(&dlg, &enter);
    QTest::keyClick(dlg.LatitudeEdit(), Qt::Key_F1);
    QCOMPARE(opened, (QList<unsigned>{kHelpPlanSetup, kHelpPlanSetup}));
    QVERIFY(dlg.isVisible());
}

void TestPlanSetupDlg::commandWaitsForReady() {
    Fixture f;
    f.host.ready = 0;
    QVERIFY(!OnUpdatePlanSetup(f.doc));
    f.host.ready = 1;
    QVERIFY(OnUpdatePlanSetup(f.doc));
}

void TestPlanSetupDlg::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("focus"); // 0 OK, 1 Cancel, 2 the first field
    QTest::addColumn<int>("result");
    const int ok = QDialog::Accepted;
    const int cancel = QDialog::Rejected;
    QTest::newRow("settings, OK") << 0 << ok;
    QTest::newRow("settings, Cancel") << 1 << cancel;
    QTest::newRow("settings, latitude") << 2 << ok;
}

// As on the desktop the dialogs were made for, Enter presses the button that has the
// focus and the default button from anywhere else.
void TestPlanSetupDlg::enterPressesTheFocusedButton() {
    QFETCH(int, focus);
    QFETCH(int, result);
    FilledDialog settings;
    QDialog &dlg = settings.dlg;
    const QList<QWidget *> targets{settings.dlg.OkButton(), settings.dlg.CancelButton(),
                                   settings.dlg.LatitudeEdit()};
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QApplication::setActiveWindow(&dlg);
    targets[focus]->setFocus();
    QTRY_VERIFY(targets[focus]->hasFocus());
    QTest::keyClick(targets[focus], Qt::Key_Return);
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
}

void TestPlanSetupDlg::windowRules_data() {
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("message");
    QTest::newRow("start equals end") << 0 << QString();
    QTest::newRow("exactly two days") << 172800 << QString();
    QTest::newRow("one second over") << 172801 << QString::fromUtf8(plansettings::kSpanTooLongText);
    QTest::newRow("end before start") << -1 << QString::fromUtf8(plansettings::kStartAfterEndText);
}

void TestPlanSetupDlg::windowRules() {
    QFETCH(int, span);
    QFETCH(QString, message);
    const sys_seconds start = Utc(2025, 6, 1, 2);
    FilledDialog f(start, start + std::chrono::seconds(span));
    f.dlg.show();
    f.dlg.OnOK();
    if (message.isEmpty()) {
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.dlg.result(), int(QDialog::Accepted));
        QVERIFY(f.dlg.m_values.m_timeStart == start);
        QCOMPARE((f.dlg.m_values.m_timeEnd - start).count(), span);
    } else {
        QCOMPARE(f.messages, QStringList{message});
        QCOMPARE(f.titles, QStringList{QStringLiteral("错误")});
        QVERIFY(f.dlg.isVisible());
        QCOMPARE(f.dlg.result(), int(QDialog::Rejected));
    }
}

void TestPlanSetupDlg::refusalsNameTheFieldAndKeepTheDialogOpen_data() {
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field"); // index into the dialog's edits, -1 accepted

    const QString lat = QStringLiteral("23:00:00N");
    const QString lon = QStringLiteral("123:45:00E");
    auto text = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("latitude abc") << "abc" << lon << "50"
                                  << "10" << text(plansettings::kBadLatitudeText) << 0;
    QTest::newRow("latitude empty") << "" << lon << "50"
                                    << "10" << text(plansettings::kBadLatitudeText) << 0;
    QTest::newRow("longitude 23d30m") << lat << "23d30m"
                                      << "50"
                                      << "10" << text(plansettings::kBadLongitudeText) << 1;
    QTest::newRow("latitude 91N") << "91:00:00N" << lon << "50"
                                  << "10" << text(plansettings::kLatitudeRangeText) << 0;
    QTest::newRow("longitude 181W") << lat << "181:00:00W"
                                    << "50"
                                    << "10" << text(plansettings::kLongitudeRangeText) << 1;
    QTest::newRow("height abc") << lat << lon << "abc"
                                << "10" << text(plansettings::kBadHeightText) << 2;
    QTest::newRow("height 1e308") << lat << lon << "1e308"
                                  << "10" << text(plansettings::kHeightRangeText) << 2;
    QTest::newRow("height -7000 km") << lat << lon << "-7000000"
                                     << "10" << text(plansettings::kHeightRangeText) << 2;
    QTest::newRow("mask 91") << lat << lon << "50"
                             << "91" << text(plansettings::kBadElevMaskText) << 3;
    QTest::newRow("mask -1") << lat << lon << "50"
                             << "-1" << text(plansettings::kBadElevMaskText) << 3;
    QTest::newRow("mask 1.5") << lat << lon << "50"
                              << "1.5" << text(plansettings::kBadElevMaskText) << 3;
    QTest::newRow("mask 90, height 12.5m") << lat << lon << "12.5m"
                                           << "90" << QString() << -1;
    QTest::newRow("mask 0") << lat << lon << "-20"
                            << "0" << QString() << -1;
}

void TestPlanSetupDlg::refusalsNameTheFieldAndKeepTheDialogOpen() {
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, height);
    QFETCH(QString, mask);
    QFETCH(QString, message);
    QFETCH(int, field);

    FilledDialog f;
    f.dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dlg));
    f.dlg.OkButton()->setFocus();
    const QList<QLineEdit *> edits = {f.dlg.LatitudeEdit(), f.dlg.LongitudeEdit(),
                                      f.dlg.HeightEdit(), f.dlg.ElevMaskEdit()};
    edits[0]->setText(latitude);
    edits[1]->setText(longitude);
    edits[2]->setText(height);
    edits[3]->setText(mask);
    QTest::mouseClick(f.dlg.OkButton(), Qt::LeftButton);

    if (field < 0) {
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.dlg.result(), int(QDialog::Accepted));
        QCOMPARE(f.dlg.m_values.m_nElevMask, mask.toInt());
        QCOMPARE(f.dlg.m_values.m_site.height, height.section('m', 0, 0).toDouble());
        return;
    }
    QCOMPARE(f.messages, QStringList{message});
    QCOMPARE(f.titles, QStringList{QStringLiteral("错误")});
    QVERIFY(f.dlg.isVisible());
    QCOMPARE(f.dlg.result(), int(QDialog::Rejected));
    QCOMPARE(f.dlg.focusWidget(), edits[field]);
    QCOMPARE(edits[field]->text(), QStringList({latitude, longitude, height, mask})[field]);
}

void TestPlanSetupDlg::localTimeShowsRealOffsetsAndOkStoresTheSameInstants_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<sys_seconds>("start");
    QTest::addColumn<sys_seconds>("end");
    QTest::addColumn<QString>("shownStart");
    QTest::addColumn<QString>("shownEnd");

    QTest::newRow("UTC+8") << "Shanghai" << Utc(2025, 6, 1, 2) << Utc(2025, 6, 1, 3)
                           << QStringLiteral("2025-06-01 10:00:00")
                           << QStringLiteral("2025-06-01 11:00:00");
    QTest::newRow("Berlin summer")
        << "Berlin" << Utc(2025, 7, 1, 12) << Utc(2025, 7, 1, 14, 30)
        << QStringLiteral("2025-07-01 14:00:00") << QStringLiteral("2025-07-01 16:30:00");
    QTest::newRow("Berlin winter")
        << "Berlin" << Utc(2025, 1, 15, 23, 10) << Utc(2025, 1, 16, 1)
        << QStringLiteral("2025-01-16 00:10:00") << QStringLiteral("2025-01-16 02:00:00");
    QTest::newRow("Berlin over the autumn change")
        << "Berlin" << Utc(2025, 10, 25, 22) << Utc(2025, 10, 26, 23)
        << QStringLiteral("2025-10-26 00:00:00") << QStringLiteral("2025-10-27 00:00:00");
    QTest::newRow("New York over the spring change")
        << "NewYork" << Utc(2025, 3, 9, 5) << Utc(2025, 3, 9, 9)
        << QStringLiteral("2025-03-09 00:00:00") << QStringLiteral("2025-03-09 05:00:00");
    // 01:30 happens twice that night: both ends read alike and still mean
    // their own instants.
    QTest::newRow("New York repeated hour")
        << "NewYork" << Utc(2025, 11, 2, 5, 30) << Utc(2025, 11, 2, 6, 30)
        << QStringLiteral("2025-11-02 01:30:00") << QStringLiteral("2025-11-02 01:30:00");
}

void TestPlanSetupDlg::localTimeShowsRealOffsetsAndOkStoresTheSameInstants() {
    QFETCH(QString, zone);
    QFETCH(sys_seconds, start);
    QFETCH(sys_seconds, end);
    QFETCH(QString, shownStart);
    QFETCH(QString, shownEnd);
    const TzZone &tz = zone == "Shanghai" ? kShanghai : zone == "Berlin" ? kBerlin : kNewYork;
    const TzScope scope(tz);

    Fixture f;
    SetWindow(f.doc, start, end);
    g_bLocalTime = true;
    QStringList seen;
    const PlayDialog play([&](CPlanSetupDlg &dlg) {
        seen << (dlg.LocalTimeBox()->isChecked() ? "local" : "UTC");
        seen << Shown(dlg, false) << Shown(dlg, true);
        dlg.LocalTimeBox()->click(); // to UTC
        seen << Shown(dlg, false) << Shown(dlg, true);
        dlg.LocalTimeBox()->click(); // and back
        seen << Shown(dlg, false) << Shown(dlg, true);
        return PressOk(dlg);
    });
    OnPlanSetup(f.doc, nullptr);

    const QStringList expected = {"local",         shownStart, shownEnd, UtcReading(start),
                                  UtcReading(end), shownStart, shownEnd};
    QCOMPARE(seen, expected);
    QVERIFY(f.doc.GetPlan().m_timeStart == start);
    QVERIFY(f.doc.GetPlan().m_timeEnd == end);
    QVERIFY(g_bLocalTime);
}

void TestPlanSetupDlg::clearingTheBoxShowsUtcAndIsRemembered() {
    const TzScope scope(kShanghai);
    Fixture f;
    SetWindow(f.doc, Utc(2025, 6, 1, 2), Utc(2025, 6, 1, 3));
    {
        const PlayDialog play([](CPlanSetupDlg &dlg) {
            dlg.LocalTimeBox()->click();
            return PressOk(dlg);
        });
        OnPlanSetup(f.doc, nullptr);
    }
    QVERIFY(f.doc.GetPlan().m_timeStart == Utc(2025, 6, 1, 2));
    QVERIFY(f.doc.GetPlan().m_timeEnd == Utc(2025, 6, 1, 3));
    QVERIFY(!g_bLocalTime);

    QStringList seen;
    const PlayDialog play([&](CPlanSetupDlg &dlg) {
        seen << (dlg.LocalTimeBox()->isChecked() ? "local" : "UTC");
        seen << Shown(dlg, false) << Shown(dlg, true);
        return int(QDialog::Rejected);
    });
    OnPlanSetup(f.doc, nullptr);
    QCOMPARE(seen, (QStringList{"UTC", "2025-06-01 02:00:00", "2025-06-01 03:00:00"}));
}

// Svalbard planned on a computer in Shanghai: the zone box offers the computer's zone first
// and then the database's zones, no other name; choosing Svalbard's shows the same instants
// on its clock (CEST, UTC+2, in June), OK keeps the window and gives the plan the zone, and the
// dialog opens on it again.
void TestPlanSetupDlg::aChosenZoneIsTheClockOfTheWindow() {
    const TzScope scope(kShanghai);
    Fixture f;
    SetWindow(f.doc, Utc(2025, 6, 1, 2), Utc(2025, 6, 1, 3));
    QStringList seen;
    {
        const PlayDialog play([&](CPlanSetupDlg &dlg) {
            QComboBox *zones = dlg.ZoneBox();
            seen << zones->currentText() << Shown(dlg, false) << Shown(dlg, true);
            const int svalbard = zones->findText(QStringLiteral("Arctic/Longyearbyen"));
            if (zones->itemData(0).toString() != QString() || svalbard < 1 ||
                zones->findText(QStringLiteral("Asia/Shanghai")) < 1 ||
                zones->findText(QStringLiteral("Nowhere/Atlantis")) >= 0 ||
                zones->findText(QStringLiteral("zone.tab")) >= 0)
                return int(QDialog::Rejected);
            zones->setCurrentIndex(svalbard);
            emit zones->activated(svalbard);
            seen << Shown(dlg, false) << Shown(dlg, true);
            return PressOk(dlg);
        });
        OnPlanSetup(f.doc, nullptr);
    }
    QCOMPARE(seen, (QStringList{"本机的时区", "2025-06-01 10:00:00", "2025-06-01 11:00:00",
                                "2025-06-01 04:00:00", "2025-06-01 05:00:00"}));
    QCOMPARE(f.doc.GetPlan().m_zone.Name(), std::string("Arctic/Longyearbyen"));
    QVERIFY(f.doc.GetPlan().m_timeStart == Utc(2025, 6, 1, 2));
    QVERIFY(f.doc.GetPlan().m_timeEnd == Utc(2025, 6, 1, 3));

    seen.clear();
    const PlayDialog play([&](CPlanSetupDlg &dlg) {
        seen << dlg.ZoneBox()->currentText() << Shown(dlg, false);
        return int(QDialog::Rejected);
    });
    OnPlanSetup(f.doc, nullptr);
    QCOMPARE(seen, (QStringList{"Arctic/Longyearbyen", "2025-06-01 04:00:00"}));
}

void TestPlanSetupDlg::cancelLeavesEverythingUnchanged_data() {
    QTest::addColumn<bool>("localTime");
    QTest::addColumn<bool>("toggle");
    QTest::newRow("local, untouched") << true << false;
    QTest::newRow("local, box cleared") << true << true;
    QTest::newRow("UTC, box ticked") << false << true;
}

void TestPlanSetupDlg::cancelLeavesEverythingUnchanged() {
    QFETCH(bool, localTime);
    QFETCH(bool, toggle);
    const TzScope scope(kBerlin);
    Fixture f;
    SetSite(f.doc, {0.6, 0.2, 300.0});
    SetElevMask(f.doc, 15);
    SetWindow(f.doc, Utc(2025, 6, 1, 2), Utc(2025, 6, 1, 5));
    f.doc.SetModifiedFlag(true);
    g_bLocalTime = localTime;

    const PlayDialog play([&](CPlanSetupDlg &dlg) {
        if (toggle)
            dlg.LocalTimeBox()->click();
        // A refused OK first: the refusal reaches the user through the host.
        dlg.LatitudeEdit()->setText(QStringLiteral("abc"));
        dlg.OnOK();
        dlg.LatitudeEdit()->setText(QStringLiteral("10:00:00S"));
        dlg.HeightEdit()->setText(QStringLiteral("1"));
        dlg.ElevMaskEdit()->setText(QStringLiteral("45"));
        dlg.StartTimeEdit()->setTime(QTime(7, 0));
        QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
        return dlg.result();
    });
    OnPlanSetup(f.doc, nullptr);

    QCOMPARE(g_bLocalTime, localTime);
    QCOMPARE(f.doc.GetPlan().m_site.latitude, 0.6);
    QCOMPARE(f.doc.GetPlan().m_site.longitude, 0.2);
    QCOMPARE(f.doc.GetPlan().m_site.height, 300.0);
    QCOMPARE(f.doc.GetPlan().m_nElevMask, 15);
    QVERIFY(f.doc.GetPlan().m_timeStart == Utc(2025, 6, 1, 2));
    QVERIFY(f.doc.GetPlan().m_timeEnd == Utc(2025, 6, 1, 5));
    QVERIFY(f.doc.IsModified());
    QCOMPARE(f.view.updates, 0);
    // Nothing else was said: a prediction run would have said there is no almanac.
    QCOMPARE(f.host.messages, std::vector<std::string>{plansettings::kBadLatitudeText});
}

void TestPlanSetupDlg::proposedSite_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("latitudeText");
    QTest::addColumn<QString>("longitudeText");
    QTest::addColumn<QString>("heightText");

    const QString n = QStringLiteral("23:00:00N");
    const QString e = QStringLiteral("123:45:00E");
    QTest::newRow("unset") << 0.0 << 0.0 << 0.0 << n << e << "0";
    QTest::newRow("sum just below 0.1") << 0.05 << 0.04 << 0.009 << n << e << "0";
    QTest::newRow("large parts cancelling") << 0.5 << -0.45 << 0.0 << n << e << "0";
    QTest::newRow("negative sum") << -0.05 << -0.04 << 0.0 << n << e << "0";
    QTest::newRow("height alone counts") << 0.0 << 0.0 << 0.2 << "  0:00:00S"
                                         << "  0:00:00W"
                                         << "0";
    QTest::newRow("real site") << 39.9075 * constants::kPi / 180
                               << 116.38805555555556 * constants::kPi / 180 << 52.6 << " 39:54:27N"
                               << "116:23:17E"
                               << "53";
}

void TestPlanSetupDlg::proposedSite() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, height);
    QFETCH(QString, latitudeText);
    QFETCH(QString, longitudeText);
    QFETCH(QString, heightText);

    Fixture f;
    SetSite(f.doc, {latitude, longitude, height});
    QStringList seen;
    const PlayDialog play([&](CPlanSetupDlg &dlg) {
        seen << dlg.LatitudeEdit()->text() << dlg.LongitudeEdit()->text()
             << dlg.HeightEdit()->text() << dlg.ElevMaskEdit()->text();
        return int(QDialog::Rejected);
    });
    OnPlanSetup(f.doc, nullptr);
    QCOMPARE(seen, (QStringList{latitudeText, longitudeText, heightText, QStringLiteral("10")}));
}

void TestPlanSetupDlg::siteRoundTrip_data() {
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("height");
    QTest::addColumn<double>("latitudeDeg");
    QTest::addColumn<double>("longitudeDeg");
    QTest::addColumn<double>("heightM");
    QTest::addColumn<QStringList>("shownAgain");

    QTest::newRow("proposed site")
        << "23:00:00N"
        << "123:45:00E"
        << "0" << 23.0 << 123.75 << 0.0 << QStringList{" 23:00:00N", "123:45:00E", "0"};
    QTest::newRow("blanks and quotes") << "23 30 00"
                                       << "116'23'17\"W"
                                       << "12.5m" << 23.5 << -(116 + 23 / 60.0 + 17 / 3600.0)
                                       << 12.5 << QStringList{" 23:30:00N", "116:23:17W", "12"};
    QTest::newRow("south, fractional seconds")
        << "33:51:35.9S"
        << "151:12:40E"
        << "-3.6" << -(33 + 51 / 60.0 + 35.9 / 3600.0) << 151 + 12 / 60.0 + 40 / 3600.0 << -3.6
        << QStringList{" 33:51:36S", "151:12:40E", "-4"};
}

void TestPlanSetupDlg::siteRoundTrip() {
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, height);
    QFETCH(double, latitudeDeg);
    QFETCH(double, longitudeDeg);
    QFETCH(double, heightM);
    QFETCH(QStringList, shownAgain);
    constexpr double kRadTol = 1e-12; // [rad]

    Fixture f;
    {
        const PlayDialog play([&](CPlanSetupDlg &dlg) {
            dlg.LatitudeEdit()->setText(latitude);
            dlg.LongitudeEdit()->setText(longitude);
            dlg.HeightEdit()->setText(height);
            return PressOk(dlg);
        });
        OnPlanSetup(f.doc, nullptr);
    }
    QVERIFY(std::fabs(f.doc.GetPlan().m_site.latitude - latitudeDeg * constants::kPi / 180) <
            kRadTol);
    QVERIFY(std::fabs(f.doc.GetPlan().m_site.longitude - longitudeDeg * constants::kPi / 180) <
            kRadTol);
    QCOMPARE(f.doc.GetPlan().m_site.height, heightM);

    // Shown again and confirmed unchanged, the site settles on the texts shown.
    QStringList seen;
    for (int pass = 0; pass < 2; ++pass) {
        seen.clear();
        const PlayDialog play([&](CPlanSetupDlg &dlg) {
            seen << dlg.LatitudeEdit()->text() << dlg.LongitudeEdit()->text()
                 << dlg.HeightEdit()->text();
            return PressOk(dlg);
        });
        OnPlanSetup(f.doc, nullptr);
        QCOMPARE(seen, shownAgain);
    }
    Latitude lat;
    QVERIFY(lat.FromUtf8(shownAgain[0].toStdString()));
    QCOMPARE(f.doc.GetPlan().m_site.latitude, lat.value);
    QCOMPARE(f.doc.GetPlan().m_site.height, shownAgain[2].toDouble());
}

void TestPlanSetupDlg::okRunsTheForecastWithoutMarkingTheDocument() {
    Fixture f;
    const ImportResult imported = f.doc.ImportFile(plantest::kSample);
    QCOMPARE(imported.m_nAdded, std::size_t(31));
    f.doc.SetModifiedFlag(false);
    f.view.updates = 0;
    const std::int32_t groupTime = f.doc.Store().m_almanacs.front()->GpsTime();

    const PlayDialog play([&](CPlanSetupDlg &dlg) {
        dlg.LocalTimeBox()->click(); // enter the window in UTC
        dlg.StartDateEdit()->setDate(QDate(2025, 4, 18));
        dlg.StartTimeEdit()->setTime(QTime(0, 0));
        dlg.EndDateEdit()->setDate(QDate(2025, 4, 18));
        dlg.EndTimeEdit()->setTime(QTime(6, 0));
        dlg.ElevMaskEdit()->setText(QStringLiteral("15"));
        return PressOk(dlg);
    });
    OnPlanSetup(f.doc, nullptr);

    QVERIFY(f.doc.GetPlan().m_timeStart == Utc(2025, 4, 18, 0));
    QCOMPARE(f.doc.GetPlan().m_nElevMask, 15);
    QCOMPARE(f.doc.Result().m_epochs.size(), std::size_t(6 * 6 + 1));
    QCOMPARE(f.doc.Result().m_nAlmanacTime, groupTime);
    QVERIFY(f.doc.Result().m_nSatsSeen > 0);
    QCOMPARE(f.view.updates, 1);
    QVERIFY(!f.doc.IsModified());
}

QTEST_MAIN(TestPlanSetupDlg)
#include "core/constants.h"
#include "plansetupdlg_test.moc"
