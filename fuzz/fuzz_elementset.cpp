// Element-set files from anywhere: every reader (TLE, OMM XML, OMM CSV, catalogue map)
// gives sets or a refusal that names a line, the sniffers answer, and each set read is
// identified and propagated over a day without a crash or a hang; and so through their rows
// of the reader table.
#include "core/formats/elementsetreader.h"
#include "core/orbits/elementsetorbit.h"
#include "core/time/leapseconds.h"
#include "fuzz/fuzzrows.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

void Check(const ElementSetReadResult &result, const std::vector<CatalogEntry> &map) {
    if (result.refusal &&
        (!result.sets.empty() || result.refusal->line < 0 || result.refusal->reason.empty()))
        std::abort();
    std::vector<ElementSet> sets = result.sets;
    elementset::Identify(sets, map);
    for (const ElementSet &set : sets) {
        if (!(set.ecc >= 0.0 && set.ecc < 1.0) || !(set.meanMotion > 0.0) ||
            !(set.epochFraction >= 0.0 && set.epochFraction < 1.0))
            std::abort();
        (void)set.Label();
        ElementSetOrbit orbit(set);
        const std::int64_t epoch = leapseconds::GpsSecondsFromUtc(set.epochDay);
        for (int k = 0; k < 4; ++k)
            (void)orbit.PositionAt(static_cast<double>(epoch + k * 21600));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::string_view head = std::string_view(text).substr(0, 4096);
    (void)elementset::LooksLikeTle(head);
    (void)elementset::LooksLikeOmmXml(head);
    (void)elementset::LooksLikeOmmCsv(head);
    (void)elementset::LooksLikeCatalogMap(head);

    std::istringstream mapIn(text);
    const CatalogMapReadResult map = elementset::ReadCatalogMap(mapIn);
    if (map.refusal && !map.entries.empty())
        std::abort();
    std::istringstream tle(text), xml(text), csv(text);
    Check(elementset::ReadTle(tle, "fuzz"), map.entries);
    Check(elementset::ReadOmmXml(xml, "fuzz"), map.entries);
    Check(elementset::ReadOmmCsv(csv, "fuzz"), map.entries);
    // the four rows of the reader table that read element sets and maps
    fuzzrows::ReadThroughRows("fuzz_elementset", text);
    return 0;
}
