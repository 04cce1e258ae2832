#pragma once

// The document the fuzz targets read into, and what must hold of its store whatever the
// input: one document per process, made once and emptied for every input.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/time/gpstime.h"
#include "plan/ruzidedoc.h"

namespace fuzzdoc {

// The process's document, emptied, with a plan of length from start at 0 N 0 E (a fixed
// plan, so that every input reads against the same week reference).
inline CRuZideDoc &EmptyDocument(std::chrono::sys_seconds start, std::chrono::seconds length) {
    static CRuZideDoc doc;
    doc.DeleteContents();
    doc.SetPlan({GeodeticPoint{}, 10, start, start + length});
    return doc;
}

// The store keeps its almanacs' keys strictly ascending, compared as unsigned numbers.
inline void CheckStoreOrder(const CRuZideDoc &doc) {
    for (std::size_t i = 1; i < doc.Store().m_almanacs.size(); ++i)
        if (!(static_cast<std::uint64_t>(doc.Store().m_almanacs[i - 1]->SortKey()) <
              static_cast<std::uint64_t>(doc.Store().m_almanacs[i]->SortKey())))
            std::abort();
}

// The records of every kind the store holds: almanacs, broadcast ephemerides (GLONASS ones
// too), element sets and catalogue-number map entries, as an import's m_nAdded counts them.
inline std::size_t RecordsHeld(const CRuZideDoc &doc) {
    return doc.Store().m_almanacs.size() + doc.Store().m_broadcasts.size() +
           doc.Store().m_glonass.size() + doc.Store().m_elementSets.size() +
           doc.Store().m_catalog.size();
}

// A forecast over two hours from the first almanac's own time, so that fuzzed orbits are
// propagated rather than refused as too far from the window.
inline void ForecastAtFirstAlmanac(CRuZideDoc &doc) {
    if (doc.Store().m_almanacs.empty())
        return;
    using namespace std::chrono;
    const sys_seconds t = gpstime::UtcFromGpsSeconds(doc.Store().m_almanacs.front()->GpsTime());
    doc.SetPlan({GeodeticPoint{}, 10, t, t + hours{2}});
    doc.ComputePlan();
}

} // namespace fuzzdoc
