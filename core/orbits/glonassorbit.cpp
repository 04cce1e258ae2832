#include "core/orbits/glonassorbit.h"

#include <cmath>
#include <limits>

namespace {

// PZ-90 constants of the GLONASS interface control document (edition 5.1, 2008).
constexpr double kGM = 398600.4418e9;       // Earth's gravitational constant [m^3/s^2]
constexpr double kAe = 6378136.0;           // semi-major axis of the ellipsoid [m]
constexpr double kJ2 = 1082625.75e-9;       // second zonal harmonic of the geopotential
constexpr double kOmegaEarth = 7.292115e-5; // Earth rotation rate [rad/s]

constexpr double kGridStep = 60.0; // integration step [s]; the document allows no longer
bool WithinReach(const GlonassEphemeris &eph, double t) {
    return std::fabs(t - eph.tb) <= kGlonassReach;
}

SpaceVector Unknown() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return SpaceVector(nan, nan, nan);
}

constexpr double kJ2Factor = 1.5 * kJ2 * kAe * kAe; // 3/2 J2 ae^2 [m^2]

struct Vec {
    double x, y, z;
};
inline Vec operator+(const Vec &a, const Vec &b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec operator*(double c, const Vec &a) {
    return {c * a.x, c * a.y, c * a.z};
}

// Acceleration [m/s^2] of the equations of motion in the rotating frame at position p [m]
// and velocity v [m/s]: central term, J2, centrifugal, Coriolis and luni-solar.
inline Vec Motion(const Vec &p, const Vec &v, const Vec &lunisolar) {
    const double invR2 = 1.0 / (p.x * p.x + p.y * p.y + p.z * p.z);
    const double gmOverR3 = kGM * invR2 * std::sqrt(invR2);
    // 3/2 J2 GM ae^2 / r^5, and the radial factor -GM/r^3 - j2 (1 - 5 z^2 / r^2)
    const double j2 = kJ2Factor * gmOverR3 * invR2;
    const double radial = j2 * (5.0 * p.z * p.z * invR2) - (gmOverR3 + j2);
    const double withCentrifugal = radial + kOmegaEarth * kOmegaEarth;
    return {withCentrifugal * p.x + (2.0 * kOmegaEarth * v.y + lunisolar.x),
            withCentrifugal * p.y + (-2.0 * kOmegaEarth * v.x + lunisolar.y),
            (radial - 2.0 * j2) * p.z + lunisolar.z};
}

// One classical fourth-order Runge-Kutta step of length h [s] (negative: backwards) of the
// first-order system (position, velocity), from `from` into `to` (which may be the same).
// The position stages are the velocity stages, so only the four accelerations are
// evaluated, and the position update x + h/6 (k1 + 2 k2 + 2 k3 + k4) reads
// x + h v + h^2/6 (a1 + a2 + a3). Written in three-vectors, which the compiler pairs.
void Step(const GlonassState &from, const GlonassEphemeris &eph, double h, GlonassState &to) {
    const Vec lunisolar{eph.ax, eph.ay, eph.az};
    const Vec p{from.x, from.y, from.z}, v{from.vx, from.vy, from.vz};
    const double hh = 0.5 * h;
    const Vec a1 = Motion(p, v, lunisolar);
    // second stage: half a step on the initial velocity and acceleration
    const Vec v2 = v + hh * a1;
    const Vec a2 = Motion(p + hh * v, v2, lunisolar);
    // third stage: half a step on the second stage's
    const Vec v3 = v + hh * a2;
    const Vec a3 = Motion(p + hh * v2, v3, lunisolar);
    // fourth stage: a whole step on the third stage's
    const Vec a4 = Motion(p + h * v3, v + h * a3, lunisolar);
    const double h6 = h * (1.0 / 6.0);
    const Vec pn = p + h * (v + h6 * (a1 + a2 + a3));
    const Vec vn = v + h6 * (a1 + 2.0 * (a2 + a3) + a4);
    to = {pn.x, pn.y, pn.z, vn.x, vn.y, vn.z};
}

GlonassState InitialState(const GlonassEphemeris &eph) {
    return {eph.x, eph.y, eph.z, eph.vx, eph.vy, eph.vz};
}

// Grid index of the grid point next to t on tb's side (rounded towards zero).
std::int64_t NodeBefore(const GlonassEphemeris &eph, double t) {
    return static_cast<std::int64_t>(std::trunc((t - eph.tb) / kGridStep));
}

// Moves state from grid point node (>= 0) to grid point target (>= node), one step at a time.
void Advance(const GlonassEphemeris &eph, GlonassState &state, std::int64_t &node,
             std::int64_t target) {
    for (; node < target; ++node)
        Step(state, eph, kGridStep, state);
}

// Position at t from the state at grid point node, the grid point next to t on tb's side.
SpaceVector Finish(const GlonassEphemeris &eph, const GlonassState &state, std::int64_t node,
                   double t) {
    const double rest = (t - eph.tb) - static_cast<double>(node) * kGridStep;
    if (rest == 0.0)
        return SpaceVector(state.x, state.y, state.z);
    GlonassState last;
    Step(state, eph, rest, last);
    return SpaceVector(last.x, last.y, last.z);
}

} // namespace

SpaceVector GlonassPosition(const GlonassEphemeris &eph, double t) {
    if (!WithinReach(eph, t))
        return Unknown();
    const std::int64_t target = NodeBefore(eph, t);
    GlonassState state = InitialState(eph);
    const double h = target >= 0 ? kGridStep : -kGridStep;
    for (std::int64_t k = 0; k != target; k += target > 0 ? 1 : -1)
        Step(state, eph, h, state);
    return Finish(eph, state, target, t);
}

GlonassOrbit::GlonassOrbit(const GlonassEphemeris &eph) : m_eph(eph), m_after(InitialState(eph)) {}

SpaceVector GlonassOrbit::PositionAt(double t) {
    if (!WithinReach(m_eph, t))
        return Unknown();
    const std::int64_t target = NodeBefore(m_eph, t);
    if (target < 0) {
        const auto back = static_cast<std::size_t>(-target);
        if (m_before.size() < back) {
            std::size_t k = m_before.size();
            m_before.resize(back);
            if (k == 0)
                Step(InitialState(m_eph), m_eph, -kGridStep, m_before[k++]);
            for (; k < back; ++k)
                Step(m_before[k - 1], m_eph, -kGridStep, m_before[k]);
        }
        return Finish(m_eph, m_before[back - 1], target, t);
    }
    if (target < m_afterNode) {
        m_after = InitialState(m_eph);
        m_afterNode = 0;
    }
    Advance(m_eph, m_after, m_afterNode, target);
    return Finish(m_eph, m_after, target, t);
}
