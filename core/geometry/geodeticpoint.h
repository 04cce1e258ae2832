#pragma once

// A point on or above the WGS-84 ellipsoid: the observation site of a plan.
struct GeodeticPoint {
    double latitude = 0.0;  // [rad], north positive, in [-pi/2, pi/2]
    double longitude = 0.0; // [rad], east positive
    double height = 0.0;    // above the ellipsoid [m]

    friend bool operator==(const GeodeticPoint &, const GeodeticPoint &) = default;
};
