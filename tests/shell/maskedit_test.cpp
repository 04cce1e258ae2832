#include <QUndoStack>
#include <QtTest>

#include "plan/horizonfile.h"
#include "plan/ruzidedoc.h"
#include "shell/chartwidget.h"
#include "shell/dochistory.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"

namespace {

bool Near(const MaskPoint &a, const MaskPoint &b) {
    return std::abs(a.azimuth - b.azimuth) < 1e-9 && std::abs(a.elevation - b.elevation) < 1e-9;
}

} // namespace

class MaskEditTest : public QObject {
    Q_OBJECT
private slots:
    // On the sky plot: a click adds a corner where it falls, a drag moves the corner taken,
    // Delete removes it; each is one step of the Edit menu's history, and undoing them all
    // gives back the mask and the forecast as they were.
    void clickDragDeleteAndUndo() {
        plantest::RecordingHost host;
        CRuZideDoc doc(&host);
        CDocHistory history(doc);
        QCOMPARE(plantest::LoadSampleWindow(doc, std::chrono::hours(12)), std::size_t(31));
        PlanOf(doc).m_mask =
            *ReadHorizonFile(TRIVORA_SOURCE_DIR "/res/horizon/wall-northeast.txt").m_mask;
        doc.ComputePlan();
        const HorizonMask wall = doc.GetPlan().m_mask;
        const std::vector<EpochSummary> epochsBefore = doc.Result().m_epochs;

        CChartWidget chart(ChartKind::Sky, doc, nullptr, &history);
        chart.resize(900, 640);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QWidget *vp = chart.viewport();
        const QPoint centre(vp->width() / 2, vp->height() / 2);

        // A click to the south-west, well away from the wall's corners.
        const QPoint at = centre + QPoint(-120, 120);
        const std::optional<MaskPoint> there = chart.DirectionAt(at);
        QVERIFY(there);
        QVERIFY(there->azimuth > 200 && there->azimuth < 250 && there->elevation > 10);
        QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        QCOMPARE(doc.GetPlan().m_mask.Points().size(), std::size_t(5));
        QVERIFY(Near(doc.GetPlan().m_mask.Points()[4], *there));
        QCOMPARE(chart.SelectedMaskPoint(), std::optional<std::size_t>(4));
        QCOMPARE(history.Stack().undoText(), QString::fromUtf8(kUndoMaskAdd));
        // the wall and the new corner hide more: never more satellites than before
        for (std::size_t k = 0; k < doc.Result().m_epochs.size(); ++k)
            QVERIFY(doc.Result().m_epochs[k].m_visible <= epochsBefore[k].m_visible);

        // Drag it further up, nearer the zenith: one step, however many moves.
        const QPoint to = centre + QPoint(-60, 60);
        QTest::mousePress(vp, Qt::LeftButton, {}, at);
        QTest::mouseMove(vp, centre + QPoint(-90, 90));
        QTest::mouseMove(vp, to);
        const QString shots = qEnvironmentVariable("TRIVORA_SHOT_DIR");
        if (!shots.isEmpty())
            chart.grab().save(shots + "/sky-mask-drag.png");
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        QCOMPARE(history.Stack().count(), 2);
        QCOMPARE(history.Stack().undoText(), QString::fromUtf8(kUndoMaskMove));
        QCOMPARE(doc.GetPlan().m_mask.Points().size(), std::size_t(5));
        QVERIFY(Near(doc.GetPlan().m_mask.Points()[4], *chart.DirectionAt(to)));

        // Delete removes the corner taken.
        QTest::keyClick(&chart, Qt::Key_Delete);
        QCOMPARE(history.Stack().undoText(), QString::fromUtf8(kUndoMaskDelete));
        QVERIFY(doc.GetPlan().m_mask == wall);
        QVERIFY(!chart.SelectedMaskPoint());

        history.Stack().undo();
        QVERIFY(Near(doc.GetPlan().m_mask.Points()[4], *chart.DirectionAt(to)));
        history.Stack().undo();
        QVERIFY(Near(doc.GetPlan().m_mask.Points()[4], *there));
        history.Stack().undo();
        QVERIFY(doc.GetPlan().m_mask == wall);
        QCOMPARE(doc.Result().m_epochs.size(), epochsBefore.size());
        for (std::size_t k = 0; k < doc.Result().m_epochs.size(); ++k)
            QCOMPARE(doc.Result().m_epochs[k].m_visible, epochsBefore[k].m_visible);
        if (!shots.isEmpty()) {
            history.Stack().redo();
            chart.grab().save(shots + "/sky-mask-added.png");
        }
    }

    // Without a history (a chart made elsewhere) clicks edit nothing.
    void noHistoryNoEdit() {
        CRuZideDoc doc;
        CChartWidget chart(ChartKind::Sky, doc);
        chart.resize(600, 400);
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, QPoint(300, 200));
        QVERIFY(doc.GetPlan().m_mask.Empty());
    }
};

QTEST_MAIN(MaskEditTest)
#include "maskedit_test.moc"
