// Site lists from anywhere: any bytes give sites or a refusal with a reason; every site
// read has a name and all four values, its line lies within the text, and names are unique.
#include "plan/sitelist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const SiteListRead r = ReadSiteList(text);
    // lines end in LF, CR LF or a lone CR
    long lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        lines +=
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (!r.Ok()) {
        if (r.m_refusal.reason.empty() || r.m_refusal.line < 0 || r.m_refusal.line > lines)
            std::abort();
        return 0;
    }
    std::set<std::string> names;
    for (const SiteEntry &s : *r.m_sites) {
        if (s.m_strName.empty() || s.m_strLatitude.empty() || s.m_strLongitude.empty() ||
            s.m_strHeight.empty() || (s.m_strElevMask && s.m_strElevMask->empty()) ||
            s.m_nLine < 1 || s.m_nLine > lines || !names.insert(s.m_strName).second)
            std::abort();
    }
    return 0;
}
