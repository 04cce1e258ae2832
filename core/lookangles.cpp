#include "core/lookangles.h"

#include <cmath>
#include <numbers>

void LookAngles::FromLocal(SpaceVector v) {
    const double n = v.x;
    const double e = v.y;
    const double u = v.z;
    const double pi = std::numbers::pi;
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
