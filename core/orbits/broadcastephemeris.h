#pragma once

#include <cstdint>

#include "core/recordsource.h"
#include "core/satid.h"

// Which navigation message a Kepler-type broadcast ephemeris was taken from (the message
// names RINEX 4 gives; a RINEX 2 or 3 reader picks the one the system broadcasts there).
enum class NavMessage : std::uint8_t {
    Lnav,  // GPS and QZSS legacy message; NavIC's L5/S message
    Cnav,  // GPS and QZSS civil message on L2C/L5 (with Adot and deltaN0dot)
    Cnav2, // GPS and QZSS civil message on L1C (with Adot and deltaN0dot)
    Inav,  // Galileo I/NAV (E1-B, E5b)
    Fnav,  // Galileo F/NAV (E5a)
    D1,    // BeiDou D1 (MEO and IGSO satellites, B1I/B3I)
    D2,    // BeiDou D2 (geostationary satellites, B1I/B3I)
    Cnv1,  // BeiDou-3 B1C message
    Cnv2,  // BeiDou-3 B2a message
    Cnv3,  // BeiDou-3 B2b message
    L1nv,  // NavIC L1 SPS message
};

// One Kepler-type broadcast ephemeris of GPS, QZSS, Galileo, BeiDou or NavIC, as the
// navigation message gives it. Field names are the symbols of the systems' interface
// documents. All times are GPS time; the reader converts BeiDou time (BDT = GPS - 14 s)
// and keeps the system's own week and time of ephemeris beside them.
struct BroadcastEphemeris {
    SatId sat;                             // system and PRN
    NavMessage message = NavMessage::Lnav; // message the record came from

    double toc = 0.0;          // time of clock [s of GPS time since 1980-01-06 00:00:00]
    double toe = 0.0;          // time of ephemeris [s of GPS time since 1980-01-06 00:00:00]
    std::int32_t week = 0;     // week of toe in the system's own time scale, as the file gives it
    double toeOfWeek = 0.0;    // toe in seconds of that week, system's own time scale [s]
    double transmission = 0.0; // transmission time of the message [s of GPS time since
                               // 1980-01-06]; 0 when the file does not give it

    double af0 = 0.0; // clock bias [s]
    double af1 = 0.0; // clock drift [s/s]
    double af2 = 0.0; // clock drift rate [s/s^2]

    double sqrtA = 0.0;      // square root of the semi-major axis [m^1/2] (CNAV: of A0 at toe)
    double e = 0.0;          // eccentricity
    double i0 = 0.0;         // inclination at toe [rad]
    double Omega0 = 0.0;     // longitude of the ascending node at the weekly epoch [rad]
    double omega = 0.0;      // argument of perigee [rad]
    double M0 = 0.0;         // mean anomaly at toe [rad]
    double deltaN = 0.0;     // mean motion difference from the computed value [rad/s]
    double IDOT = 0.0;       // rate of inclination [rad/s]
    double OmegaDot = 0.0;   // rate of right ascension [rad/s]
    double Cuc = 0.0;        // cosine correction to the argument of latitude [rad]
    double Cus = 0.0;        // sine correction to the argument of latitude [rad]
    double Crc = 0.0;        // cosine correction to the orbit radius [m]
    double Crs = 0.0;        // sine correction to the orbit radius [m]
    double Cic = 0.0;        // cosine correction to the inclination [rad]
    double Cis = 0.0;        // sine correction to the inclination [rad]
    double Adot = 0.0;       // CNAV/CNV2 only: rate of the semi-major axis [m/s]; 0 otherwise
    double deltaN0dot = 0.0; // CNAV/CNV2 only: rate of deltaN [rad/s^2]; 0 otherwise

    std::int32_t health = 0;  // the message's health word as the file gives it; 0 = healthy
    std::int32_t IODE = -1;   // issue of data, ephemeris (BeiDou: AODE; NavIC: IODEC); -1 none
    std::int32_t IODC = -1;   // issue of data, clock (GPS/QZSS; BeiDou: AODC); -1 none
    std::int32_t IODnav = -1; // Galileo issue of data of the navigation batch; -1 none
    double svAccuracy = 0.0;  // signal-in-space accuracy (URA, SISA) [m]; negative = none
    double fitInterval = 0.0; // curve fit interval [h]; 0 when not given

    RecordSource source; // file and line the record came from
};
