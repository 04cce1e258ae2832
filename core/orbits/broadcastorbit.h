#pragma once

#include "core/orbits/broadcastephemeris.h"
#include "core/orbits/satelliteorbit.h"

// The two constants a system's interface document fixes for its Kepler broadcast model.
struct KeplerConstants {
    double GM = 0.0;         // Earth's gravitational constant [m^3/s^2]
    double OmegaEarth = 0.0; // Earth rotation rate [rad/s]
};

// The constants of the system's own interface document: GPS and QZSS (WGS-84 values),
// Galileo, BeiDou (CGCS2000), NavIC. Any other system (GLONASS, SBAS, which have no Kepler
// broadcast model) gets the GPS values.
KeplerConstants BroadcastConstants(GnssSystem system);

// True for the BeiDou geostationary satellites (PRN 1-5 and 59-63), whose broadcast orbit
// is worked out in an inclined auxiliary frame and then rotated into the Earth-fixed one.
bool IsBeiDouGeo(SatId sat);

// True when a BeiDou record is worked out with the GEO formula: when its orbit is
// geostationary, whatever its number says (a record under the wrong number happens in merged
// files): a period within 2 % of a sidereal day and, read in the GEO formula's tilted frame,
// an inclination below 5 deg. The GEO records of the test data read 1.0-2.1 deg, the IGSO
// ones 45-65 deg and the MEO ones have half the period. False for any other system.
bool WorkedAsBeiDouGeo(const BroadcastEphemeris &eph);

// The parts of the broadcast model that stay the same from step to step, worked out once
// from a record.
struct BroadcastTerms {
    BroadcastEphemeris eph;    // the record
    double a0 = 0.0;           // semi-major axis at toe [m]
    double n0 = 0.0;           // mean motion at toe, deltaN included [rad/s]
    double rootOneMinusE2 = 0; // sqrt(1 - e^2)
    double sinOmega = 0.0;     // sine of the argument of perigee
    double cosOmega = 0.0;     // cosine of the argument of perigee
    double sinI0 = 0.0;        // sine of the inclination at toe
    double cosI0 = 0.0;        // cosine of the inclination at toe
    double nodeAtToe = 0.0;    // longitude (GEO: right ascension) of the node at toe [rad]
    double nodeRate = 0.0;     // its rate [rad/s]
    double omegaEarth = 0.0;   // the system's Earth rotation rate [rad/s]
    bool geo = false;          // BeiDou geostationary: the auxiliary frame's rotation applies
};

// Works out the fixed terms of a record.
BroadcastTerms PrepareBroadcast(const BroadcastEphemeris &eph);

// Earth-fixed position [m] (the system's own frame: WGS-84, GTRF, CGCS2000, ...) of the
// satellite at t [s of GPS time since 1980-01-06 00:00:00], from its broadcast ephemeris:
// the interface documents' user algorithm, with CNAV's Adot and deltaN0dot where given.
// Time from the reference time is t - toe on the continuous GPS scale, so a week boundary
// between toe and t needs no wrapping. Any t is computed; the fit interval is the caller's
// concern. Made for the orbits of navigation satellites (e below 0.1). Reads only its
// arguments; safe from several threads at once.
SpaceVector BroadcastPosition(const BroadcastTerms &terms, double t);
// The same from the record alone, working out its terms at each call.
SpaceVector BroadcastPosition(const BroadcastEphemeris &eph, double t);

// A broadcast ephemeris as a satellite source for the prediction loop.
class BroadcastOrbit final : public SatelliteOrbit {
public:
    explicit BroadcastOrbit(const BroadcastEphemeris &eph) : m_terms(PrepareBroadcast(eph)) {}

    SpaceVector PositionAt(double t) override { return BroadcastPosition(m_terms, t); }
    const BroadcastEphemeris &Ephemeris() const { return m_terms.eph; }

private:
    BroadcastTerms m_terms;
};
