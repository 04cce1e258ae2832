// A store file from anywhere: what the reader accepts, the writer writes back so that it
// reads again to the very same text (nothing lost, nothing changed on the way); the import and
// File > Open read it through its row of the reader table.
#include "fuzz/fuzzrows.h"
#include "plan/storefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    fuzzrows::ReadThroughRows("fuzz_storefile", bytes);
    std::istringstream in(bytes);
    const StoreReadResult first = ReadStoreFile(in);
    if (!first.Ok()) {
        if (first.refusal->line <= 0)
            std::abort();
        return 0;
    }
    const std::string text = WriteStoreFile(first.contents);
    std::istringstream again(text);
    const StoreReadResult second = ReadStoreFile(again);
    if (!second.Ok() || WriteStoreFile(second.contents) != text)
        std::abort();
    return 0;
}
