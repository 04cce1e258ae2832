// Plan file text from anywhere: any bytes give a plan or a refusal; an accepted plan
// writes a text that is recognised as a plan and reads back to the same plan; whatever
// looks like a plan file is read as one by Open (told by its head).
#include "plan/plandocument.h"
#include "plan/planfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const PlanFileRead r = ReadPlanText(text);
    if (LooksLikePlanFile(text) && !IsPlanFileHead(text))
        std::abort();
    if (!r.Ok()) {
        if (r.m_refusal.reason.empty())
            std::abort();
        return 0;
    }
    const std::string written = WritePlanText(*r.m_content);
    const PlanFileRead again = ReadPlanText(written);
    if (!LooksLikePlanFile(written) || !again.Ok() || !(*again.m_content == *r.m_content))
        std::abort();
    return 0;
}
