#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// A time written as ISO 8601 / RFC 3339 says: "2023-03-12T08:30:00Z", with a fraction of a
// second ("08:30:00.250Z"), an offset ("08:30:00+08:00", "+0800") or none (taken as UTC), a
// space in place of the T. Years 1900..2200; a 60th second is refused. Returned in UTC, to the
// millisecond.
using UtcMillis = std::chrono::sys_time<std::chrono::milliseconds>;
std::optional<UtcMillis> ParseIsoTime(std::string_view text);
