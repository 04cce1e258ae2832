// A route file from anywhere: read or refused with a line within the input, never both; a
// route read whole gives a position at each of its points' times.
#include "core/formats/routereader.h"
#include "core/route.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    (void)ParseIsoTime(text.substr(0, 40));
    std::istringstream in(text);
    const RouteRead r = ReadRoute(in);
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (r.refusal) {
        FUZZ_CHECK(r.points.empty());
        FUZZ_CHECK(r.refusal->line >= 0 && r.refusal->line <= lines);
        FUZZ_CHECK(!r.refusal->reason.empty());
        return 0;
    }
    FUZZ_CHECK(r.points.size() >= 2);
    auto route = r.points.front().time
                     ? Route::Timed(r.points)
                     : Route::AtSpeed(r.points, UtcMillis{std::chrono::hours{1}}, 1.5);
    if (const Route *rt = std::get_if<Route>(&route))
        for (const RoutePoint &p : rt->Points()) {
            const auto at = rt->At(*p.time);
            FUZZ_CHECK(at && std::isfinite(at->latitude) && std::isfinite(at->longitude) &&
                       std::abs(at->latitude) <= 1.5708);
        }
    return 0;
}
