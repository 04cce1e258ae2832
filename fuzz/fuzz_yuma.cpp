// A Yuma almanac text from anywhere: the stream reader reads what it can (reading on to
// the end to tell a damaged block from the end of the text), the store merges it, and a
// forecast over what was read runs to the end.
#include "core/formats/yumareader.h"
#include "fuzz/fuzzdoc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace std::chrono;
    CRuZideDoc &doc = fuzzdoc::EmptyDocument(sys_days{year{2025} / June / 1}, hours{1});

    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    YumaText text = ReadYumaText(in);
    const std::size_t read = text.m_almanacs.size();
    if (text.m_bStoppedEarly != (text.m_nStopLine > 0))
        std::abort();
    const std::size_t added = doc.MergeAlmanacs(text.m_almanacs);
    if (added > read || doc.Store().m_almanacs.size() != added)
        std::abort();
    fuzzdoc::CheckStoreOrder(doc);
    fuzzdoc::ForecastAtFirstAlmanac(doc);
    return 0;
}
