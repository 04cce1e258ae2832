#include "core/orbits/almanacorbit.h"

#include "core/orbits/almanac.h"

#include <cmath>
#include <cstdint>

#include "core/constants.h"

// The Kepler model of the GPS almanac: GM and pi as the interface document gives them,
// and the Earth rotation rate the program's forecast has always used with them.

namespace {

using constants::kPi;
constexpr double kGM = constants::kGpsGM;
constexpr double kOmegaEarth = constants::kAlmanacOmegaEarth;
constexpr double kPointThreePi = 0.3 * kPi; // the 0.3 semicircles of m_deltaI [rad]
// Newton steps before the eccentric anomaly is taken as it stands: far more than any orbit
// below e = 0.9 needs from the first guess.
constexpr int kMaxNewtonSteps = 50;

// The angle x [rad] less the whole turns that bring it into [-pi, pi] (for |x| below 1e15;
// the model's angles stay below 1e5). The turns are counted by a conversion to an integer,
// which costs one instruction where a rounding function is a library call.
double Reduced(double x) {
    const double turns = x / constants::kTwoPi;
    // A damaged record can give angles whose turns no integer holds, or no angle at all
    // (NaN): the library's reduction takes those, where the conversion would be undefined.
    if (!(std::fabs(turns) < 1e15))
        return std::remainder(x, constants::kTwoPi);
    const auto whole = static_cast<std::int64_t>(turns + (turns < 0.0 ? -0.5 : 0.5));
    return x - constants::kTwoPi * static_cast<double>(whole);
}

// sin x and cos x for |x| below 0.1 from their Taylor series to the 11th and 12th powers,
// whose next terms (below 1e-23) lie far under the last bit.
struct SinCos {
    double s, c;
};
SinCos SinCosSmall(double x) {
    const double x2 = x * x;
    const double s =
        x *
        (1.0 -
         x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0 * (1.0 - x2 / 110.0)))));
    const double c =
        1.0 -
        x2 / 2.0 *
            (1.0 -
             x2 / 12.0 *
                 (1.0 - x2 / 30.0 * (1.0 - x2 / 56.0 * (1.0 - x2 / 90.0 * (1.0 - x2 / 132.0)))));
    return {s, c};
}

} // namespace

AlmanacOrbit::AlmanacOrbit(const CAlmanac &almanac)
    : m_ref(static_cast<double>(std::int64_t{almanac.m_week} * constants::kSecondsPerWeek +
                                almanac.m_toa)),
      m_e(almanac.m_ecc) {
    // semi-major axis and mean motion
    const double sqrtA = almanac.m_sqrtA;
    m_a = sqrtA * sqrtA;
    m_n = std::sqrt(kGM / (m_a * m_a * m_a));
    // inclination
    const double incl = static_cast<double>(almanac.m_deltaI) * kPi + kPointThreePi;
    m_cosIncl = std::cos(incl);
    m_sinIncl = std::sin(incl);
    // the record's angles in radians
    m_m0 = static_cast<double>(almanac.m_m0) * kPi;
    const double omega = static_cast<double>(almanac.m_omega) * kPi; // argument of perigee
    const double b = m_a * std::sqrt((1.0 - m_e) * (1.0 + m_e));
    m_px = m_a * std::cos(omega);
    m_py = m_a * std::sin(omega);
    m_qx = -b * std::sin(omega);
    m_qy = b * std::cos(omega);
    m_omega0 = static_cast<double>(almanac.m_omega0) * kPi;
    m_nodeRate = static_cast<double>(almanac.m_omegaDot) * kPi - kOmegaEarth;
    m_nodeAtToa = kOmegaEarth * static_cast<double>(almanac.m_toa);
}

SpaceVector AlmanacOrbit::Position(double t) const {
    // Time from the reference time: the whole difference, never folded into the week around
    // the reference. The navigation message's rule of subtracting or adding a week when the
    // difference passes half a week is for a receiver that knows only the second of the week;
    // the record's week is known here, and folding put a satellite a week out of its place
    // (thousands of kilometres) once the time was more than 3.5 days from the reference. Both
    // are whole seconds far below 2^53, so the difference is exact.
    const double tk = t - m_ref;
    // mean anomaly, brought into [-pi, pi]: the sines and cosines below are cheapest there,
    // and the model's angles are periodic (the rounding of the reduction, a few 1e-15 rad,
    // is far below what the forecast can tell)
    const double m = Reduced(m_m0 + m_n * tk);
    // Eccentric anomaly from Kepler's equation E - e sin E = M by Newton's method. The
    // first guess is the equation's series in e to the cube (Lagrange's expansion,
    // E = M + e sin M + e^2/2 sin 2M + e^3/8 (3 sin 3M - sin M) + O(e^4)), off by about 1e-8
    // rad for navigation orbits, so that one step brings the error (about e/2 times the
    // square of the step) below 1e-15 rad, a few nanometres along the orbit. Then sin E and
    // cos E are carried to the corrected angle by their Taylor terms (sine to the cube,
    // cosine to the fourth power; the rest is below 1e-20) instead of by one more sine and
    // cosine. The first step's sin E0 and cos E0 come the same way from sin M and cos M, as
    // E0 lies within e of M.
    const double sinM = std::sin(m);
    const double cosM = std::cos(m);
    const double e2 = m_e * m_e;
    double ecc =
        m + m_e * sinM + e2 * sinM * cosM + e2 * m_e * 0.125 * sinM * (8.0 - 12.0 * sinM * sinM);
    double sinE = 0.0, cosE = 1.0;
    const double lead = ecc - m;
    if (std::fabs(lead) < 0.1) {
        const auto [s, c] = SinCosSmall(lead);
        sinE = sinM * c + cosM * s;
        cosE = cosM * c - sinM * s;
    } else {
        sinE = std::sin(ecc);
        cosE = std::cos(ecc);
    }
    bool converged = false;
    for (int k = 0; k < kMaxNewtonSteps && !converged; ++k) {
        if (k > 0) {
            sinE = std::sin(ecc);
            cosE = std::cos(ecc);
        }
        const double step = (ecc - m_e * sinE - m) / (1.0 - m_e * cosE);
        ecc -= step;
        if (m_e * step * step < 1e-15 && std::fabs(step) < 1e-3) {
            const double s2 = step * step;
            const double sinStep = step * (1.0 - s2 / 6.0);
            const double cosStep = 1.0 - s2 * (0.5 - s2 / 24.0);
            const double s = sinE * cosStep - cosE * sinStep;
            cosE = cosE * cosStep + sinE * sinStep;
            sinE = s;
            converged = true;
        }
    }
    if (!converged) {
        sinE = std::sin(ecc);
        cosE = std::cos(ecc);
    }
    // position in the orbital plane, x towards the ascending node
    const double c = cosE - m_e;
    const double xp = c * m_px + sinE * m_qx;
    const double yp = c * m_py + sinE * m_qy;
    // earth-fixed longitude of the ascending node
    const double node = Reduced(m_omega0 + m_nodeRate * tk - m_nodeAtToa);
    const double cosNode = std::cos(node);
    const double sinNode = std::sin(node);
    return SpaceVector(xp * cosNode - yp * m_cosIncl * sinNode,
                       xp * sinNode + yp * m_cosIncl * cosNode, yp * m_sinIncl);
}

SpaceVector CAlmanac::SatPosition(std::int32_t t) const {
    return AlmanacOrbit(*this).Position(t);
}
