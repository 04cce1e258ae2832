#pragma once

#include "core/spacevector.h"

// Direction to a satellite as seen from the site.
class LookAngles {
public:
    double m_azimuth = 0.0;   // [rad] from north through east, in (-pi, pi]; west negative
    double m_elevation = 0.0; // [rad] above the site's horizontal plane, in [-pi/2, pi/2]

    LookAngles() = default;
    LookAngles(const LookAngles &) = default;
    LookAngles &operator=(const LookAngles &) = default;
    virtual ~LookAngles() = default;

    // Fills both angles from a north-east-up vector v = (north, east, up), any length.
    // A vector straight overhead (north = east = 0) gets azimuth 0; the zero vector gets
    // azimuth 0 and elevation 0.
    virtual void FromLocal(SpaceVector v);
};
