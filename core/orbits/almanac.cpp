#include "core/orbits/almanac.h"

#include <cmath>
#include <limits>

#include "core/archive.h"
#include "core/constants.h"
#include "core/geometry/geodesy.h"

namespace {

constexpr std::int64_t kWeekSeconds = constants::kSecondsPerWeek;

} // namespace

std::int32_t WidenWeek(std::int32_t week, int reference) {
    if (week < 0 || week >= 1024)
        return week;
    // smallest week + 1024 k that is not below reference - 512
    const std::int64_t low = std::int64_t{reference} - 512;
    const std::int64_t gap = low - week;
    const std::int64_t k = gap <= 0 ? -((-gap) / 1024) : (gap + 1023) / 1024;
    const std::int64_t widened = week + 1024 * k;
    // A week before the GPS epoch, or beyond a 32-bit week, cannot be meant.
    if (widened < 0 || widened > std::numeric_limits<std::int32_t>::max())
        return week;
    return static_cast<std::int32_t>(widened);
}

bool CAlmanac::ApplyWeekRule(int reference) {
    if (m_week < 0 || m_week >= 1024)
        return false;
    const std::int32_t full = WidenWeek(m_week, reference);
    const bool changed = full != m_week;
    m_week = full;
    return changed;
}

std::int32_t CAlmanac::GpsTime() const {
    // Wider arithmetic, then the 32-bit value the rest of the program keeps.
    return static_cast<std::int32_t>(std::int64_t{m_week} * kWeekSeconds + m_toa);
}

std::int64_t CAlmanac::SortKey() const {
    return (std::int64_t{m_week} * kWeekSeconds + std::int64_t{m_toa}) * 256 + std::int64_t{m_prn};
}

orbitlimits::Verdict CAlmanac::JudgeOrbit() const {
    const double sqrtA = m_sqrtA;
    // A negative sqrt(A) squares to a positive axis: it is no orbit either.
    const double a = sqrtA >= 0.0 ? sqrtA * sqrtA : -sqrtA * sqrtA;
    return orbitlimits::JudgeKepler(Id().system, a, m_ecc,
                                    (0.3 + static_cast<double>(m_deltaI)) * constants::kPi);
}

bool CAlmanac::PossibleTime(std::int32_t week, std::int32_t toa) {
    if (week < 0 || toa < 0 || toa >= kWeekSeconds)
        return false;
    // a modulo-1024 week is widened later, within the 32-bit seconds of the plan's window
    return week < 1024 ||
           std::int64_t{week} * kWeekSeconds + toa <= std::numeric_limits<std::int32_t>::max();
}

AlmanacFault CAlmanac::Fault() const {
    for (const float f :
         {m_af1, m_af0, m_sqrtA, m_ecc, m_m0, m_omega0, m_omega, m_deltaI, m_omegaDot})
        if (!std::isfinite(f))
            return AlmanacFault::NotFinite;
    const orbitlimits::Verdict orbit = JudgeOrbit();
    if (orbit.quantity == orbitlimits::Quantity::Eccentricity)
        return AlmanacFault::Eccentricity;
    if (!orbit.Ok())
        return AlmanacFault::Orbit;
    if (!PossibleTime(m_week, m_toa))
        return AlmanacFault::Time;
    return AlmanacFault::None;
}

SpaceVector CAlmanac::UnitLineOfSight(const SpaceVector &satellite, const SpaceVector &site) {
    return ::UnitLineOfSight(satellite, site);
}

void CAlmanac::Serialize(CArchive &ar) {
    if (ar.IsStoring()) {
        ar.WriteU8(m_prn);
        ar.WriteI32(m_week);
        ar.WriteI32(m_toa);
        ar.WriteU8(m_health);
        ar.WriteU8(m_reserved1);
        ar.WriteU8(m_reserved2);
        ar.WriteF32(m_af1);
        ar.WriteF32(m_af0);
        ar.WriteF32(m_sqrtA);
        ar.WriteF32(m_ecc);
        ar.WriteF32(m_m0);
        ar.WriteF32(m_omega0);
        ar.WriteF32(m_omega);
        ar.WriteF32(m_deltaI);
        ar.WriteF32(m_omegaDot);
        return;
    }
    if (ar.GetObjectSchema() != kSchema)
        return;
    // Read into a copy so that a record cut short leaves this one as it was.
    CAlmanac r;
    r.m_prn = ar.ReadU8();
    r.m_week = ar.ReadI32();
    r.m_toa = ar.ReadI32();
    r.m_health = ar.ReadU8();
    r.m_reserved1 = ar.ReadU8();
    r.m_reserved2 = ar.ReadU8();
    r.m_af1 = ar.ReadF32();
    r.m_af0 = ar.ReadF32();
    r.m_sqrtA = ar.ReadF32();
    r.m_ecc = ar.ReadF32();
    r.m_m0 = ar.ReadF32();
    r.m_omega0 = ar.ReadF32();
    r.m_omega = ar.ReadF32();
    r.m_deltaI = ar.ReadF32();
    r.m_omegaDot = ar.ReadF32();
    *this = r;
}

SatId CAlmanac::Id() const {
    if (m_prn >= 193 && m_prn <= 202)
        return {GnssSystem::Qzss, static_cast<std::uint16_t>(m_prn - 192)};
    return {GnssSystem::Gps, m_prn};
}
