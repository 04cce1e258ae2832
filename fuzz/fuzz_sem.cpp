// A SEM almanac from anywhere: read whole or refused with a line and a reason, never both.
#include "core/formats/semreader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    (void)LooksLikeSem(text);
    std::istringstream in(text);
    const SemReadResult r = ReadSem(in);
    if (r.error && (!r.almanacs.empty() || r.error->line < 0 || r.error->reason.empty()))
        std::abort();
    if (!r.error && r.almanacs.empty())
        std::abort();
    return 0;
}
