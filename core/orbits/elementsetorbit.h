#pragma once

#include "core/orbits/elementset.h"
#include "core/orbits/satelliteorbit.h"
#include "core/orbits/sgp4.h"

// An element set as a satellite of the prediction: GPS time to UTC with the leap seconds,
// to minutes since the set's epoch, SGP4/SDP4 to TEME, and through Greenwich mean sidereal
// time (IAU-82, UTC taken for UT1, polar motion left out, as the SGP4 report does) to
// Earth-fixed coordinates. Taking UTC for UT1 turns the satellite by up to 0.9 s of Earth
// rotation: at most 1.7 km along the equator at the radius of a GNSS orbit.
class ElementSetOrbit : public SatelliteOrbit {
public:
    explicit ElementSetOrbit(const ElementSet &set);

    // Earth-fixed position [m] at t [s of GPS time]. When SGP4 gives no position (the set's
    // orbit has decayed or its elements left the model's range) every component is NaN
    // and LastError() says why.
    SpaceVector PositionAt(double t) override;

    sgp4::Error LastError() const { return m_lastError; }

    // Minutes since the set's epoch of a GPS time t [s].
    double MinutesSinceEpoch(double t) const;

private:
    std::chrono::sys_days m_epochDay;
    double m_epochFraction = 0.0;
    sgp4::Propagator m_propagator;
    sgp4::Error m_lastError = sgp4::Error::None;
};

// TEME position [km] to Earth-fixed [m] at the sidereal angle gmst [rad].
SpaceVector EarthFixedFromTeme(const std::array<double, 3> &teme, double gmst);
