#pragma once

#include <cstdint>
#include <vector>

#include "core/orbits/glonassephemeris.h"
#include "core/orbits/satelliteorbit.h"

// Farthest from tb that a state is integrated [s]: a month, far beyond any use of a
// broadcast state, and short enough that no call takes long.
inline constexpr double kGlonassReach = 31.0 * 86400.0;

// Position and velocity of a GLONASS satellite, PZ-90 Earth-fixed.
struct GlonassState {
    double x = 0.0, y = 0.0, z = 0.0;    // position [m]
    double vx = 0.0, vy = 0.0, vz = 0.0; // velocity [m/s]
};

// Earth-fixed position [m] (PZ-90) of the satellite at t [s of GPS time since 1980-01-06],
// from its broadcast state at tb: fourth-order Runge-Kutta integration of the interface
// document's equations of motion in the rotating Earth-fixed frame (central term and J2 of
// PZ-90, the broadcast luni-solar accelerations held constant, Coriolis and centrifugal
// terms), in 60 s steps on the grid tb + k * 60 s, forwards or backwards, and a last short
// step from the grid point next to t towards tb. Costs |t - tb| / 60 steps; GlonassOrbit
// keeps its last grid state and costs only the steps between calls. More than kGlonassReach from
// tb (or t not a number) the position is unknown: all three components NaN.
SpaceVector GlonassPosition(const GlonassEphemeris &eph, double t);

// A GLONASS broadcast ephemeris as a satellite source for the prediction loop, for runs
// that ask with nondecreasing t. After tb it keeps the state at the last grid point reached
// and integrates on from there (an earlier t after tb starts again from tb). Before tb it
// keeps every grid state back to the earliest t asked (48 bytes a minute: 140 kB for two
// days), integrated backwards from tb once, so nondecreasing times before tb cost nothing
// more. Either way every answer is bit for bit GlonassPosition's.
class GlonassOrbit final : public SatelliteOrbit {
public:
    explicit GlonassOrbit(const GlonassEphemeris &eph);

    SpaceVector PositionAt(double t) override;
    const GlonassEphemeris &Ephemeris() const { return m_eph; }

private:
    GlonassEphemeris m_eph;
    GlonassState m_after;               // state at grid point m_afterNode (>= 0)
    std::int64_t m_afterNode = 0;       // grid index of m_after: time tb + m_afterNode * 60 s
    std::vector<GlonassState> m_before; // [k - 1]: state at grid point -k, time tb - k * 60 s
};
