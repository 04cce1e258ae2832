#include "core/orbits/orbitlimits.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/constants.h"
#include "core/text/texts.h"

namespace orbitlimits {

namespace {

constexpr double kKm = 1000.0;
constexpr double kDeg = constants::kRadPerDeg;
constexpr double kGM = 3.986004418e14; // Earth's GM [m^3/s^2] (IERS 2010)

// Each row: the system's published orbit, then the margin taken. The margins are wide on
// purpose: the table tells a damaged or mistyped record from an orbit, it does not police
// station keeping. Every record of the real files in the test data lies well inside.
//
// GPS: a = 26 560 km, i = 55 deg (IS-GPS-200, 3.2 "nominal constellation"); eccentricity
//   "effective range" 0.03 (IS-GPS-200 table 20-III). The old Block I planes were at 63 deg.
//   Seen: a 26 559-26 798 km, e up to 0.025, i 50.9-57.2 deg.
// GLONASS: radius 25 510 km (19 100 km high), i = 64.8 deg, near-circular (GLONASS ICD
//   2008, 3.1); the broadcast fields reach at most 4.3 km/s per velocity component and
//   6.2e-9 km/s^2 per acceleration component (ICD table 4.5). Earth-fixed, the speed is the
//   3.95 km/s of the orbit less or more the Earth's turn there (up to 1.86 km/s): 2.1 to
//   5.8 km/s. Seen: radius 25 413-25 604 km, speed 3 116-3 623 m/s, acceleration up to
//   7.1e-6 m/s^2.
// Galileo: a = 29 600 km, i = 56 deg (Galileo OS SIS ICD, 2.1); E14 and E18 fly the
//   corrected eccentric orbit a = 27 977 km, e = 0.16 (0.23 before the 2015 correction).
// BeiDou: MEO a = 27 906 km, i = 55 deg; IGSO and GEO a = 42 164 km, IGSO i = 55 deg, GEO
//   near 0 (BDS SIS ICD B1I 3.0, 3.1); the broadcast GEO record is given in a frame tilted by
//   5 deg, so its i0 reads 3-7 deg. Seen: e up to 0.011.
// QZSS: quasi-zenith orbit a = 42 164 km, e = 0.075 +- 0.015, i = 41 +- 2 deg, and a GEO
//   (IS-QZSS-PNT, 3.1). Seen: i 0.08-43.0 deg.
// NavIC: GEO and IGSO at a = 42 164 km, IGSO i = 29 deg (IRNSS SPS ICD, 2.1). Seen: i up to
//   29.4 deg, e up to 0.0023.
// SBAS: geostationary; old satellites drift to an inclination of some degrees (10.2 seen).
// None: an element set of no known system, any satellite: SGP4 judges its orbit itself (its
//   error codes, for a decaying orbit among them), so only an ellipse is asked for here.
constexpr Limits kGps{25000 * kKm, 28500 * kKm, 0.1, 40 * kDeg, 70 * kDeg};
constexpr Limits kGlonass{24000 * kKm, 27000 * kKm, 0.05,   50 * kDeg, 80 * kDeg,
                          24000 * kKm, 27000 * kKm, 1500.0, 6500.0,    1e-4};
constexpr Limits kGalileo{26000 * kKm, 32000 * kKm, 0.3, 40 * kDeg, 70 * kDeg};
constexpr Limits kBeiDou{25000 * kKm, 45000 * kKm, 0.1, 0.0, 70 * kDeg};
constexpr Limits kQzss{40000 * kKm, 44500 * kKm, 0.15, 0.0, 50 * kDeg};
constexpr Limits kNavIC{40000 * kKm, 44500 * kKm, 0.1, 0.0, 40 * kDeg};
constexpr Limits kSbas{40000 * kKm, 44500 * kKm, 0.1, 0.0, 25 * kDeg};
constexpr Limits kAny{0.0, std::numeric_limits<double>::infinity(), 1.0, 0.0, constants::kPi};

bool Inside(double v, double low, double high) {
    return v >= low && v <= high; // NaN fails
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

} // namespace

const Limits &For(std::optional<GnssSystem> system) {
    if (!system)
        return kAny;
    switch (*system) {
    case GnssSystem::Gps:
        return kGps;
    case GnssSystem::Glonass:
        return kGlonass;
    case GnssSystem::Galileo:
        return kGalileo;
    case GnssSystem::BeiDou:
        return kBeiDou;
    case GnssSystem::Qzss:
        return kQzss;
    case GnssSystem::NavIC:
        return kNavIC;
    case GnssSystem::Sbas:
        return kSbas;
    }
    return kAny;
}

Verdict JudgeKepler(std::optional<GnssSystem> system, double a, double e, double i) {
    const Limits &l = For(system);
    if (!(e >= 0.0 && e < l.eMax))
        return {Quantity::Eccentricity, e, 0.0, l.eMax};
    if (!Inside(a, l.aMin, l.aMax))
        return {Quantity::SemiMajorAxis, a, l.aMin, l.aMax};
    if (!Inside(i, l.iMin, l.iMax))
        return {Quantity::Inclination, i, l.iMin, l.iMax};
    return {};
}

Verdict JudgeGlonass(double x, double y, double z, double vx, double vy, double vz, double ax,
                     double ay, double az) {
    const Limits &l = kGlonass;
    const double r = std::hypot(x, y, z);
    if (!Inside(r, l.rMin, l.rMax))
        return {Quantity::Radius, r, l.rMin, l.rMax};
    const double v = std::hypot(vx, vy, vz);
    if (!Inside(v, l.vMin, l.vMax))
        return {Quantity::Speed, v, l.vMin, l.vMax};
    const double acc = std::hypot(ax, ay, az);
    if (!Inside(acc, 0.0, l.accMax))
        return {Quantity::Acceleration, acc, 0.0, l.accMax};
    return {};
}

double SemiMajorAxisOfMeanMotion(double revPerDay) {
    if (!(revPerDay > 0.0))
        return std::nan("");
    const double n = revPerDay * constants::kTwoPi / 86400.0; // [rad/s]
    return std::cbrt(kGM / (n * n));
}

std::string Reason(const Verdict &v) {
    using texts::Arg;
    using texts::Tr;
    const auto range = [&](const char *text, double scale) {
        return Arg(Tr("OrbitLimits", text),
                   {Number(v.value / scale), Number(v.low / scale), Number(v.high / scale)});
    };
    switch (v.quantity) {
    case Quantity::None:
        break;
    case Quantity::SemiMajorAxis:
        return range(TRIVORA_TEXT("OrbitLimits", "长半轴 %1 km，应在 %2–%3 km 之间"), kKm);
    case Quantity::Eccentricity:
        return Arg(Tr("OrbitLimits", "偏心率 %1，应不小于 0 且小于 %2"),
                   {Number(v.value), Number(v.high)});
    case Quantity::Inclination:
        return range(TRIVORA_TEXT("OrbitLimits", "轨道倾角 %1°，应在 %2°–%3° 之间"), kDeg);
    case Quantity::Radius:
        return range(TRIVORA_TEXT("OrbitLimits", "到地心的距离 %1 km，应在 %2–%3 km 之间"), kKm);
    case Quantity::Speed:
        return range(TRIVORA_TEXT("OrbitLimits", "速度 %1 m/s，应在 %2–%3 m/s 之间"), 1.0);
    case Quantity::Acceleration:
        return Arg(Tr("OrbitLimits", "加速度 %1 m/s²，应不大于 %2 m/s²"),
                   {Number(v.value), Number(v.high)});
    }
    return {};
}

PassedOver PassOver(std::int64_t line, std::string_view label, const Verdict &verdict) {
    return {line, texts::Arg(texts::Tr("OrbitLimits", "%1：%2"), {label, Reason(verdict)})};
}

std::string AllPassedOverText(const std::vector<PassedOver> &passedOver) {
    if (passedOver.empty())
        return {};
    return texts::Arg(
        texts::Tr("OrbitLimits", "文件中的 %1 个记录都不是可能的轨道，都被略过；第一个：%2"),
        {std::to_string(passedOver.size()), passedOver.front().reason});
}

} // namespace orbitlimits
