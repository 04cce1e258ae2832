#pragma once

#include "plan/importresult.h"
#include "plan/recordstore.h"

// One input read but not yet merged (CRuZideDoc::ReadImport, the reader table's rows): the
// records it holds, in file order, and what the reading found. It belongs to no document, so
// it can be made on any thread and handed to the one that owns the document
// (CRuZideDoc::MergeImport).
struct ImportBatch : RecordStore {
    // kind, file, refusal, stop line and the reader's notes; the counts are the merge's
    ImportResult m_result;
};
