#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/satid.h"

// The orbits a record of each system can plausibly describe: the one table every reader of
// orbit data (RINEX, element sets, Yuma, SEM, the store file) judges its records by. A record
// outside it is no orbit of that system, whatever the fields' formats allow: a sign error,
// a digit too many, a bit flipped.

namespace orbitlimits {

// What a record of one system may hold. Angles in radians, lengths in metres.
struct Limits {
    double aMin = 0.0, aMax = 0.0; // semi-major axis [m]
    double eMax = 0.0;             // eccentricity, from 0 to below this
    double iMin = 0.0, iMax = 0.0; // inclination [rad]
    // GLONASS broadcast states (PZ-90, Earth-fixed); 0 for the other systems.
    double rMin = 0.0, rMax = 0.0; // distance from the Earth's centre [m]
    double vMin = 0.0, vMax = 0.0; // speed [m/s]
    double accMax = 0.0;           // luni-solar acceleration [m/s^2]
};

// The row of a system; nothing: a satellite of no known system (an element set without an
// id), of which only an ellipse is asked (SGP4 judges the rest itself).
const Limits &For(std::optional<GnssSystem> system);

// Which value broke the table.
enum class Quantity {
    None,
    SemiMajorAxis,
    Eccentricity,
    Inclination,
    Radius,
    Speed,
    Acceleration,
};

// A judgement: the quantity outside the table, its value and the range allowed (in the
// quantity's unit of the table: metres, radians, m/s, m/s^2; the eccentricity as it is).
struct Verdict {
    Quantity quantity = Quantity::None;
    double value = 0.0;
    double low = 0.0, high = 0.0;
    bool Ok() const { return quantity == Quantity::None; }
};

// A Kepler orbit: semi-major axis a [m], eccentricity e, inclination i [rad]. NaN fails.
Verdict JudgeKepler(std::optional<GnssSystem> system, double a, double e, double i);

// A GLONASS state: position [m], velocity [m/s] and acceleration [m/s^2], Earth-fixed.
Verdict JudgeGlonass(double x, double y, double z, double vx, double vy, double vz, double ax,
                     double ay, double az);

// The semi-major axis [m] of a Kozai mean motion [rev/day] of an element set (Kepler's third
// law with the Earth's GM: close enough to judge a range by); NaN when n is not positive.
double SemiMajorAxisOfMeanMotion(double revPerDay);

// "semi-major axis 26000000000 km, should be 25000-28500 km" in the user's language
// (core/text/texts.h).
std::string Reason(const Verdict &verdict);

// A record of a file from outside that a reader passed over as no orbit: the 1-based line
// where it begins and what is wrong, its satellite first ("G05: semi-major axis ..."), in the
// user's language. The other records of the file are read on.
struct PassedOver {
    std::int64_t line = 0;
    std::string reason;
};

// The record of a satellite (its label, "G05") at line found no orbit by verdict.
PassedOver PassOver(std::int64_t line, std::string_view label, const Verdict &verdict);

// The refusal of a file that held records but none a forecast can use, each passed over:
// how many, and the first of them with its line. For the reader's refusal, at that line.
std::string AllPassedOverText(const std::vector<PassedOver> &passedOver);

} // namespace orbitlimits
