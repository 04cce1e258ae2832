#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/refusal.h"
#include "core/orbits/almanac.h"

// Reads a SEM almanac file (the GPS almanac layout published beside Yuma): a header line
// "count name", a line "week toa" (week modulo 1024), then per satellite a blank line,
// PRN, SVN, URA number, three lines of three numbers (eccentricity, inclination offset
// from 0.30 [semicircles], rate of right ascension [semicircles/s]; sqrt(A) [m^1/2],
// longitude of the node at the weekly epoch, argument of perigee [semicircles]; mean
// anomaly [semicircles], af0 [s], af1 [s/s]), health and configuration. Every record takes
// the header's week and toa.

struct SemReadResult {
    std::vector<CAlmanac> almanacs; // in file order; none when the file was refused
    std::optional<Refusal> refusal; // the line where reading stopped and why
    // Records whose orbit is impossible for their system (core/orbits/orbitlimits.h), passed over
    // at the line of their PRN; a file of nothing else is refused saying so.
    std::vector<orbitlimits::PassedOver> passedOver;
};

// True when the first two lines read as a SEM header: a count and a name, then the week
// (0..1023) and toa (0..604800).
bool LooksLikeSem(std::string_view head);

// Reads the whole stream. A file that cannot be read whole gives no almanacs. The header's
// count decides nothing: records are read until the stream ends.
SemReadResult ReadSem(std::istream &in);
