#include "views/systemstyle.h"

#include "core/text/texts.h"

#include <algorithm>
#include <array>

namespace {

// Four shades per family, alternating darker and lighter so that two satellites next to
// each other never share one; all dark enough to read as text on white paper.
constexpr std::array<std::array<std::uint32_t, kSystemShades>, kSystemCount> kFamilies{{
    {0x1F4EB4, 0x4A8CE0, 0x0B2C7A, 0x2F6FD0}, // G blue
    {0xC8281E, 0xE8604A, 0x8A1010, 0xD84434}, // R red
    {0x1E8C32, 0x48B454, 0x0E5A1C, 0x30A040}, // E green
    {0xD27400, 0xE89A30, 0x8F4E00, 0xC06000}, // C orange
    {0x8C32B4, 0xB462D6, 0x561A76, 0xA048C8}, // J purple
    {0x008484, 0x26AEAE, 0x005454, 0x109C9C}, // I teal
    {0x606060, 0x8C8C8C, 0x404040, 0x767676}, // S grey
}};

// The names as their makers write them; BeiDou's in the user's language.
constexpr std::array<const char *, kSystemCount> kNames{
    "GPS", "GLONASS", "Galileo", TRIVORA_TEXT("SystemStyle", "北斗"), "QZSS", "NavIC", "SBAS",
};

constexpr Rgb kBlackText{0, 0, 0};

struct EntryLayout {
    int swatch = 0; // side of the swatch
    int gap = 0;    // between swatch and text, and between entries in a row
    int line = 0;   // height of one entry
};

EntryLayout LayoutOf(const Canvas &canvas) {
    const TextMetrics tm = canvas.Metrics();
    return {std::max(4, tm.height * 2 / 3), std::max(2, tm.aveCharWidth), std::max(4, tm.height)};
}

int EntryWidth(const Canvas &canvas, const EntryLayout &l, const LegendEntry &e) {
    return l.swatch + l.gap + canvas.TextExtent(e.text).cx;
}

} // namespace

Rgb SystemColour(GnssSystem system, int shade) {
    const auto s = static_cast<std::size_t>(SystemIndex(system));
    const auto k =
        static_cast<std::size_t>(((shade % kSystemShades) + kSystemShades) % kSystemShades);
    return Rgb::FromHex(kFamilies[s][k]);
}

std::string SystemName(GnssSystem system) {
    return texts::Tr("SystemStyle", kNames[static_cast<std::size_t>(SystemIndex(system))]);
}

std::vector<LegendEntry> SystemLegend(SystemSet systems, bool unhealthy) {
    std::vector<LegendEntry> entries;
    for (const GnssSystem system : kSystemOrder)
        if (systems & SystemBit(system))
            entries.push_back({SystemName(system), SystemColour(system), false});
    if (unhealthy)
        entries.push_back({texts::Tr("SystemStyle", "不健康"), kBlackText, true});
    return entries;
}

Size LegendExtent(const Canvas &canvas, const std::vector<LegendEntry> &entries, bool column) {
    const EntryLayout l = LayoutOf(canvas);
    Size s;
    for (const LegendEntry &e : entries) {
        const int w = EntryWidth(canvas, l, e);
        if (column) {
            s.cx = std::max(s.cx, w);
            s.cy += l.line;
        } else {
            s.cx += (s.cx > 0 ? 2 * l.gap : 0) + w;
            s.cy = l.line;
        }
    }
    return s;
}

void DrawLegend(Canvas &canvas, Point topLeft, const std::vector<LegendEntry> &entries,
                bool column) {
    const EntryLayout l = LayoutOf(canvas);
    const Pen previousPen = canvas.SelectPen(Pen::Null());
    const Brush previousBrush = canvas.SelectBrush(Brush::Null());
    Point at = topLeft;
    for (const LegendEntry &e : entries) {
        // The swatch stands centred on the text's line.
        const int top = at.y + (l.line - l.swatch) / 2;
        if (e.dotted) {
            canvas.SelectPen(Pen::Dotted(std::max(1, l.swatch / 4), e.colour));
            canvas.MoveTo({at.x, top + l.swatch / 2});
            canvas.LineTo({at.x + l.swatch, top + l.swatch / 2});
            canvas.SelectPen(Pen::Null());
        } else {
            canvas.SelectBrush(Brush::Solid(e.colour));
            canvas.Rectangle({at.x, top, at.x + l.swatch + 1, top + l.swatch + 1});
        }
        canvas.SetTextColour(kBlackText);
        canvas.TextOut({at.x + l.swatch + l.gap, at.y}, e.text, Align::LeftTop);
        if (column)
            at.y += l.line;
        else
            at.x += EntryWidth(canvas, l, e) + 2 * l.gap;
    }
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
}
