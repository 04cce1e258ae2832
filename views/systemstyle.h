#pragma once
// How the charts tell the navigation systems apart once the store holds more than GPS: a
// colour family per system (shades of one hue, so that neighbouring satellites of one system
// still differ) and the legend that names the families, plus the mark of a satellite whose
// record says it is unhealthy (a dotted line). A store of GPS almanacs only keeps the charts'
// own colour sequences and draws no legend.

#include "core/satid.h"
#include "views/canvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

//! Shades in each system's family.
inline constexpr int kSystemShades = 4;

//! Shade (0.., taken modulo kSystemShades) of the system's colour family; shade 0 is the one
//! the legend and the count chart's stacks show.
Rgb SystemColour(GnssSystem system, int shade = 0);

//! The name of a system as the legend writes it ("GPS", "GLONASS", "Galileo", "北斗", ...), in
//! the user's language.
std::string SystemName(GnssSystem system);

//! The set of systems with bit SystemIndex(system) set.
using SystemSet = std::uint8_t;
constexpr SystemSet SystemBit(GnssSystem system) {
    for (int i = 0; i < kSystemCount; ++i)
        if (kSystemOrder[i] == system)
            return static_cast<SystemSet>(1u << i);
    return 0;
}

//! One line of a legend: a swatch (a filled square, or a dotted line for the unhealthy mark)
//! and its text.
struct LegendEntry {
    std::string text; //!< UTF-8
    Rgb colour{};
    bool dotted = false;
};

//! The legend of the systems in `systems`, in display order, and with unhealthy true a last
//! entry for the dotted line of unhealthy satellites.
std::vector<LegendEntry> SystemLegend(SystemSet systems, bool unhealthy);

//! The size a legend takes [device units]: in a row (entries side by side) or a column.
Size LegendExtent(const Canvas &canvas, const std::vector<LegendEntry> &entries, bool column);

//! Draws the legend with its upper left corner at topLeft, in a row or a column; restores the
//! pen, brush and text colour (black) after.
void DrawLegend(Canvas &canvas, Point topLeft, const std::vector<LegendEntry> &entries,
                bool column);
