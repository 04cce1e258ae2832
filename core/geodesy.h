#pragma once

#include "core/spacevector.h"

// WGS-84 ellipsoid.
inline constexpr double kWgs84A = 6378137.0;                          // semi-major axis [m]
inline constexpr double kWgs84F = 0.0033528106647429845;              // flattening 1/298.2572235634
inline constexpr double kWgs84E2 = 2.0 * kWgs84F - kWgs84F * kWgs84F; // first eccentricity^2

// Rotates an earth-fixed difference vector d [m] into north-east-up components at a site
// of the given latitude and longitude [rad]. Returns (north, east, up) [m].
SpaceVector ToNorthEastUp(const SpaceVector &d, double latitude, double longitude);
