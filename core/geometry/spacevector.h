#pragma once

// Three-component vector of doubles: earth-fixed positions [m], north-east-up vectors
// (x north, y east, z up) and unit lines of sight.
class SpaceVector {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    SpaceVector() = default;
    SpaceVector(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    // Component-wise difference this - other.
    SpaceVector operator-(const SpaceVector &other) const {
        return SpaceVector(x - other.x, y - other.y, z - other.z);
    }

    // Euclidean length sqrt(x^2 + y^2 + z^2), same unit as the components.
    double Length() const;

    // Sets this vector to the earth-fixed (WGS-84) position of a geodetic point.
    // latitude [rad], north positive, in [-pi/2, pi/2]; longitude [rad], east positive;
    // height above the ellipsoid [m]. Returns *this.
    SpaceVector &FromGeodetic(double latitude, double longitude, double height);
};
