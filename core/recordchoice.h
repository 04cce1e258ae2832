#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/orbits/almanac.h"
#include "core/orbits/broadcastephemeris.h"
#include "core/orbits/elementset.h"
#include "core/orbits/glonassephemeris.h"
#include "core/orbits/satelliteorbit.h"
#include "core/satellitetrack.h"

// Which record of a satellite predicts an instant best. Each kind of record predicts well
// near its reference time and worse the further from it; how fast it gets worse was
// measured on the shared real data (README, "Which record is used"). For each instant the
// record whose kind's expected error at that age is smallest is used.

// The kinds that age differently.
enum class OrbitSource : std::uint8_t { Almanac, Broadcast, Glonass, ElementSet };

// The expected position error [m] of a record of kind source ageSeconds [s] (>= 0) from
// its reference time: the measured median, interpolated linearly between the measured
// ages, extended linearly beyond the last.
double ExpectedError(OrbitSource source, double ageSeconds);

// The age [s] beyond which a record of kind source is stale: its expected error passes
// kStaleError.
inline constexpr double kStaleError = 10000.0; // [m]: 0.03 degrees at 20 000 km
double StaleAge(OrbitSource source);

// The age [s] beyond which a record of kind source is not used at all, the age up to which
// its kind was measured to predict within 100 km (broadcast Kepler 21 days, GLONASS 11,
// element sets 22; almanacs a year, the rule of a store of GPS almanacs): the satellite
// takes no part at an instant that no record of it lies within this age of.
double UsableAge(OrbitSource source);

// One record a satellite may be predicted from.
struct CandidateRecord {
    OrbitSource m_source = OrbitSource::Almanac;
    double m_reference = 0.0; // reference time [GPS s]
    bool m_bHealthy = true;
    const CAlmanac *m_pAlmanac = nullptr;
    const BroadcastEphemeris *m_pBroadcast = nullptr;
    const GlonassEphemeris *m_pGlonass = nullptr;
    const ElementSet *m_pElementSet = nullptr;

    RecordKind Kind() const;
};

// A satellite predicted, at each instant, from the best of its records. The records must
// outlive it. Each record's orbit model is made the first time it is used and kept, so a
// GLONASS record integrates along the run's steps.
class ChosenOrbit final : public SatelliteOrbit {
public:
    // healthyOnly: a step whose record says unhealthy gives no position (the satellite takes
    // no part there), as one without a record near enough.
    explicit ChosenOrbit(std::vector<CandidateRecord> records, bool healthyOnly = false);
    ChosenOrbit(ChosenOrbit &&) = default;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The position from the record the choice takes at t; all NaN when it takes none (or,
    // with healthyOnly, that record says unhealthy). Once
    // a record's model gives no position (an element set SGP4 cannot propagate), the
    // satellite gives none from that time on (FailedFrom), whatever the record.
    SpaceVector PositionAt(double t) override;
    // The first time [GPS s] a record's model gave no position; infinity while none has.
    double FailedFrom() const { return m_failedFrom; }
    // The record the choice takes at t, as an index into Records(): of those within their
    // UsableAge of t, the one whose kind's expected error there is smallest; kNone when
    // none is near enough.
    std::size_t Best(double t) const;
    // The record nearest t in time whatever its kind, as an index into Records() (kNone
    // for no records): what a satellite left without a usable record is told by.
    std::size_t Nearest(double t) const;
    const std::vector<CandidateRecord> &Records() const { return m_records; }

    // Best(t), walking on from the last call's record where every record is of one kind
    // (cheap for nondecreasing t): the record PositionAt(t) uses.
    std::size_t RecordAt(double t) { return m_records.empty() ? kNone : BestFromCursor(t); }

private:
    // The best record for t, starting from m_nCursor where that is the same rule.
    std::size_t BestFromCursor(double t);

    std::vector<CandidateRecord> m_records; // in ascending reference time
    // Every record of one kind: the best one is the one nearest in time (each kind's
    // error grows with age), found by walking on from the last one as a run's times grow.
    bool m_bOneKind = true;
    std::size_t m_nCursor = 0;
    double m_lastTime = -INFINITY;
    double m_failedFrom = INFINITY;
    bool m_bHealthyOnly = false;
    std::vector<std::unique_ptr<SatelliteOrbit>> m_orbits; // per record, made when first used
};
