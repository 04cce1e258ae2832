// The document's undo history on its own: what a store step undoes and redoes (almanacs
// by key, the other kinds of record whole), the modified flag against the last save, and a
// plan step with the settings' local-time choice.
#include <QTest>
#include <QUndoStack>

#include "plan/plansettings.h"
#include "plan/ruzidedoc.h"
#include "shell/dochistory.h"
#include "tests/support/doctesting.h"
#include "tests/support/plantesting.h"

using namespace plantest;

namespace {

std::vector<std::int64_t> Keys(const CRuZideDoc &doc) {
    std::vector<std::int64_t> keys;
    for (const auto &a : doc.Store().m_almanacs)
        keys.push_back(a->SortKey());
    return keys;
}

} // namespace

class TestDocHistory : public QObject {
    Q_OBJECT
private slots:
    void StoreStepsUndoAndRedoWhatTheyChanged();
    void ModifiedFlagFollowsTheSavedStore();
    void PlanStepsRestoreThePlanAndTheLocalTimeChoice();
};

void TestDocHistory::StoreStepsUndoAndRedoWhatTheyChanged() {
    RecordingHost host;
    CRuZideDoc doc(&host);
    const auto group = static_cast<std::int32_t>(kSampleToa);
    SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
    auto first = Record(group, 1);
    doc.InsertAlmanac(first);
    CDocHistory history(doc);
    history.Reset();
    QUndoStack &stack = history.Stack();

    // An import adding two almanacs of another week and a catalogue entry.
    history.ChangeStore(QStringLiteral("导入"), [&] {
        CRuZideDoc::AlmanacList batch;
        batch.push_back(Record(group + 604800, 2));
        batch.push_back(Record(group + 604800, 3));
        doc.MergeAlmanacs(batch);
        StoreOf(doc).m_catalog.push_back(CatalogEntry{});
    });
    // A deletion of the first week's period; a change that changes nothing is no step.
    history.ChangeStore(QStringLiteral("删除"), [&] { doc.OnDeletePeriod(group); });
    history.ChangeStore(QStringLiteral("无"), [] {});
    QCOMPARE(stack.count(), 2);
    QCOMPARE(doc.Store().m_almanacs.size(), std::size_t{2});

    stack.undo();
    QCOMPARE(Keys(doc), (std::vector<std::int64_t>{std::int64_t(group) * 256 + 1,
                                                   std::int64_t(group + 604800) * 256 + 2,
                                                   std::int64_t(group + 604800) * 256 + 3}));
    QVERIFY(!doc.Result().m_epochs.empty()); // forecast again from the group nearest the window
    QCOMPARE(doc.Result().m_nAlmanacTime, group);
    stack.undo();
    QCOMPARE(Keys(doc), (std::vector<std::int64_t>{std::int64_t(group) * 256 + 1}));
    QVERIFY(doc.Store().m_catalog.empty());
    stack.redo();
    QCOMPARE(doc.Store().m_almanacs.size(), std::size_t{3});
    QCOMPARE(doc.Store().m_catalog.size(), std::size_t{1});
    stack.redo();
    QCOMPARE(Keys(doc), (std::vector<std::int64_t>{std::int64_t(group + 604800) * 256 + 2,
                                                   std::int64_t(group + 604800) * 256 + 3}));
    QCOMPARE(doc.Store().m_catalog.size(), std::size_t{1});
    // A step neither keeps nor restores the tracks of a run: the forecast makes them.
    const auto tracks = doc.AlmanacTracks();
    for (std::size_t i = 0; i < doc.Store().m_almanacs.size(); ++i)
        QCOMPARE(tracks[i] ? tracks[i]->size() : 0u,
                 doc.Store().m_almanacs[i]->GpsTime() == doc.Result().m_nAlmanacTime ? 7u : 0u);
}

void TestDocHistory::ModifiedFlagFollowsTheSavedStore() {
    CRuZideDoc doc;
    CDocHistory history(doc);
    history.Reset();
    QUndoStack &stack = history.Stack();
    const auto add = [&](int prn) {
        history.ChangeStore(QStringLiteral("导入"), [&] {
            CRuZideDoc::AlmanacList batch;
            batch.push_back(Record(static_cast<std::int32_t>(kSampleToa), prn));
            doc.MergeAlmanacs(batch);
        });
    };
    add(1);
    add(2);
    QVERIFY(doc.IsModified());
    doc.SetModifiedFlag(false); // saved with two
    history.StoreSaved();
    // Each row: the step taken, then whether the store differs from the saved one.
    const struct {
        bool undo;
        bool modified;
    } steps[] = {{true, true}, {true, true}, {false, true}, {false, false}};
    for (const auto &step : steps) {
        step.undo ? stack.undo() : stack.redo();
        QCOMPARE(doc.IsModified(), step.modified);
    }
    // A new step after an undo drops the redo; back at the save it is clean again.
    stack.undo();
    add(3);
    QVERIFY(!stack.canRedo());
    QVERIFY(doc.IsModified());
    stack.undo();
    QVERIFY(doc.IsModified()); // one almanac: not what was saved
    history.Reset();
    QVERIFY(!stack.canUndo());
}

void TestDocHistory::PlanStepsRestoreThePlanAndTheLocalTimeChoice() {
    CRuZideDoc doc;
    SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
    CDocHistory history(doc);
    g_bLocalTime = false;
    const Plan before = doc.GetPlan();
    Plan after = before;
    after.m_nElevMask = 25;
    after.m_bLocalTime = true;
    history.ChangePlan(QStringLiteral("设置"), after);
    QCOMPARE(doc.GetPlan(), after);
    QVERIFY(g_bLocalTime);
    history.Stack().undo();
    QCOMPARE(doc.GetPlan(), before);
    QVERIFY(!g_bLocalTime);
    QVERIFY(!doc.IsModified()); // the plan is not part of the file
    // The same plan again is no step.
    history.ChangePlan(QStringLiteral("设置"), before);
    QCOMPARE(history.Stack().count(), 1);
    QVERIFY(history.Stack().canRedo());
}

QTEST_MAIN(TestDocHistory)
#include "dochistory_test.moc"
