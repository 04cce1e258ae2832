// A Yuma almanac text from anywhere: the stream reader reads what it can (reading on to
// the end to tell a damaged block from the end of the text), the store merges it, and a
// forecast over what was read runs to the end; and the import reads it through its row of
// the reader table.
#include "core/formats/yumareader.h"
#include "fuzz/fuzzdoc.h"
#include "fuzz/fuzzrows.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace std::chrono;
    CRuZideDoc &doc = fuzzdoc::EmptyDocument(sys_days{year{2025} / June / 1}, hours{1});

    const std::string bytes(reinterpret_cast<const char *>(data), size);
    fuzzrows::ReadThroughRows("fuzz_yuma", bytes);
    std::istringstream in(bytes);
    YumaText text = ReadYumaText(in);
    const std::size_t read = text.m_almanacs.size();
    if (text.m_stop && (text.m_stop->line <= 0 || text.m_stop->reason.empty()))
        std::abort();
    const std::size_t added = doc.MergeAlmanacs(text.m_almanacs);
    if (added > read || doc.Store().m_almanacs.size() != added)
        std::abort();
    fuzzdoc::CheckStoreOrder(doc);
    fuzzdoc::ForecastAtFirstAlmanac(doc);
    return 0;
}
