#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/geometry/dopvalues.h"

// One chart file asked for with --chart KIND=FILE.
struct ChartRequest {
    std::string m_strKind; // "track", "sky", "count" or "dop"
    std::string m_strPath; // ending in .png, .svg or .pdf (any case)
};

// The command line of trivora-plan-cli as given, checked for form only: the
// values of the plan (site, cut-off, window) are checked later, by the same
// rules as the settings dialog.
struct CliOptions {
    std::vector<std::string> m_almanacs;       // --almanac FILE, in the order given
    std::optional<std::string> m_strLatitude;  // --lat
    std::optional<std::string> m_strLongitude; // --lon
    std::optional<std::string> m_strHeight;    // --height [m] (default 0)
    std::optional<std::string> m_strElevMask;  // --mask [whole degrees] (default 10)
    std::optional<std::string> m_strStart;     // --start "YYYY-MM-DD HH:MM[:SS]"
    std::optional<std::string> m_strEnd;       // --end
    std::optional<int> m_nDays;                // --days N: the window lasts N days, 1..14
    std::optional<int> m_nStep;                // --step [s], 30..3600 (default 600)
    std::optional<std::string> m_strHorizon;   // --horizon FILE: the obstruction mask
    std::optional<int> m_nMinSats;             // --min-sats N, 0..255
    std::optional<DopKind> m_dopKind;          // --max-dop KIND=X
    std::optional<double> m_maxDop;            //   its X, above 0
    std::optional<int> m_nMinLength;           // --min-length [min], 0..20160
    std::optional<std::string> m_strWindows;   // --windows FILE ("-": standard output)
    std::optional<std::string> m_strPlan;      // --plan FILE: the plan file to start from
    std::optional<std::string> m_strSavePlan;  // --save-plan FILE: write the plan used
    std::optional<std::string> m_strSites;     // --sites FILE: forecast every site listed
    std::optional<int> m_nThreads;             // --threads N for --sites (default: every core)
    bool m_bLocal = false;                     // --local: both ends are local time
    std::optional<std::string> m_strSystems;   // --systems LETTERS (G R E C J I), checked
    bool m_bHealthyOnly = false;               // --healthy-only
    std::optional<bool> m_bClockPerSystem;     // --clock single|per-system
    std::optional<std::string> m_strPositions; // --positions FILE ("-": standard output)
    std::optional<std::string> m_strEpochs;    // --epochs FILE ("-": standard output)
    std::optional<std::string> m_strTracks;    // --tracks FILE ("-": standard output)
    std::optional<std::string> m_strSave;      // --save FILE
    std::vector<ChartRequest> m_charts;        // --chart KIND=FILE
    // --at TIME: a time of the window, read in its clock (local with --local or a local
    // plan): the sky chart shows the sky then, and the satellites in view then are listed
    std::optional<std::string> m_strAt;
    std::optional<std::string> m_strView; // --view FILE: those satellites as CSV ("-": stdout)
    int m_nWidth = 1200;                  // --size WxH [pixels], 1..8192
    int m_nHeight = 800;
    bool m_bHelp = false; // --help or -h

    // True when any output besides the summary was asked for.
    bool HasOutputs() const {
        return m_strEpochs || m_strTracks || m_strSave || m_strWindows || m_strSavePlan ||
               m_strPositions || !m_charts.empty() || m_strView;
    }
    // True when a good-window threshold or the windows file was asked for.
    bool AsksForWindows() const { return m_nMinSats || m_maxDop || m_nMinLength || m_strWindows; }
};

// The parsed options, or the reason they were refused (naming the argument).
struct CliParse {
    std::optional<CliOptions> m_options;
    std::string m_strError;
};

// Reads the arguments (without the program name). Options take their value
// as the next argument or after "=" (--mask=15). Never throws.
CliParse ParseCliArguments(const std::vector<std::string> &args);

// The --help text.
std::string CliUsage();
