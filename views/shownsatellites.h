#pragma once
// The satellites the track chart and the sky plot draw, in the order they draw them. A store
// of GPS almanacs only is drawn as it always was: every almanac of the store in store order
// (those outside the group used have no track), labelled by PRN, in the charts' own colour
// sequences. Any other store is drawn from the run's tracks, grouped by system in display
// order, labelled by satellite id ("G05", "R12"), in the colour family of each system, and
// unhealthy satellites dotted.

#include "core/geometry/skypoint.h"
#include "core/satid.h"
#include "views/canvas.h"
#include "views/systemstyle.h"

#include <string>
#include <vector>

class CRuZideDoc;

struct ShownSatellite {
    SatId id;
    std::string label;                            //!< PRN number, or the id with other systems
    const std::vector<SkyPoint> *track = nullptr; //!< nothing: no track (an empty almanac slot)
    bool healthy = true;
    int index = 0; //!< into m_almanacs (GPS almanacs only) or into m_tracks
    int shade = 0; //!< place within its system, for SystemColour
};

struct ShownSatellites {
    bool mixed = false;     //!< false: a store of GPS almanacs only, drawn as it always was
    SystemSet systems{};    //!< the systems with a track (mixed only)
    bool unhealthy = false; //!< some satellite drawn is unhealthy (mixed only)
    std::vector<ShownSatellite> list;

    //! The legend the charts draw: none for a store of GPS almanacs only.
    std::vector<LegendEntry> Legend() const;
    //! The line a track is drawn with: solid, or dotted for an unhealthy satellite of a mixed
    //! store; colour as given.
    Pen TrackPen(const ShownSatellite &s, int width, Rgb colour) const;
    //! The line of the part of a track at point p: in a mixed store dotted where the record
    //! used there says unhealthy, solid elsewhere; else as TrackPen.
    Pen TrackPen(const ShownSatellite &s, const SkyPoint &p, int width, Rgb colour) const;
};

ShownSatellites SatellitesShown(const CRuZideDoc &doc);
