#include "views/shownsatellites.h"

#include "plan/ruzidedoc.h"

#include <algorithm>
#include <array>

std::vector<LegendEntry> ShownSatellites::Legend() const {
    if (!mixed)
        return {};
    return SystemLegend(systems, unhealthy);
}

Pen ShownSatellites::TrackPen(const ShownSatellite &s, int width, Rgb colour) const {
    return (mixed && !s.healthy) ? Pen::Dotted(width, colour) : Pen::Solid(width, colour);
}

Pen ShownSatellites::TrackPen(const ShownSatellite &s, const SkyPoint &p, int width,
                              Rgb colour) const {
    if (!mixed)
        return TrackPen(s, width, colour);
    return p.m_bUnhealthy ? Pen::Dotted(width, colour) : Pen::Solid(width, colour);
}

ShownSatellites SatellitesShown(const CRuZideDoc &doc) {
    ShownSatellites shown;
    shown.mixed = !doc.GpsAlmanacsOnly();
    if (!shown.mixed) {
        static const std::vector<SkyPoint> kNoTrack; // an almanac outside the group used
        const std::vector<const std::vector<SkyPoint> *> tracks = doc.AlmanacTracks();
        shown.list.reserve(doc.Store().m_almanacs.size());
        for (std::size_t i = 0; i < doc.Store().m_almanacs.size(); ++i) {
            const CAlmanac *a = doc.Store().m_almanacs[i].get();
            ShownSatellite s;
            s.index = static_cast<int>(i);
            s.shade = static_cast<int>(i);
            if (a) {
                s.id = SatId{GnssSystem::Gps, a->m_prn};
                s.label = std::to_string(int{a->m_prn});
                s.track = tracks[i] ? tracks[i] : &kNoTrack;
                s.healthy = a->m_health == 0;
            }
            shown.list.push_back(std::move(s));
        }
        return shown;
    }
    std::array<int, kSystemCount> inSystem{};
    shown.list.reserve(doc.Result().m_tracks.size());
    for (std::size_t i = 0; i < doc.Result().m_tracks.size(); ++i) {
        const SatelliteTrack &t = doc.Result().m_tracks[i];
        ShownSatellite s;
        s.id = t.m_id;
        s.label = t.m_id.ToString();
        s.track = &t.m_track;
        s.healthy = t.m_bHealthy;
        s.index = static_cast<int>(i);
        s.shade = inSystem[static_cast<std::size_t>(SystemIndex(t.m_id.system))]++;
        // The legend names what is drawn: the satellites that stand above the horizon.
        const bool up = std::any_of(t.m_track.begin(), t.m_track.end(),
                                    [](const SkyPoint &p) { return p.m_elevation > 0.0; });
        if (up) {
            shown.systems |= SystemBit(t.m_id.system);
            shown.unhealthy = shown.unhealthy || !t.m_bHealthy;
        }
        shown.list.push_back(std::move(s));
    }
    return shown;
}
