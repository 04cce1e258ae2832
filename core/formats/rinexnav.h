#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/refusal.h"
#include "core/orbits/broadcastephemeris.h"
#include "core/orbits/glonassephemeris.h"
#include "core/orbits/orbitlimits.h"

// Reads a RINEX navigation file (versions 2.x, 3.x and 4.x, single-system or mixed) into
// the broadcast ephemerides it holds. The stream is read once, front to back, so a pipe
// serves as well as a file. The kind is recognised by content: the first line must be the
// header's RINEX VERSION / TYPE line of a navigation file (a UTF-8 byte-order mark before it
// is read past, here and in the two tests below).
//
// What is kept:
// - Every Kepler-type ephemeris of GPS, QZSS, Galileo, BeiDou and NavIC, of every message
//   type the file holds (LNAV, CNAV, CNV2; I/NAV, F/NAV; D1, D2, CNV1, CNV2, CNV3; NavIC
//   LNAV, L1NV): a satellite with records of several messages keeps them all, and which one
//   to use at an instant is the caller's choice. RINEX 2 and 3 files do not name the
//   message; it is LNAV for GPS, QZSS and NavIC, D2 for the BeiDou geostationary PRNs
//   (1-5, 59-63) and D1 otherwise, and F/NAV for a Galileo record whose data sources
//   name E5a only, I/NAV otherwise.
// - Every GLONASS FDMA ephemeris.
// - In file order; a record that repeats an earlier one field for field is dropped (noted).
//
// What is passed over, each kind counted in a note:
// - SBAS records: SBAS satellites are not forecast (their broadcast position is a short
//   extrapolation for the receivers that use them, not an orbit to plan with).
// - RINEX 4 STO, EOP and ION records, and EPH records of a message type not listed above.
// - Records of a system letter not known here.
// - Records of an orbit impossible for their system (core/orbits/orbitlimits.h: a Kepler record's
//   semi-major axis, eccentricity and inclination, a GLONASS record's distance from the
//   Earth's centre, speed and acceleration), each listed with its line and reason; a file of
//   nothing else is refused saying so.
//
// Times: the epochs of GPS, QZSS, Galileo and NavIC are GPS time; BeiDou epochs are BDT
// (GPS - 14 s); both are stored as GPS seconds since 1980-01-06, and the system's own week
// and toe beside them (the week as the file gives it; for the messages whose RINEX record
// carries no week, the week of toe derived from the epoch). CNAV, CNV2 and L1NV records
// carry no toe of their own: toe is the epoch, as the messages define it. GLONASS epochs are
// UTC and are converted with the leap seconds in force at that instant. Two-digit years of
// RINEX 2 are 1980-2079.
//
// A file it cannot read is refused with the 1-based line and the reason; the records read
// before that line stay in the result, so the caller may say how far the file was good.
// Nothing in the file decides an allocation: lines are kept to their first 255 characters
// and a record to its first 12 lines, the rest read past.

enum class RinexFault : std::uint8_t {
    None,
    ReadFailed,         // the stream failed before its end
    NotRinex,           // the first line is not a RINEX VERSION / TYPE header line
    NotNavigation,      // a RINEX file of another kind (observation, meteorological, clock ...)
    UnsupportedVersion, // a navigation file of a version other than 2, 3 or 4
    NoEndOfHeader,      // the file ends inside its header
    StrayLine,          // a continuation line before any record
    BadRecordHeader,    // a RINEX 4 "> EPH ..." line that cannot be read, or does not match
    BadSatellite,       // the satellite number cannot be read
    BadEpoch,           // the epoch is not a calendar date and time from 1980 to 2200
    BadNumber,          // a field is not a number, or a required field is blank
    TruncatedRecord,    // a record ends before its last orbit line
    NoPossibleOrbit,    // every ephemeris of the file was passed over as an impossible orbit
};

enum class RinexNoteKind : std::uint8_t {
    SbasPassedOver,           // SBAS records (detail: the satellites)
    OtherRecordsPassedOver,   // RINEX 4 STO, EOP, ION records (detail: the record types)
    UnknownMessagePassedOver, // EPH records of another message type (detail: the types)
    UnknownSystemPassedOver,  // records of an unknown system letter (detail: the letters)
    DuplicatesDropped,        // exact repeats of a record read before (detail: satellites)
    // BeiDou records whose orbit is geostationary where the number says otherwise, or the
    // reverse; worked out as the orbit is (WorkedAsBeiDouGeo, core/orbits/broadcastorbit.h; detail:
    // the satellites)
    BeiDouOrbitNotOfItsNumber,
};

// One kind of record passed over, counted over the whole file.
struct RinexNote {
    RinexNoteKind kind = RinexNoteKind::SbasPassedOver;
    int count = 0;              // records of this kind
    std::int64_t firstLine = 0; // line of the first of them [1-based]
    std::string detail;         // what they were, blank-separated and sorted: "S20 S22", "ION STO"
};

struct RinexNavResult {
    double version = 0.0; // header version, e.g. 2.10, 3.04, 4.02; 0 when not read
    char system = ' ';    // header system letter: G R E C J I S, or M for mixed

    std::vector<BroadcastEphemeris> kepler;          // GPS, QZSS, Galileo, BeiDou, NavIC records
    std::vector<GlonassEphemeris> glonass;           // GLONASS records
    std::vector<RinexNote> notes;                    // what was passed over, one note per kind
    std::vector<orbitlimits::PassedOver> passedOver; // impossible orbits, in file order

    RinexFault fault = RinexFault::None;
    // With a fault, its 1-based line (0 for a stream that failed before its first line) and
    // what was found there (Printable, core/text/printable.h) in the user's language, e.g.
    // "orbit line 2 field 4 (sqrtA): '5.1536x2D+03'"; none without.
    std::optional<Refusal> refusal;

    bool Ok() const { return fault == RinexFault::None; }
    const RinexNote *Note(RinexNoteKind kind) const;
};

// True when the first line of a text (with or without its line end) is the RINEX VERSION /
// TYPE line of a navigation file of a version ReadRinexNav reads, for choosing a reader by
// content before reading the stream.
bool IsRinexNavHeaderLine(std::string_view firstLine);

// True when the first line of a text carries the RINEX VERSION / TYPE label: a RINEX file of
// any type and version, which ReadRinexNav reads or refuses saying why (an observation file,
// a version it does not read).
bool IsRinexHeaderLine(std::string_view firstLine);

// Reads the whole stream. fileName goes into every record's source, for lists and messages.
RinexNavResult ReadRinexNav(std::istream &in, const std::string &fileName);
