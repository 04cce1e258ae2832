#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/orbits/sgp4.h"
#include "core/recordsource.h"
#include "core/satid.h"

// One element set (two- or three-line TLE, or an OMM message): the mean elements that
// SGP4/SDP4 propagates, with the satellite's name and catalogue number. Angles in radians,
// the epoch in UTC.
struct ElementSet {
    std::string name; // object name as the file gives it, trimmed; "" for a 2-line set
    std::uint32_t catalogNumber = 0; // satellite catalogue number (NORAD), 0..339999
    std::string intlDesignator;      // international designator as given ("97035A", "1997-035A")
    char classification = 'U';       // U unclassified, C, S
    std::optional<SatId> sat;        // navigation identity; none while unidentified

    std::chrono::sys_days epochDay{}; // day of the epoch [UTC]
    double epochFraction = 0.0;       // time of day of the epoch [days, 0..1)

    double meanMotion = 0.0;    // Kozai mean motion [rev/day]
    double meanMotionDot = 0.0; // first derivative of mean motion / 2 [rev/day^2]; not used by SGP4
    double meanMotionDdot = 0.0; // second derivative of mean motion / 6 [rev/day^3]; not used
    double bstar = 0.0;          // drag term B* [1/earth radii]
    double ecc = 0.0;            // eccentricity
    double incl = 0.0;           // inclination [rad]
    double raan = 0.0;           // right ascension of the ascending node [rad]
    double argPerigee = 0.0;     // argument of perigee [rad]
    double meanAnomaly = 0.0;    // mean anomaly [rad]
    int ephemerisType = 0;       // 0 (SGP4) in every published set
    int elementSetNumber = 0;
    int revolutions = 0; // revolution number at epoch

    RecordSource source; // where the set was read (its first line)

    // The set in SGP4's units.
    sgp4::Elements ToSgp4() const;
    // "G05" when identified, otherwise the name and catalogue number ("QZS-3 (42917)").
    std::string Label() const;
};
