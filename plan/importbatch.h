#pragma once

#include <memory>
#include <vector>

#include "core/formats/elementsetreader.h"
#include "core/orbits/almanac.h"
#include "core/orbits/broadcastephemeris.h"
#include "core/orbits/glonassephemeris.h"
#include "plan/importresult.h"

// One input read but not yet merged (CRuZideDoc::ReadImport, the reader table's rows): the
// records it holds, in file order, and what the reading found. It belongs to no document, so
// it can be made on any thread and handed to the one that owns the document
// (CRuZideDoc::MergeImport).
struct ImportBatch {
    // kind, file, refusal, stop line and the reader's notes; the counts are the merge's
    ImportResult m_result;
    std::vector<std::unique_ptr<CAlmanac>> m_almanacs; // each with its m_strFile
    std::vector<BroadcastEphemeris> m_broadcasts;
    std::vector<GlonassEphemeris> m_glonass;
    std::vector<ElementSet> m_elementSets;
    std::vector<CatalogEntry> m_catalog;
};
