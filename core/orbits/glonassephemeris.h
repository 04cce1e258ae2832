#pragma once

#include <cstdint>

#include "core/recordsource.h"
#include "core/satid.h"

// One GLONASS FDMA broadcast ephemeris: the satellite's state at the reference time tb in
// PZ-90, Earth-fixed, as the navigation message gives it. The reader converts the file's
// UTC epoch to GPS time with the leap seconds in force, and kilometres to metres.
struct GlonassEphemeris {
    SatId sat; // system R and the orbit slot

    double tb = 0.0;        // reference time of the state [s of GPS time since 1980-01-06]
    double frameTime = 0.0; // message frame time tk [s of GPS time since 1980-01-06]; 0 none

    double x = 0.0, y = 0.0, z = 0.0;    // position at tb, PZ-90 Earth-fixed [m]
    double vx = 0.0, vy = 0.0, vz = 0.0; // velocity at tb, PZ-90 Earth-fixed [m/s]
    double ax = 0.0, ay = 0.0, az = 0.0; // luni-solar acceleration at tb, PZ-90 [m/s^2]

    double minusTauN = 0.0;           // -tauN: clock bias, as RINEX gives it with its sign [s]
    double gammaN = 0.0;              // +gammaN: relative frequency bias [s/s]
    std::int32_t health = 0;          // health flag Bn as the file gives it; 0 = healthy
    std::int32_t frequencyNumber = 0; // frequency channel k [-7, +13]
    std::int32_t age = 0;             // age of operation information En [days]

    RecordSource source; // file and line the record came from
};
