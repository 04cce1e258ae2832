#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/skypoint.h"
#include "core/geometry/spacevector.h"
#include "core/orbits/orbitlimits.h"
#include "core/satid.h"

class CArchive;
class YumaLineReader;

// Full GPS week that a week number stands for under the reference week R (a full GPS week,
// weeks since 1980-01-06; a store takes the week of its plan's window's middle): a
// modulo-1024 week w (0..1023, as Yuma files give it) becomes the full week w + 1024 k
// that lies in [R - 512, R + 512) (never below 0); any other week is returned as it is.
std::int32_t WidenWeek(std::int32_t week, int reference);

// What makes a record no orbit, or no time, that a forecast can use.
enum class AlmanacFault {
    None,
    NotFinite,    // a float field that is NaN or infinite
    Eccentricity, // an eccentricity outside the system's range (core/orbits/orbitlimits.h)
    Orbit,        // a semi-major axis or inclination outside the system's range
    Time,         // a week before week 0, a time of applicability outside [0, 604800) s, or
                  // a full week whose reference time a 32-bit count of GPS seconds cannot hold
};

// The almanac of one GPS satellite (the track of the last prediction run is the document's,
// ForecastResult::m_tracks). Angles are kept in semicircles (radians / pi) in single precision,
// as broadcast.
class CAlmanac {
public:
    std::uint8_t m_prn = 0;       // satellite ID (PRN)
    std::int32_t m_week = 0;      // week of the reference time [GPS weeks]; see the week rule
    std::int32_t m_toa = 0;       // time of applicability [s of week]
    std::uint8_t m_health = 0;    // health code; 0 = usable
    std::uint8_t m_reserved1 = 0; // stored and read back, never interpreted
    std::uint8_t m_reserved2 = 0; // stored and read back, never interpreted
    float m_af1 = 0.0f;           // clock drift [s/s]; kept, not used
    float m_af0 = 0.0f;           // clock bias [s]; kept, not used
    float m_sqrtA = 0.0f;         // square root of the semi-major axis [m^1/2]
    float m_ecc = 0.0f;           // eccentricity
    float m_m0 = 0.0f;            // mean anomaly at the reference time [semicircles]
    float m_omega0 = 0.0f;   // longitude of the ascending node at the weekly epoch [semicircles]
    float m_omega = 0.0f;    // argument of perigee [semicircles]
    float m_deltaI = 0.0f;   // inclination - 0.3 [semicircles]
    float m_omegaDot = 0.0f; // rate of right ascension [semicircles/s]
    std::string m_strFile;   // file the record was read from; not stored in the native file

    CAlmanac() = default;
    CAlmanac(const CAlmanac &) = default;
    CAlmanac &operator=(const CAlmanac &) = default;
    virtual ~CAlmanac() = default;

    // The week rule: a modulo-1024 week (0..1023, as Yuma files give it) becomes the full
    // week WidenWeek gives under reference (a full GPS week), written into m_week; any
    // other week stays. Returns true when m_week changed. The store applies it, under its
    // plan's reference, to every record it takes in, and to all it holds when that
    // reference changes, so every stored record holds its full week.
    bool ApplyWeekRule(int reference);
    // The reference time m_week * 604800 + m_toa [GPS seconds], of the week as held.
    std::int32_t GpsTime() const;
    // (m_week * 604800 + toa) * 256 + prn in 64 bits, of the week as held: orders by
    // reference time, then PRN; equal keys are duplicates.
    std::int64_t SortKey() const;
    // The satellite: QZSS J01..J10 for PRN 193..202 (the QZSS almanac in Yuma layout
    // numbers them so), GPS m_prn otherwise.
    SatId Id() const;
    // The first fault of the record (in the order of AlmanacFault), None when it is an
    // orbit and a time a forecast can use. A week of 0..1023, widened later, is checked
    // for its time of applicability only. The readers refuse what does not pass.
    AlmanacFault Fault() const;
    // The orbit judged by the table of its system (core/orbits/orbitlimits.h), for the reason of
    // an Eccentricity or Orbit fault.
    orbitlimits::Verdict JudgeOrbit() const;
    // The time part of Fault, for a reader that meets the fields one by one: week [GPS
    // weeks] and toa [s of week] as the record holds them.
    static bool PossibleTime(std::int32_t week, std::int32_t toa);

    // Reads one 15-line Yuma block (header, 13 key lines, separator) into the record; the
    // Yuma reader, core/yumareader.cpp. Blank lines before the header are skipped. Returns
    // false when a key line has no colon, its value is not a number followed by nothing
    // but blanks (a decimal comma is not), is out of its field's range, no ellipse's
    // eccentricity or no time (time of applicability, week), or the stream ends before a key
    // line; the lines read so far are consumed and the fields filled so far keep their new
    // values. Whether the orbit is possible is the caller's judgement (Fault). Sets both
    // reserved bytes to 0. On false, why (when given) says which key line stopped it and how,
    // in the user's language.
    bool ReadYuma(YumaLineReader &reader, std::string *why = nullptr);

    // Earth-fixed position [m] at time t [GPS seconds] from the Keplerian almanac model
    // (AlmanacOrbit, core/orbits/almanacorbit.h, which a run uses to work the fixed terms out
    // once). m_week must already hold the full week (take GpsTime first).
    SpaceVector SatPosition(std::int32_t t) const;

    // (satellite - site) / |satellite - site|; both earth-fixed [m]. Reads no record: it
    // is ::UnitLineOfSight of core/geometry/geodesy.h.
    static SpaceVector UnitLineOfSight(const SpaceVector &satellite, const SpaceVector &site);

    // Stores the 48-byte little-endian record, or loads it when the archive's object
    // schema is 1 (any other schema loads nothing).
    // Archive errors propagate as CArchiveException.
    virtual void Serialize(CArchive &ar);

    static constexpr unsigned kSchema = 1;         // schema number written with the class
    static constexpr std::size_t kRecordSize = 48; // bytes of one stored record
};
