#pragma once

#include <cmath>

#include "core/constants.h"
#include "core/geometry/spacevector.h"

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
    // Inline because the prediction run calls it for every satellite at every step.
    virtual void FromLocal(SpaceVector v) {
        const double n = v.x;
        const double e = v.y;
        const double u = v.z;
        constexpr double pi = constants::kPi;
        if (n > 0.0)
            m_azimuth = std::atan(e / n);
        else if (n < 0.0)
            m_azimuth = e >= 0.0 ? std::atan(e / n) + pi : std::atan(e / n) - pi;
        else if (e > 0.0)
            m_azimuth = pi / 2.0;
        else if (e < 0.0)
            m_azimuth = -pi / 2.0;
        else
            m_azimuth = 0.0; // straight overhead or no direction at all
        const double horizontal = std::sqrt(n * n + e * e);
        if (horizontal == 0.0)
            m_elevation = u > 0.0 ? pi / 2.0 : (u < 0.0 ? -pi / 2.0 : 0.0);
        else
            m_elevation = std::atan(u / horizontal);
    }
};
