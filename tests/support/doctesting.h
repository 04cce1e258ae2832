#pragma once
// The tests' way into the document's values: a test puts records, plan settings and a
// result in place directly, as the document's commands would leave them.

#include "plan/ruzidedoc.h"

struct DocTestAccess {
    static RecordStore &Store(CRuZideDoc &doc) { return doc.m_store; }
    static Plan &PlanOf(CRuZideDoc &doc) { return doc.m_plan; }
    static ForecastResult &Result(CRuZideDoc &doc) { return doc.m_result; }
};

inline RecordStore &StoreOf(CRuZideDoc &doc) {
    return DocTestAccess::Store(doc);
}
inline Plan &PlanOf(CRuZideDoc &doc) {
    return DocTestAccess::PlanOf(doc);
}
inline ForecastResult &ResultOf(CRuZideDoc &doc) {
    return DocTestAccess::Result(doc);
}
