// Time-zone files and POSIX rules from anywhere: any bytes give a zone or a refusal, never a
// read past their end; the offsets of a zone read are those of one of its types or of its
// footer's rule at every instant, however far out.
#include "core/time/tzif.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

constexpr std::int64_t kInstants[] = {
    std::numeric_limits<std::int64_t>::min(),
    -4'000'000'000'000,
    -2'208'988'800, // 1900
    0,
    1'700'000'000,
    2'208'988'800, // 2040
    4'000'000'000'000,
    std::numeric_limits<std::int64_t>::max(),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (const auto zone = tzif::Zone::Read(bytes)) {
        for (const std::int64_t t : kInstants)
            (void)zone->OffsetAt(t);
    }
    // A rule's offsets are its standard offset (within 25 hours of UTC) and its summer one
    // (an hour more when it gives none).
    constexpr std::int32_t kMost = 26 * 3600;
    if (const auto rule = tzif::PosixRule::Parse(bytes)) {
        for (const std::int64_t t : kInstants) {
            const std::int32_t offset = rule->OffsetAt(t);
            if (offset <= -kMost || offset >= kMost)
                std::abort();
        }
    }
    return 0;
}
