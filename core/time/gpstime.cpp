#include "core/time/gpstime.h"

namespace gpstime {

UtcSeconds NowUtc() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

} // namespace gpstime
