#include "core/geometry/spacevector.h"

#include <cmath>

#include "core/constants.h"

double SpaceVector::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

SpaceVector &SpaceVector::FromGeodetic(double latitude, double longitude, double height) {
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    // prime-vertical radius of curvature
    const double n = constants::kWgs84A / std::sqrt(1.0 - constants::kWgs84E2 * sinLat * sinLat);
    x = (n + height) * cosLat * std::cos(longitude);
    y = (n + height) * cosLat * std::sin(longitude);
    z = (n * (1.0 - constants::kWgs84E2) + height) * sinLat;
    return *this;
}
