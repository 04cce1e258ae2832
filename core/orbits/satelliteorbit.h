#pragma once

#include "core/geometry/spacevector.h"
#include "core/satid.h"

// What the prediction loop asks of any satellite, whatever its source (almanac, broadcast
// ephemeris, element set): where it is at a time.
class SatelliteOrbit {
public:
    virtual ~SatelliteOrbit() = default;

    // Earth-fixed position [m] (WGS-84/ITRF as the source gives it) at t [s of GPS time
    // since 1980-01-06 00:00:00]. A run asks with nondecreasing t; a model may keep state
    // between calls (integrate along the steps), so one object serves one run at a time,
    // but any t must be answered correctly. A component that is not finite (NaN: the
    // source gives no position at t) makes the satellite take no part at that step.
    virtual SpaceVector PositionAt(double t) = 0;
};
