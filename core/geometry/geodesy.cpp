#include "core/geometry/geodesy.h"

#include <cmath>

SpaceVector ToNorthEastUp(const SpaceVector &d, double latitude, double longitude) {
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    const double sinLon = std::sin(longitude);
    const double cosLon = std::cos(longitude);
    // Grouped exactly as SiteFrame::ToLocal, so both give the same bits.
    return SpaceVector(-(sinLat * cosLon) * d.x - (sinLat * sinLon) * d.y + cosLat * d.z,
                       -sinLon * d.x + cosLon * d.y,
                       (cosLat * cosLon) * d.x + (cosLat * sinLon) * d.y + sinLat * d.z);
}
