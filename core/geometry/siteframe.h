#pragma once

#include "core/geometry/geodeticpoint.h"
#include "core/geometry/spacevector.h"

// The site of a prediction run with its earth-fixed position and the sines and cosines
// of its latitude and longitude worked out once. ToLocal gives bit for bit the same
// result as ToNorthEastUp (core/geometry/geodesy.h) at the same site.
class SiteFrame {
public:
    explicit SiteFrame(const GeodeticPoint &site);

    // Earth-fixed position of the site [m].
    const SpaceVector &Position() const { return m_position; }

    // North-east-up components [m] of an earth-fixed difference vector d [m].
    SpaceVector ToLocal(const SpaceVector &d) const {
        return SpaceVector(-m_sinLatCosLon * d.x - m_sinLatSinLon * d.y + m_cosLat * d.z,
                           -m_sinLon * d.x + m_cosLon * d.y,
                           m_cosLatCosLon * d.x + m_cosLatSinLon * d.y + m_sinLat * d.z);
    }

private:
    SpaceVector m_position;
    double m_sinLat, m_cosLat, m_sinLon, m_cosLon;
    double m_sinLatCosLon, m_sinLatSinLon, m_cosLatCosLon, m_cosLatSinLon;
};
