#include "views/ruzideview.h"

#include "core/text/texts.h"

#include "core/constants.h"
#include "core/time/gpstime.h"
#include "plan/angle.h"
#include "plan/datetext.h"
#include "plan/ruzidedoc.h"
#include "views/chartkit.h"
#include "views/shownsatellites.h"
#include "views/timeaxis.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using constants::kHalfPi;
using constants::kPi;
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kMaskGrey{210, 210, 210};
// Closest spacing of the samples a pass is drawn through [s]: the usual step, so that a plan
// at 600 s is drawn sample by sample as ever and a finer step draws the same line instead
// of ten times as many segments (chords of about 2.5 degrees of sky, whose sag stays within
// a track's width).
constexpr std::int32_t kSkySampleSpacing = 600;

// The disc of the sky: the square it is inscribed in, its centre and radius.
struct SkyDisc {
    Rect square;
    int cx = 0;
    int cy = 0;
    int rho = 0;
};

SkyDisc DiscIn(const Rect &r) {
    SkyDisc d;
    d.square = r;
    if (r.right > r.bottom) {
        d.square = r.Deflated((r.Width() - r.Height()) / 2, 0);
        d.rho = d.square.Height() / 2;
    } else {
        d.square = r.Deflated(0, (r.Height() - r.Width()) / 2);
        d.rho = d.square.Width() / 2;
    }
    d.cx = (d.square.left + d.square.right) / 2;
    d.cy = (d.square.top + d.square.bottom) / 2;
    return d;
}

Rect CircleAbout(const SkyDisc &d, int radius) {
    return {d.cx - radius, d.cy - radius, d.cx + radius, d.cy + radius};
}

// The radius of the ring of an elevation [whole degrees]: the zenith distance on the radius.
// The dotted rings and the cut-off ring take it alike, so a cut-off of 30 degrees falls on
// the 30 degree ring.
int RingRadius(const SkyDisc &d, int elevation) {
    return static_cast<int>((90 - std::int64_t{elevation}) * d.rho / 90);
}

// Zenith distance maps linearly onto the radius: the zenith at the centre, the horizon on
// the rim. Azimuth and elevation in radians.
Point Project(double azimuth, double elevation, const SkyDisc &d) {
    const double dist = (kHalfPi - elevation) * 2.0 / kPi * d.rho;
    return {TruncToInt(d.cx + std::trunc(std::sin(azimuth) * dist)),
            TruncToInt(d.cy - std::trunc(std::cos(azimuth) * dist))};
}

Point Project(const SkyPoint &s, const SkyDisc &d) {
    return Project(s.m_azimuth, s.m_elevation, d);
}

// The sky the mask hides: the band between the horizon and the mask's top edge, one
// polygon that runs round the rim and back along the edge.
void DrawMask(Canvas &canvas, const HorizonMask &mask, const SkyDisc &d) {
    const std::vector<MaskPoint> edge = mask.Outline(2.0);
    if (edge.empty())
        return;
    std::vector<Point> band;
    band.reserve(2 * edge.size());
    for (const MaskPoint &p : edge)
        band.push_back(Project(p.azimuth * constants::kRadPerDeg, 0.0, d));
    for (auto p = edge.rbegin(); p != edge.rend(); ++p)
        band.push_back(
            Project(p->azimuth * constants::kRadPerDeg, p->elevation * constants::kRadPerDeg, d));
    canvas.FillPolygon(band, kMaskGrey);
}

// On screen each corner of the mask has a small square handle to take it by.
void DrawMaskHandles(Canvas &canvas, const HorizonMask &mask, const SkyDisc &d, int half) {
    const Pen previousPen = canvas.SelectPen(Pen::Solid(1, Rgb{90, 90, 90}));
    const Brush previousBrush = canvas.SelectBrush(Brush::Solid(Rgb{255, 255, 255}));
    for (const MaskPoint &p : mask.Points()) {
        const Point q =
            Project(p.azimuth * constants::kRadPerDeg, p.elevation * constants::kRadPerDeg, d);
        canvas.Rectangle({q.x - half, q.y - half, q.x + half + 1, q.y + half + 1});
    }
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
}

int HandleHalf(const Canvas &canvas) {
    return std::max(2, canvas.Metrics().height / 5);
}

MaskPoint Clamped(MaskPoint p) {
    p.azimuth = std::clamp(std::isfinite(p.azimuth) ? p.azimuth : 0.0, 0.0, 360.0);
    p.elevation = std::clamp(std::isfinite(p.elevation) ? p.elevation : 0.0, 0.0, 90.0);
    return p;
}

HorizonMask MaskOf(std::vector<MaskPoint> points, const HorizonMask &otherwise) {
    std::optional<HorizonMask> mask = HorizonMask::FromPoints(std::move(points));
    return mask ? *mask : otherwise;
}

// Track colours of one draw: the three channels count through the levels, blue fastest.
// White would vanish on the page, so on reaching it the step halves and the count starts
// again one step above black.
class TrackColours {
public:
    Rgb Next() {
        if (m_b == 4) {
            m_b = 0;
            if (m_g == 4) {
                m_g = 0;
                m_r = (m_r == 4) ? 0 : m_r + m_step;
            } else {
                m_g += m_step;
            }
        } else {
            m_b += m_step;
        }
        if (m_r == 4 && m_g == 4 && m_b == 4) {
            if (m_step > 1)
                m_step /= 2;
            m_r = 0;
            m_g = 0;
            m_b = m_step;
        }
        return {kLevel[m_r], kLevel[m_g], kLevel[m_b]};
    }

private:
    static constexpr std::array<std::uint8_t, 5> kLevel{0, 64, 128, 192, 255};
    int m_r = 0;
    int m_g = 0;
    int m_b = 0;
    int m_step = 4;
};

// Where a satellite's line has been drawn, in square cells about half its width: over a
// long plan a satellite passes along nearly the same path of the sky every day, and a
// segment that runs within the width of its line already drawn adds nothing to be seen.
class TrackCover {
public:
    TrackCover(const Rect &page, int cell)
        : m_page(page), m_cell(cell), m_columns(page.Width() / cell + 1),
          m_rows(page.Height() / cell + 1),
          m_stamps(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows)) {}

    // Forgets every mark (a new satellite's line).
    void Clear() {
        if (++m_generation == 0) {
            std::fill(m_stamps.begin(), m_stamps.end(), 0);
            m_generation = 1;
        }
    }
    // Whether the ends and the middle of a short segment lie where the line already is.
    bool Covers(Point a, Point b) const {
        const Point middle{static_cast<int>((std::int64_t{a.x} + b.x) / 2),
                           static_cast<int>((std::int64_t{a.y} + b.y) / 2)};
        for (const Point p : {a, middle, b}) {
            const std::int64_t x = (std::int64_t{p.x} - m_page.left) / m_cell;
            const std::int64_t y = (std::int64_t{p.y} - m_page.top) / m_cell;
            if (!Inside(x, y) || m_stamps[Index(x, y)] != m_generation)
                return false;
        }
        return std::llabs(std::int64_t{b.x} - a.x) + std::llabs(std::int64_t{b.y} - a.y) <=
               64 * std::int64_t{m_cell};
    }
    // Marks the cells of the segment and their neighbours: the line is about two cells wide.
    void Mark(Point a, Point b) {
        Walk(a, b, [&](std::int64_t x, std::int64_t y) {
            for (std::int64_t v = y - 1; v <= y + 1; ++v)
                for (std::int64_t u = x - 1; u <= x + 1; ++u)
                    if (Inside(u, v))
                        m_stamps[Index(u, v)] = m_generation;
        });
    }

private:
    bool Inside(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < m_columns && y < m_rows;
    }
    std::size_t Index(std::int64_t x, std::int64_t y) const {
        return static_cast<std::size_t>(y * m_columns + x);
    }
    // Calls visit with every cell the segment a-b passes through (none for a long one).
    template <typename Visit> void Walk(Point a, Point b, Visit visit) const {
        const std::int64_t x0 = (std::int64_t{a.x} - m_page.left) / m_cell;
        const std::int64_t y0 = (std::int64_t{a.y} - m_page.top) / m_cell;
        const std::int64_t x1 = (std::int64_t{b.x} - m_page.left) / m_cell;
        const std::int64_t y1 = (std::int64_t{b.y} - m_page.top) / m_cell;
        const std::int64_t steps = std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
        if (steps > 64)
            return;
        for (std::int64_t k = 0; k <= steps; ++k)
            visit(steps ? x0 + (x1 - x0) * k / steps : x0, steps ? y0 + (y1 - y0) * k / steps : y0);
    }

    Rect m_page;
    int m_cell;
    std::int64_t m_columns;
    std::int64_t m_rows;
    std::vector<std::uint16_t> m_stamps; // m_generation where the current line has been
    std::uint16_t m_generation = 0;
};

// The label goes on the side of the start away from where the pass went.
Align LabelAlign(Point start, Point last) {
    if (start.x > last.x && start.y > last.y)
        return Align::LeftTop;
    if (start.x > last.x && start.y < last.y)
        return Align::LeftBottom;
    if (start.x < last.x && start.y > last.y)
        return Align::RightTop;
    return Align::RightBottom;
}

std::string FormatMetres(double height) {
    const int n = std::snprintf(nullptr, 0, "%.0f", height);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.0f", height);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

} // namespace

std::string CRuZideView::FormatHeaderTime(std::chrono::sys_seconds t, texts::Language language) {
    return datetext::DateTimeMinutes(civiltime::ToCivil(t.time_since_epoch()), language);
}

void CRuZideView::OnDraw(Canvas &canvas) const {
    const CRuZideDoc &doc = GetDocument();
    const TextMetrics tm = canvas.Metrics();
    const bool printing = canvas.IsPrinting();
    const ChartArea area = DrawingArea(canvas, false);
    const Rect &r = area.area;
    if (printing)
        DrawPageFrame(canvas, area, LineWidth(canvas, kFrameWidthMm, 5));

    const SkyDisc disc = DiscIn(r);
    const Pen initialPen =
        canvas.SelectPen(Pen::Solid(LineWidth(canvas, kOutlineWidthMm, 1), kBlack));
    const Brush initialBrush = canvas.SelectBrush(Brush::Null());

    DrawMask(canvas, doc.GetPlan().m_mask, disc);
    if (!printing)
        DrawMaskHandles(canvas, doc.GetPlan().m_mask, disc, HandleHalf(canvas));
    canvas.MoveTo({disc.cx, disc.square.top});
    canvas.LineTo({disc.cx, disc.square.bottom});
    canvas.MoveTo({disc.square.left, disc.cy});
    canvas.LineTo({disc.square.right, disc.cy});
    canvas.Ellipse(disc.square);

    canvas.SelectPen(Pen::Dotted(LineWidth(canvas, kGridWidthMm, 0), kBlack));
    canvas.Ellipse(CircleAbout(disc, RingRadius(disc, 30)));
    canvas.Ellipse(CircleAbout(disc, RingRadius(disc, 60)));

    canvas.SelectPen(Pen::Solid(LineWidth(canvas, kOutlineWidthMm, 0), kRed));
    canvas.Ellipse(CircleAbout(disc, RingRadius(disc, doc.GetPlan().m_nElevMask)));

    const int trackWidth =
        LineWidth(canvas, kSkyTrackWidthMm, tm.height / 5 > 0 ? tm.height / 5 : 2);
    TrackColours colours;
    bool sampleSeen = false;
    TrackCover covered(PageRect(canvas), std::max(2, trackWidth / 2));
    const bool plainSky = doc.GetPlan().m_mask.Empty();
    std::vector<Point> labelled; // where the satellite's labels stand

    const ShownSatellites shown = SatellitesShown(doc);
    for (const ShownSatellite &satellite : shown.list) {
        const Rgb sequenceColour = colours.Next();
        if (!satellite.track)
            continue;
        const Rgb colour =
            shown.mixed ? SystemColour(satellite.id.system, satellite.shade) : sequenceColour;
        const Pen previous = canvas.SelectPen(shown.TrackPen(satellite, trackWidth, colour));
        // Passes repeated day after day start close together: one label where they do.
        labelled.clear();
        const auto labelPass = [&](Point start, Point last) {
            for (const Point &p : labelled)
                if (std::abs(std::int64_t{p.x} - start.x) < tm.height &&
                    std::abs(std::int64_t{p.y} - start.y) < tm.height)
                    return;
            labelled.push_back(start);
            canvas.SetTextColour(printing ? kBlack : colour);
            canvas.TextOut(start, satellite.label, LabelAlign(start, last));
        };
        // A pass breaks at the horizon and where the mask hides the satellite.
        const auto inSky = [plainSky, &doc](const SkyPoint &s) {
            return plainSky ? s.m_elevation > 0.0
                            : s.m_elevation > doc.GetPlan().m_mask.Threshold(s.m_azimuth, 0.0);
        };
        const auto &track = *satellite.track;
        const std::size_t n = track.size();
        bool penDotted = shown.mixed && !satellite.healthy;
        sampleSeen = sampleSeen || n > 0;
        covered.Clear();
        std::size_t k = 0;
        while (k < n) {
            while (k < n && !inSky(track[k]))
                ++k;
            if (k == n)
                break;
            // a pass breaks where the record's health changes too, and goes on in the
            // other line from the same point
            const bool unhealthy = track[k].m_bUnhealthy;
            const bool continued = k > 0 && inSky(track[k - 1]);
            if (shown.mixed && unhealthy != penDotted) {
                canvas.SelectPen(shown.TrackPen(satellite, track[k], trackWidth, colour));
                penDotted = unhealthy;
            }
            // The pass from sample k on, drawn through its samples; but a long plan at a
            // short step has far more samples than the line needs, so through one every
            // kSkySampleSpacing seconds and the pass's last one.
            const Point start = Project(track[k], disc);
            Point last = start;
            Point penAt = start;
            canvas.MoveTo(start);
            const auto drawTo = [&](const SkyPoint &s) {
                const Point p = Project(s, disc);
                if (!covered.Covers(last, p)) {
                    if (penAt != last)
                        canvas.MoveTo(last);
                    canvas.LineTo(p);
                    covered.Mark(last, p);
                    penAt = p;
                }
                last = p;
            };
            std::size_t drawn = k;
            std::size_t j = k + 1;
            for (; j < n && inSky(track[j]) && track[j].m_bUnhealthy == unhealthy; ++j)
                if (track[j].m_time - track[drawn].m_time >= kSkySampleSpacing) {
                    drawTo(track[j]);
                    drawn = j;
                }
            if (drawn != j - 1)
                drawTo(track[j - 1]);
            if (j < n && inSky(track[j]))
                drawTo(track[j]); // on to where the other line starts
            if (!continued)
                labelPass(start, last);
            k = j;
        }
        canvas.SelectPen(previous);
    }
    // The legend in the upper left corner, clear of the header below.
    if (sampleSeen)
        DrawLegend(canvas, {r.left, r.top}, shown.Legend(), true);

    canvas.SetTextColour(kBlack);
    if (!sampleSeen) {
        const bool empty = doc.Store().m_almanacs.empty() && doc.Store().m_broadcasts.empty() &&
                           doc.Store().m_glonass.empty() && doc.Store().m_elementSets.empty();
        canvas.TextOut({r.left, r.top},
                       texts::Tr("CRuZideView", empty ? kNoAlmanacText : kNoPlanText),
                       Align::LeftTop);
    } else {
        using namespace std::chrono;
        const int y0 = r.bottom - 2 * tm.height;
        const int y1 = r.bottom - tm.height;
        canvas.TextOut({r.left, y0},
                       texts::Tr("CRuZideView", "纬度：") +
                           Latitude(doc.GetPlan().m_site.latitude).FormatUtf8(0),
                       Align::LeftBottom);
        canvas.TextOut({r.left, y1},
                       texts::Tr("CRuZideView", "经度：") +
                           Longitude(doc.GetPlan().m_site.longitude).FormatUtf8(0),
                       Align::LeftBottom);
        canvas.TextOut({r.left, r.bottom},
                       texts::Tr("CRuZideView", "高程：") +
                           FormatMetres(doc.GetPlan().m_site.height),
                       Align::LeftBottom);
        const sys_seconds almanacTime = gpstime::UtcFromGpsSeconds(doc.Result().m_nAlmanacTime);
        // A window entered in local time is shown in local time, with its zone, as the
        // time axes of the other charts read.
        const auto headerTime = [&](sys_seconds t) {
            if (!doc.GetPlan().m_bLocalTime)
                return FormatHeaderTime(t);
            const seconds offset = AxisOffsetAt(t, true);
            return FormatHeaderTime(t + offset) + " " + ZoneName(offset, true);
        };
        // With other systems the almanac period is named only when almanacs took part.
        const bool almanacUsed =
            !shown.mixed ||
            std::any_of(doc.Result().m_tracks.begin(), doc.Result().m_tracks.end(),
                        [](const SatelliteTrack &t) { return t.m_kind == RecordKind::Almanac; });
        if (almanacUsed)
            canvas.TextOut({r.right, y0},
                           texts::Tr("CRuZideView", "历书：") + headerTime(almanacTime),
                           Align::RightBottom);
        canvas.TextOut({r.right, y1},
                       texts::Tr("CRuZideView", "开始：") + headerTime(doc.GetPlan().m_timeStart),
                       Align::RightBottom);
        canvas.TextOut({r.right, r.bottom},
                       texts::Tr("CRuZideView", "结束：") + headerTime(doc.GetPlan().m_timeEnd),
                       Align::RightBottom);
    }

    canvas.SelectPen(initialPen);
    canvas.SelectBrush(initialBrush);
}

std::optional<ChartReadout> CRuZideView::ReadoutAt(const Canvas &canvas, Point p) const {
    const CRuZideDoc &doc = GetDocument();
    const SkyDisc disc = DiscIn(DrawingArea(canvas, false).area);
    // Near enough to a drawn point to mean it: within a line height.
    const std::int64_t reach = std::max(4, canvas.Metrics().height);
    std::int64_t best = reach * reach + 1;
    const ShownSatellites shown = SatellitesShown(doc);
    const ShownSatellite *nearest = nullptr;
    ChartReadout readout;
    for (const ShownSatellite &satellite : shown.list) {
        if (!satellite.track)
            continue;
        for (std::size_t k = 0; k < satellite.track->size(); ++k) {
            const SkyPoint &s = (*satellite.track)[k];
            if (!(s.m_elevation > 0.0))
                continue;
            const Point q = Project(s, disc);
            const std::int64_t dx = q.x - p.x;
            const std::int64_t dy = q.y - p.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                nearest = &satellite;
                readout.step = static_cast<int>(k);
            }
        }
    }
    if (!nearest)
        return std::nullopt;
    readout.almanac = nearest->index;
    const SkyPoint &s = (*nearest->track)[static_cast<std::size_t>(readout.step)];
    readout.text =
        texts::Arg(texts::Tr("CRuZideView", "卫星 %1　%2　%3"),
                   {nearest->label,
                    AxisDateTime(std::int64_t{s.m_time}, doc.GetPlan().m_bLocalTime), LookText(s)});
    return readout;
}

unsigned CRuZideView::HelpContext() const {
    return kHelpSkyPlot;
}

std::optional<MaskPoint> CRuZideView::DirectionAt(const Canvas &canvas, Point p) const {
    const SkyDisc disc = DiscIn(DrawingArea(canvas, false).area);
    if (disc.rho <= 0)
        return std::nullopt;
    const double dx = p.x - disc.cx;
    const double dy = disc.cy - p.y;
    const double dist = std::hypot(dx, dy);
    if (dist > disc.rho + 0.5)
        return std::nullopt;
    double azimuth = std::atan2(dx, dy) / constants::kRadPerDeg;
    if (azimuth < 0.0)
        azimuth += 360.0;
    // Whole tenths of a degree: finer than a pixel of any screen, and a saved mask reads well.
    const auto tenth = [](double v) { return std::round(v * 10.0) / 10.0; };
    return MaskPoint{tenth(std::min(azimuth, 360.0)),
                     tenth(std::clamp(90.0 - dist * 90.0 / disc.rho, 0.0, 90.0))};
}

std::optional<std::size_t> CRuZideView::MaskPointAt(const Canvas &canvas, Point p) const {
    const SkyDisc disc = DiscIn(DrawingArea(canvas, false).area);
    const std::int64_t reach = std::max(4, canvas.Metrics().height / 2);
    std::int64_t best = reach * reach + 1;
    std::optional<std::size_t> nearest;
    const std::vector<MaskPoint> &points = GetDocument().GetPlan().m_mask.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point q = Project(points[i].azimuth * constants::kRadPerDeg,
                                points[i].elevation * constants::kRadPerDeg, disc);
        const std::int64_t dx = q.x - p.x;
        const std::int64_t dy = q.y - p.y;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = i;
        }
    }
    return nearest;
}

HorizonMask MaskWithPointAdded(const HorizonMask &mask, MaskPoint p) {
    p = Clamped(p);
    std::vector<MaskPoint> points = mask.Points();
    const auto at =
        std::upper_bound(points.begin(), points.end(), p.azimuth,
                         [](double azimuth, const MaskPoint &q) { return azimuth < q.azimuth; });
    points.insert(at, p);
    return MaskOf(std::move(points), mask);
}

HorizonMask MaskWithPointMoved(const HorizonMask &mask, std::size_t index, MaskPoint to) {
    std::vector<MaskPoint> points = mask.Points();
    if (index >= points.size())
        return mask;
    to = Clamped(to);
    const double low = index > 0 ? points[index - 1].azimuth : 0.0;
    const double high = index + 1 < points.size() ? points[index + 1].azimuth : 360.0;
    to.azimuth = std::clamp(to.azimuth, low, high);
    points[index] = to;
    return MaskOf(std::move(points), mask);
}

HorizonMask MaskWithPointRemoved(const HorizonMask &mask, std::size_t index) {
    std::vector<MaskPoint> points = mask.Points();
    if (index >= points.size())
        return mask;
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
    return MaskOf(std::move(points), mask);
}
