// Any input through the document's one import: the kind told from the first bytes, the
// reader of that kind (store file, RINEX, element sets, map, SEM, Yuma, native), the
// merge, and a forecast of the store that results, run to the end.
#include "fuzz/fuzzdoc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace std::chrono;
    CRuZideDoc &doc = fuzzdoc::EmptyDocument(sys_days{year{2023} / March / 12}, hours{2});

    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    const ImportResult r = doc.ImportStream(in, "fuzz");
    if (r.m_nAdded > r.m_nRead || r.m_nDuplicates != r.m_nRead - r.m_nAdded)
        std::abort();
    // an input of no kind the program reads is refused, saying so, and gives nothing
    if (r.m_kind == AlmanacFileKind::None && (!r.Refused() || r.m_nRead > 0))
        std::abort();
    fuzzdoc::CheckStoreOrder(doc);
    doc.ComputePlan();
    if (doc.Result().m_tracks.size() > 0 && doc.Result().m_epochs.empty())
        std::abort();
    return 0;
}
