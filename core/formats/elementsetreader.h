#pragma once

#include <chrono>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/refusal.h"
#include "core/orbits/elementset.h"
#include "core/orbits/orbitlimits.h"
#include "core/orbits/sgp4.h"
#include "core/recordsource.h"
#include "core/satid.h"

// What one reader made of a file: every set it read, or the refusal. A file that cannot be
// read whole gives no sets (an impossible orbit in a set read whole is passed over): a surveyor is
// better told than given half a constellation.
struct ElementSetReadResult {
    std::vector<ElementSet> sets;
    std::optional<Refusal> refusal; // the line where reading stopped and why
    // Satellite ids that more than one set of the file carries (both sets are kept).
    std::vector<SatId> duplicateIds;
    // Sets read whole whose orbit is impossible for their system, or for any satellite round
    // the Earth when they carry no id (core/orbits/orbitlimits.h), passed over with the line they
    // begin on; a file of nothing else is refused saying so.
    std::vector<orbitlimits::PassedOver> passedOver;
};

// One line of a catalogue-number map: a satellite id and the catalogue number of the
// satellite that carries it.
struct CatalogEntry {
    SatId sat;
    std::uint32_t catalogNumber = 0;
    std::string intlDesignator;
    int line = 0; // line of the map file [1-based]
};

struct CatalogMapReadResult {
    std::vector<CatalogEntry> entries; // none when the map was refused
    std::optional<Refusal> refusal;
};

namespace elementset {

// What each reader accepts, decided from the first bytes of a file (a few kilobytes are
// enough; fewer are read as what they are).
bool LooksLikeTle(std::string_view head);
bool LooksLikeOmmXml(std::string_view head);
bool LooksLikeOmmCsv(std::string_view head);
bool LooksLikeCatalogMap(std::string_view head);

// Two- and three-line sets ("0 NAME" or a bare name line before line 1), blank lines and
// '#' comment lines between sets; a '#' after a name starts a comment. Each line is
// checked: columns, digits, checksum, matching catalogue numbers.
ElementSetReadResult ReadTle(std::istream &in, const std::string &fileName = {});
// CCSDS OMM in its XML form: every <omm> with SGP4 mean elements in TEME, UTC.
ElementSetReadResult ReadOmmXml(std::istream &in, const std::string &fileName = {});
// CCSDS OMM in its CSV form: a header line naming the keywords, one set per line.
ElementSetReadResult ReadOmmCsv(std::istream &in, const std::string &fileName = {});
// A map in the layout "G05  32260U  07047A  # comment": id (three-digit numbers 120..158 are
// SBAS PRNs, stored as S20..S58), catalogue number, designator; '#' lines are comments.
CatalogMapReadResult ReadCatalogMap(std::istream &in);

// The identity a set's name carries: "G05", "R17", "120" (SBAS), "GPS BIIR-2 (PRN 13)",
// "GSAT0101 (PRN E11)", "BEIDOU-3 M1 (C19)". Nothing for any other name.
std::optional<SatId> IdFromName(std::string_view name);

// Gives every unidentified set the id the map lists for its catalogue number. A number the
// map lists under more than one id takes the one of a navigation system before an SBAS
// id (QZS-3 is J07 and SBAS PRN 137: it is ranged on as J07), else the map's first.
void Identify(std::vector<ElementSet> &sets, const std::vector<CatalogEntry> &map);

} // namespace elementset
