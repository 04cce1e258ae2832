#pragma once

#include "core/geometry/spacevector.h"

// Rotates an earth-fixed difference vector d [m] into north-east-up components at a site
// of the given latitude and longitude [rad]. Returns (north, east, up) [m].
SpaceVector ToNorthEastUp(const SpaceVector &d, double latitude, double longitude);

// The unit vector from site to satellite, (satellite - site) / |satellite - site|; both
// earth-fixed [m]. Inline because the prediction run asks it for every satellite above
// the cut-off at every step.
inline SpaceVector UnitLineOfSight(const SpaceVector &satellite, const SpaceVector &site) {
    const SpaceVector d = satellite - site;
    const double length = d.Length();
    return SpaceVector(d.x / length, d.y / length, d.z / length);
}
