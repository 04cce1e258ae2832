#include "core/orbits/elementsetorbit.h"

#include <cmath>
#include <limits>

#include "core/time/leapseconds.h"

namespace {
using namespace std::chrono;
constexpr sys_days kJ2000Day = sys_days{year{2000} / January / 1}; // J2000.0 is its noon
} // namespace

ElementSetOrbit::ElementSetOrbit(const ElementSet &set)
    : m_epochDay(set.epochDay), m_epochFraction(set.epochFraction), m_propagator(set.ToSgp4()) {}

double ElementSetOrbit::MinutesSinceEpoch(double t) const {
    const double whole = std::floor(t);
    const sys_seconds utc = leapseconds::UtcFromGpsSeconds(static_cast<std::int64_t>(whole));
    const sys_days day = floor<days>(utc);
    const double dayFraction = (static_cast<double>((utc - day).count()) + (t - whole)) / 86400.0;
    return (static_cast<double>((day - m_epochDay).count()) + (dayFraction - m_epochFraction)) *
           sgp4::kMinutesPerDay;
}

SpaceVector ElementSetOrbit::PositionAt(double t) {
    const double minutes = MinutesSinceEpoch(t);
    const sgp4::State state = m_propagator.Propagate(minutes);
    m_lastError = state.error;
    if (state.error != sgp4::Error::None) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return SpaceVector(nan, nan, nan);
    }
    // UTC days since J2000.0 at the same instant, without the large Julian day number.
    const double epochFromJ2000 =
        static_cast<double>((m_epochDay - kJ2000Day).count()) - 0.5 + m_epochFraction;
    return EarthFixedFromTeme(state.r,
                              sgp4::Gmst82(epochFromJ2000 + minutes / sgp4::kMinutesPerDay));
}

SpaceVector EarthFixedFromTeme(const std::array<double, 3> &teme, double gmst) {
    const double c = std::cos(gmst);
    const double s = std::sin(gmst);
    return SpaceVector((c * teme[0] + s * teme[1]) * 1000.0, (-s * teme[0] + c * teme[1]) * 1000.0,
                       teme[2] * 1000.0);
}
