#include "core/geometry/dopvalues.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kNames[] = {"GDOP", "PDOP", "HDOP", "VDOP", "TDOP"};

} // namespace

std::string_view DopKindName(DopKind kind) {
    return kNames[static_cast<int>(kind)];
}

std::optional<DopKind> ParseDopKind(std::string_view name) {
    for (int k = 0; k < 5; ++k)
        if (std::equal(
                name.begin(), name.end(), kNames[k].begin(), kNames[k].end(),
                [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
            return static_cast<DopKind>(k);
    return std::nullopt;
}
