#pragma once

#include <limits>
#include <optional>
#include <string_view>

// The dilutions of precision a plan can be judged by.
enum class DopKind { Gdop, Pdop, Hdop, Vdop, Tdop };

// "GDOP", "PDOP", "HDOP", "VDOP", "TDOP".
std::string_view DopKindName(DopKind kind);
// The kind of a name, in any case ("pdop", "PDOP"); nothing for any other text.
std::optional<DopKind> ParseDopKind(std::string_view name);

// Every dilution of one geometry, each NaN when no value exists.
struct DopValues {
    static constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    double m_gdop = kNoValue; // geometric: position and every receiver clock
    double m_pdop = kNoValue; // position, three dimensions
    double m_hdop = kNoValue; // horizontal (east and north at the site)
    double m_vdop = kNoValue; // vertical (up at the site)
    double m_tdop = kNoValue; // time: the receiver clocks together
};
