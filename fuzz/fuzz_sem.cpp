// A SEM almanac from anywhere: read whole or refused with a line and a reason, never both,
// by the reader and through its row of the reader table.
#include "core/formats/semreader.h"
#include "fuzz/fuzzrows.h"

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
    if (r.refusal && (!r.almanacs.empty() || r.refusal->line < 0 || r.refusal->reason.empty()))
        std::abort();
    if (!r.refusal && r.almanacs.empty())
        std::abort();
    fuzzrows::ReadThroughRows("fuzz_sem", text);
    return 0;
}
