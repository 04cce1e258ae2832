#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include <fstream>

#include "plan/horizonfile.h"
#include "plan/plansettings.h"
#include "plan/ruzidedoc.h"
#include "shell/conditionsdlg.h"
#include "shell/dochistory.h"
#include "shell/plancommands.h"
#include "shell/plansetupdlg.h"
#include "tests/support/dialogplay.h"
#include "tests/support/plantesting.h"

namespace {

// The tests count on this mask having four points.
const std::string kWall = TRIVORA_SOURCE_DIR "/res/horizon/wall-northeast.txt";

// Binary mode keeps the line ends as written on every platform. The temporary stream closes at the
// end of the statement, so the file is complete when the caller reads it.
void WriteText(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A dialog whose refusals are kept instead of shown.
struct Dialog {
    CConditionsDlg dlg;
    QStringList said;
    Dialog() {
        // The function holds a pointer to this object, so a Dialog has to stay where it was built.
        dlg.SetMessageFn([this](QWidget *, const QString &text) { said << text; });
    }
};

// Plays the user's part in the command's dialog.
using PlayDialog = dialogplay::PlayDialog<CConditionsDlg>;

} // namespace

class ConditionsDlgTest : public QObject {
    Q_OBJECT
private slots:
    // Load, save and clear: a good file becomes the mask; a refused one says its line and
    // reason and leaves the mask as it was; a saved mask reads back the same; a save that
    // cannot be written says so.
    void maskLoadSaveClear() {
        const plantest::TempDir dir;
        Dialog d;
        QVERIFY(!d.dlg.MaskLabel()->text().contains(QStringLiteral("个遮挡点")));
        QVERIFY(d.dlg.LoadMask(QString::fromStdString(kWall)));
        QCOMPARE(d.dlg.MaskLabel()->text(), QStringLiteral("4 个遮挡点"));

        WriteText(dir / "bad.txt", "# a wall\n0 5\n90 10\n45 20\n");
        QVERIFY(!d.dlg.LoadMask(QString::fromStdString(dir / "bad.txt")));
        QCOMPARE(d.said.size(), 1);
        QVERIFY2(d.said[0].contains(QStringLiteral("第 4 行")), qPrintable(d.said[0]));
        QVERIFY(d.said[0].contains(QString::fromStdString(dir / "bad.txt")));
        d.dlg.UpdateData(true);
        const HorizonRead wall = ReadHorizonFile(kWall);
        QVERIFY(d.dlg.m_conditions.m_mask == *wall.m_mask);

        QVERIFY(d.dlg.SaveMask(QString::fromStdString(dir / "saved.txt")));
        const HorizonRead back = ReadHorizonFile(dir / "saved.txt");
        QVERIFY(back.Ok());
        QVERIFY(*back.m_mask == *wall.m_mask);
        QVERIFY(!d.dlg.SaveMask(QString::fromStdString(dir / "no-such-folder/x.txt")));
        QCOMPARE(d.said.size(), 2);
        QVERIFY(d.said[1].contains(QStringLiteral("无法写入遮挡掩模文件")));

        d.dlg.ClearMask();
        d.dlg.UpdateData(true);
        QVERIFY(d.dlg.m_conditions.m_mask.Empty());
        QVERIFY(!d.dlg.MaskLabel()->text().contains(QStringLiteral("个遮挡点")));

        // a file of one point is read as it is, and the label says it hides nothing yet
        WriteText(dir / "one.txt", "45 30\n");
        QVERIFY(d.dlg.LoadMask(QString::fromStdString(dir / "one.txt")));
        QCOMPARE(d.dlg.MaskLabel()->text(),
                 QStringLiteral("1 个遮挡点：至少两点才遮挡，只按高度截止角"));
    }

    // The thresholds go into the controls and come back unchanged; the search switched off
    // means no thresholds at all; minutes are kept as seconds; the step stays in 30..3600.
    void thresholdsRoundTrip() {
        Dialog d;
        WindowThresholds t;
        t.m_nMinSatellites = 6;
        t.m_dopKind = DopKind::Hdop;
        t.m_maxDop = 2.5;
        t.m_nMinLength = 3600;
        d.dlg.m_conditions.m_thresholds = t;
        d.dlg.m_conditions.m_nStep = 120;
        d.dlg.UpdateData(false);
        QCOMPARE(d.dlg.MinSatsSpin()->value(), 6);
        QCOMPARE(d.dlg.DopKindCombo()->currentText(), QStringLiteral("HDOP"));
        QCOMPARE(d.dlg.MinLengthSpin()->value(), 60);
        const Plan shown = d.dlg.m_conditions;
        d.dlg.UpdateData(true);
        QVERIFY(d.dlg.m_conditions == shown);

        d.dlg.MaxDopBox()->setChecked(false);
        d.dlg.UpdateData(true);
        QVERIFY(d.dlg.m_conditions.m_thresholds);
        QVERIFY(!d.dlg.m_conditions.m_thresholds->m_maxDop);
        QVERIFY(!d.dlg.MaxDopSpin()->isEnabled());

        d.dlg.SearchBox()->setChecked(false);
        d.dlg.UpdateData(true);
        QVERIFY(!d.dlg.m_conditions.m_thresholds);
        QVERIFY(!d.dlg.MinSatsSpin()->isEnabled());

        d.dlg.StepSpin()->setValue(10);
        QCOMPARE(d.dlg.StepSpin()->value(), 30);
        d.dlg.StepSpin()->setValue(7200);
        QCOMPARE(d.dlg.StepSpin()->value(), 3600);
    }

    // The command: OK sets the conditions, the forecast finds the windows, Undo gives back
    // the conditions and windows before; Cancel changes nothing; the long-window choice lets
    // the settings dialog accept ten days.
    void commandUndoAndLongWindow() {
        plantest::RecordingHost host;
        CRuZideDoc doc(&host);
        CDocHistory history(doc);
        QCOMPARE(plantest::LoadSampleWindow(doc, std::chrono::hours(24)), std::size_t(31));
        doc.ComputePlan();
        QVERIFY(doc.Result().m_windows.empty());
        const std::size_t steps = doc.Result().m_epochs.size();

        {
            const PlayDialog cancel([](CConditionsDlg &dlg) {
                dlg.SearchBox()->setChecked(true);
                return int(QDialog::Rejected);
            });
            OnPlanConditions(doc, nullptr, &history);
        }
        QVERIFY(!doc.GetPlan().m_thresholds);
        QCOMPARE(history.Stack().count(), 0);

        {
            const PlayDialog ok([](CConditionsDlg &dlg) {
                dlg.SearchBox()->setChecked(true);
                dlg.MinSatsSpin()->setValue(8);
                dlg.MaxDopBox()->setChecked(true);
                dlg.MaxDopSpin()->setValue(2.0);
                dlg.MinLengthSpin()->setValue(30);
                dlg.StepSpin()->setValue(300);
                dlg.LongWindowBox()->setChecked(true);
                const bool loaded = dlg.LoadMask(QString::fromStdString(kWall));
                dlg.UpdateData(true);
                if (!loaded)
                    return int(QDialog::Rejected);
                return int(QDialog::Accepted);
            });
            OnPlanConditions(doc, nullptr, &history);
        }
        QVERIFY(doc.GetPlan().m_thresholds);
        QCOMPARE(doc.GetPlan().m_thresholds->m_nMinSatellites, 8);
        QCOMPARE(doc.GetPlan().m_thresholds->m_nMinLength, std::int64_t{1800});
        QCOMPARE(doc.GetPlan().m_nStep, 300);
        QCOMPARE(doc.GetPlan().m_mask.Points().size(), std::size_t(4));
        QCOMPARE(doc.Result().m_epochs.size(), 2 * steps - 1);
        QVERIFY(!doc.Result().m_windows.empty());
        for (const GoodWindow &w : doc.Result().m_windows) {
            QVERIFY(w.m_nMinVisible >= 8);
            QVERIFY(w.m_maxDop <= 2.0);
            QVERIFY(w.Length() >= 1800);
        }
        QCOMPARE(history.Stack().count(), 1);
        QCOMPARE(history.Stack().undoText(), QString::fromUtf8(kUndoConditions));

        // Ten days pass the settings dialog now.
        {
            SetDialogRunner([&](QDialog &d) {
                auto *dlg = qobject_cast<CPlanSetupDlg *>(&d);
                dlg->EndDateEdit()->setDate(dlg->StartDateEdit()->date().addDays(10));
                dlg->OnOK();
                return dlg->result();
            });
            OnPlanSetup(doc, nullptr, &history);
            SetDialogRunner({});
        }
        QCOMPARE((doc.GetPlan().m_timeEnd - doc.GetPlan().m_timeStart).count() / 86400, 10);
        history.Stack().undo();
        g_bLongWindow = false;

        history.Stack().undo();
        QVERIFY(!doc.GetPlan().m_thresholds);
        QVERIFY(doc.Result().m_windows.empty());
        QVERIFY(doc.GetPlan().m_mask.Empty());
        QCOMPARE(doc.GetPlan().m_nStep, 600);
        QCOMPARE(doc.Result().m_epochs.size(), steps);
        history.Stack().redo();
        QCOMPARE(doc.GetPlan().m_nStep, 300);
        QVERIFY(!doc.Result().m_windows.empty());
    }
};

QTEST_MAIN(ConditionsDlgTest)
#include "conditionsdlg_test.moc"
