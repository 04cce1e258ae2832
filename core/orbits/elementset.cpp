#include "core/orbits/elementset.h"

#include "core/constants.h"

namespace {

// Day 0 of the epochs SGP4 counts in.
constexpr std::chrono::sys_days kSgp4Origin =
    std::chrono::sys_days{std::chrono::year{1949} / std::chrono::December / 31};

} // namespace

sgp4::Elements ElementSet::ToSgp4() const {
    sgp4::Elements el;
    el.epoch = static_cast<double>((epochDay - kSgp4Origin).count());
    el.epochFraction = epochFraction;
    el.meanMotion = meanMotion * constants::kTwoPi / sgp4::kMinutesPerDay;
    el.ecc = ecc;
    el.incl = incl;
    el.raan = raan;
    el.argPerigee = argPerigee;
    el.meanAnomaly = meanAnomaly;
    el.bstar = bstar;
    return el;
}

std::string ElementSet::Label() const {
    if (sat)
        return sat->ToString();
    return (name.empty() ? std::string("?") : name) + " (" + std::to_string(catalogNumber) + ")";
}
