#pragma once

#include <cstdint>

#include "core/geometry/spacevector.h"
#include "core/orbits/satelliteorbit.h"

class CAlmanac;

// The Keplerian model of one GPS almanac record, as a satellite source of the prediction
// run. The terms that stay the same from step to step are worked out once, when the
// object is made, from a copy of the record's fields: the record may change or go away
// afterwards.
class AlmanacOrbit final : public SatelliteOrbit {
public:
    // almanac: a record whose m_week holds the full week (as every record in the store
    // does).
    explicit AlmanacOrbit(const CAlmanac &almanac);

    // Earth-fixed position [m] at t [s of GPS time since 1980-01-06 00:00:00]. Keeps no
    // state between calls; for a whole second t this is CAlmanac::SatPosition(t) bit for
    // bit (the same model: it is that function's body).
    SpaceVector PositionAt(double t) override { return Position(t); }
    SpaceVector Position(double t) const;

private:
    double m_ref = 0.0; // reference time week * 604800 + toa [GPS s]
    double m_e = 0.0;   // eccentricity
    double m_a = 0.0;   // semi-major axis [m]
    double m_n = 0.0;   // mean motion [rad/s]
    double m_cosIncl = 0.0, m_sinIncl = 0.0;
    double m_m0 = 0.0; // mean anomaly at the reference time [rad]
    // The orbit's axes in its plane, scaled: a position in the plane is
    // (cos E - e) * m_p + sin E * m_q for the eccentric anomaly E (perigee direction times a,
    // and the direction 90 degrees on times the semi-minor axis), turned by the argument of
    // perigee so that no true anomaly is needed.
    double m_px = 0.0, m_py = 0.0; // a * (cos omega, sin omega) [m]
    double m_qx = 0.0, m_qy = 0.0; // b * (-sin omega, cos omega), b = a sqrt(1 - e^2) [m]
    double m_omega0 = 0.0;         // longitude of the ascending node at the weekly epoch [rad]
    double m_nodeRate = 0.0;       // rate of right ascension less the Earth's rotation [rad/s]
    double m_nodeAtToa = 0.0;      // Earth rotation from the week's start to toa [rad]
};
