// A forecast from whatever is read: any input through the document's one import, then a
// run over a day that starts an hour before the first record the store lists (so that
// fuzzed orbits are propagated, not refused as far from the window), positions kept, from
// a site and step the input's last bytes choose. Every table the command line writes from
// the run (epochs, tracks, positions, good windows) and every track point and position of a
// step a satellite takes part in must be a number: a NaN or an infinity anywhere is a
// finding.
#include "cli/csvtables.h"
#include "core/constants.h"
#include "core/time/leapseconds.h"
#include "plan/ruzidedoc.h"
#include "plan/satellitechoice.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

bool Finite(const SpaceVector &p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Whether a table holds a field that reads as NaN or infinity.
bool HoldsNotANumber(std::string_view csv) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= csv.size(); ++i) {
        if (i < csv.size() && csv[i] != ',' && csv[i] != '\n')
            continue;
        std::string_view field = csv.substr(start, i - start);
        start = i + 1;
        if (!field.empty() && (field[0] == '-' || field[0] == '+'))
            field.remove_prefix(1);
        if (field.starts_with("nan") || field.starts_with("inf") || field.starts_with("NaN") ||
            field.starts_with("Inf") || field.starts_with("-nan"))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace std::chrono;
    static CRuZideDoc doc;
    doc.DeleteContents();
    doc.SetKeepPositions(true);

    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    doc.ImportStream(in, "fuzz");

    const std::vector<RecordEntry> records = doc.RecordList();
    if (records.empty())
        return 0;
    // a reference time a day's steps from it can be worked in
    const std::int64_t reference = records.front().m_nReference;
    if (reference < 0 || reference > (std::int64_t{1} << 31) - 4 * 86400)
        return 0;
    const sys_seconds start = leapseconds::UtcFromGpsSeconds(reference - 3600);
    // the site and step from the last bytes: latitude -90..90, longitude, height, step
    const std::uint8_t b0 = size > 0 ? data[size - 1] : 0, b1 = size > 1 ? data[size - 2] : 0;
    const GeodeticPoint site{(b0 / 255.0 - 0.5) * constants::kPi,
                             (b1 / 255.0 - 0.5) * 2.0 * constants::kPi, (b0 % 16) * 1000.0};
    Plan plan{site, b1 % 30, start, start + hours{24}};
    plan.m_nStep = 300 + 300 * (b0 % 12);
    plan.m_thresholds = WindowThresholds{};
    plan.m_choice.m_bHealthyOnly = (b1 & 1) != 0;
    doc.SetPlan(plan);
    doc.ComputePlan();

    for (std::size_t i = 0; i < doc.Result().m_tracks.size(); ++i) {
        const std::vector<SkyPoint> &track = doc.Result().m_tracks[i].m_track;
        for (std::size_t k = 0; k < track.size(); ++k) {
            const SkyPoint &p = track[k];
            if (!std::isfinite(p.m_azimuth) || !std::isfinite(p.m_elevation))
                std::abort();
            if (!p.m_bAbsent && i < doc.Result().m_positions.size() &&
                k < doc.Result().m_positions[i].size() && !Finite(doc.Result().m_positions[i][k]))
                std::abort();
        }
    }
    for (const EpochSummary &e : doc.Result().m_epochs)
        for (const double d : {e.m_gdop, e.m_pdop, e.m_hdop, e.m_vdop, e.m_tdop})
            if (std::isinf(d))
                std::abort();
    if (HoldsNotANumber(EpochsRows(doc)) || HoldsNotANumber(TracksRows(doc)) ||
        HoldsNotANumber(PositionsCsv(doc)) || HoldsNotANumber(WindowsCsv(doc)))
        std::abort();
    return 0;
}
