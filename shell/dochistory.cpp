#include "shell/dochistory.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "plan/plansettings.h"
#include "plan/ruzidedoc.h"

namespace {

using AlmanacList = CRuZideDoc::AlmanacList;

// Imports only add records and deletions only remove some, so the counts of each kind
// besides the almanacs tell a change of those.
bool SameOtherCounts(const RecordStore &a, const RecordStore &b) {
    const std::vector<std::size_t> x = a.Counts(), y = b.Counts();
    return std::equal(x.begin() + 1, x.end(), y.begin() + 1, y.end());
}

std::set<std::int64_t> KeysOf(const AlmanacList &list) {
    std::set<std::int64_t> keys;
    for (const auto &a : list)
        keys.insert(a->SortKey());
    return keys;
}

// The records of from whose keys are not in keys, copied.
AlmanacList CopiesNotIn(const AlmanacList &from, const std::set<std::int64_t> &keys) {
    AlmanacList copies;
    for (const auto &a : from) {
        if (keys.contains(a->SortKey()))
            continue;
        copies.push_back(std::make_unique<CAlmanac>(*a));
    }
    return copies;
}

// One change of the store: the records it removed and those it added.
class CStoreCommand : public QUndoCommand {
public:
    CStoreCommand(CDocHistory &history, const QString &text, AlmanacList removed, AlmanacList added,
                  std::optional<std::pair<RecordStore, RecordStore>> others, long before)
        : QUndoCommand(text), m_history(history), m_removed(std::move(removed)),
          m_added(std::move(added)), m_others(std::move(others)), m_nBefore(before),
          m_nAfter(history.NewStoreRevision()) {}

    void undo() override {
        Apply(m_added, m_removed, m_others ? &m_others->first : nullptr);
        m_history.SetStoreRevision(m_nBefore);
    }
    void redo() override {
        // The first redo is the push: the change has been made already.
        if (m_bDone)
            Apply(m_removed, m_added, m_others ? &m_others->second : nullptr);
        m_bDone = true;
        m_history.SetStoreRevision(m_nAfter);
    }

private:
    void Apply(const AlmanacList &out, const AlmanacList &in, const RecordStore *others) {
        CRuZideDoc &doc = m_history.Document();
        RecordStore store = doc.Store();
        const std::set<std::int64_t> gone = KeysOf(out);
        std::erase_if(store.m_almanacs, [&gone](const std::unique_ptr<CAlmanac> &a) {
            return gone.contains(a->SortKey());
        });
        // One sorted merge, as the import took them: inserting one by one shifted the store
        // for each, which made the undo or redo of a large import quadratic.
        AlmanacList copies;
        copies.reserve(in.size());
        for (const auto &a : in)
            copies.push_back(std::make_unique<CAlmanac>(*a));
        store.TakeAlmanacs(copies);
        if (others)
            store.TakeOtherThanAlmanacs(*others);
        doc.ReplaceStore(std::move(store));
        doc.ComputePlan();
        doc.UpdateAllViews(nullptr, 0);
    }

    CDocHistory &m_history;
    AlmanacList m_removed;
    AlmanacList m_added;
    std::optional<std::pair<RecordStore, RecordStore>> m_others; // before, after
    long m_nBefore;
    long m_nAfter;
    bool m_bDone = false;
};

// One change of the plan, with the settings dialog's local-time choice.
class CPlanCommand : public QUndoCommand {
public:
    CPlanCommand(CRuZideDoc &doc, const QString &text, const Plan &after)
        : QUndoCommand(text), m_doc(doc), m_before(doc.GetPlan()), m_after(after),
          m_bLocalBefore(g_bLocalTime) {}

    void undo() override { Set(m_before, m_bLocalBefore); }
    void redo() override { Set(m_after, m_after.m_bLocalTime); }

private:
    void Set(const Plan &plan, bool localTime) {
        m_doc.SetPlan(plan);
        g_bLocalTime = localTime;
        // The plan is not part of the file: the modified flag stays as it is.
        m_doc.ComputePlan();
        m_doc.UpdateAllViews(nullptr, 0);
    }

    CRuZideDoc &m_doc;
    Plan m_before;
    Plan m_after;
    bool m_bLocalBefore;
};

// One change of the mask, thresholds or step: the plan before and after, which gives the
// plan no more than SetPlan of the conditions did (PlanGiven stays as it was).
class CConditionsCommand : public QUndoCommand {
public:
    CConditionsCommand(CRuZideDoc &doc, const QString &text, const Plan &after)
        : QUndoCommand(text), m_doc(doc), m_before(doc.GetPlan()), m_after(after) {}

    void undo() override { Set(m_before); }
    void redo() override { Set(m_after); }

private:
    void Set(const Plan &plan) {
        m_doc.SetPlan(plan, false);
        m_doc.ComputePlan();
        m_doc.UpdateAllViews(nullptr, 0);
    }

    CRuZideDoc &m_doc;
    Plan m_before;
    Plan m_after;
};

} // namespace

CDocHistory::CDocHistory(CRuZideDoc &doc) : m_doc(doc), m_pStack(new QUndoStack) {
    // Each step keeps only what it changed, but a long session need not keep all of them.
    m_pStack->setUndoLimit(100);
    // A step of the plan (or its undo) may take it to or away from the plan file's.
    QObject::connect(m_pStack, &QUndoStack::indexChanged, m_pStack, [this] { RefreshModified(); });
}

CDocHistory::~CDocHistory() {
    delete m_pStack;
}

void CDocHistory::Reset(std::vector<std::string> files) {
    m_savedPlan.reset();
    m_pStack->clear();
    m_nRevision = m_nSavedRevision = NewStoreRevision();
    m_files.clear();
    m_files[m_nRevision] = std::move(files);
}

void CDocHistory::StoreSaved(const std::optional<std::string> &file) {
    m_nSavedRevision = m_nRevision;
    if (file)
        m_files[m_nRevision] = {*file};
    RefreshModified();
}

void CDocHistory::StoreFileRead(long before, const std::string &file) {
    const auto known = m_files.find(before);
    if (before == m_nRevision || known == m_files.end())
        return; // nothing came in, or the store before was no files' already
    std::vector<std::string> files = known->second;
    files.push_back(file);
    m_files[m_nRevision] = std::move(files);
}

const std::vector<std::string> *CDocHistory::StoreFiles() const {
    const auto known = m_files.find(m_nRevision);
    return known == m_files.end() ? nullptr : &known->second;
}

void CDocHistory::SetSavedPlan(std::optional<PlanFileContent> plan) {
    m_savedPlan = std::move(plan);
    RefreshModified();
}

bool CDocHistory::PlanModified() const {
    return m_savedPlan && PlanFileOf(m_doc, {}, {}) != *m_savedPlan;
}

void CDocHistory::RefreshModified() {
    m_doc.SetModifiedFlag(m_nRevision != m_nSavedRevision || PlanModified());
}

void CDocHistory::SetStoreRevision(long rev) {
    m_nRevision = rev;
    RefreshModified();
}

void CDocHistory::ChangeStore(const QString &text, const std::function<void()> &change) {
    const std::set<std::int64_t> keysBefore = KeysOf(m_doc.Store().m_almanacs);
    const AlmanacList before = CopiesNotIn(m_doc.Store().m_almanacs, {});
    RecordStore othersBefore = m_doc.Store().OtherThanAlmanacs();
    const auto record = [&] {
        const std::set<std::int64_t> keysAfter = KeysOf(m_doc.Store().m_almanacs);
        const bool othersChanged = !SameOtherCounts(othersBefore, m_doc.Store());
        if (keysAfter == keysBefore && !othersChanged)
            return;
        AlmanacList removed = CopiesNotIn(before, keysAfter);
        AlmanacList added = CopiesNotIn(m_doc.Store().m_almanacs, keysBefore);
        std::optional<std::pair<RecordStore, RecordStore>> others;
        if (othersChanged)
            others.emplace(std::move(othersBefore), m_doc.Store().OtherThanAlmanacs());
        m_pStack->push(new CStoreCommand(*this, text, std::move(removed), std::move(added),
                                         std::move(others), m_nRevision));
    };
    // A forecast that fails after the store changed (memory running out) leaves the change
    // made: it can still be undone.
    try {
        change();
    } catch (...) {
        record();
        throw;
    }
    record();
}

void CDocHistory::ChangePlan(const QString &text, const Plan &plan) {
    if (plan == m_doc.GetPlan() && plan.m_bLocalTime == g_bLocalTime) {
        // Nothing to undo; the forecast runs all the same, as OK has always made it run.
        m_doc.ComputePlan();
        m_doc.UpdateAllViews(nullptr, 0);
        return;
    }
    m_pStack->push(new CPlanCommand(m_doc, text, plan));
}

void CDocHistory::ChangeConditions(const QString &text, const Plan &conditions) {
    if (conditions == m_doc.GetPlan())
        return;
    m_pStack->push(new CConditionsCommand(m_doc, text, conditions));
}
