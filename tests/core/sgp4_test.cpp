// SGP4/SDP4 against the published verification set of Vallado et al. (AIAA 2006-6753):
// sgp4_SGP4-VER.TLE holds the element sets with the minutes to propagate over, and
// sgp4_tcppver.out what the report's reference program printed (TEME km and km/s).
#include "core/formats/elementsetreader.h"
#include "core/orbits/elementsetorbit.h"
#include "core/orbits/sgp4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPositionTolerance = 1.0e-6; // 1 mm [km]
constexpr double kVelocityTolerance = 1.0e-6; // 1 mm/s [km/s]

struct VerificationCase {
    ElementSet set;
    double start = 0, stop = 0, step = 0; // [min]
};

std::string Fixture(const char *name) {
    return std::string(TRIVORA_FIXTURES) + "/gnss/" + name;
}

// The made-up error cases of the verification file carry checksums that do not fit their
// edited digits; the strict reader wants a right one, so it is put in here.
std::string WithChecksum(std::string line) {
    int sum = 0;
    for (std::size_t i = 0; i < 68; ++i)
        sum += std::isdigit(static_cast<unsigned char>(line[i])) ? line[i] - '0' : line[i] == '-';
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

std::vector<VerificationCase> ReadCases() {
    std::ifstream in(Fixture("sgp4_SGP4-VER.TLE"));
    std::vector<VerificationCase> cases;
    std::string line1, line;
    while (std::getline(in, line)) {
        if (line.starts_with("1 ")) {
            line1 = line.substr(0, 69);
            continue;
        }
        if (!line.starts_with("2 "))
            continue;
        std::istringstream text(WithChecksum(line1) + "\n" + WithChecksum(line.substr(0, 69)) +
                                "\n");
        ElementSetReadResult read = elementset::ReadTle(text);
        EXPECT_FALSE(read.refusal) << line1 << ": " << (read.refusal ? read.refusal->reason : "");
        if (read.sets.size() != 1)
            continue;
        VerificationCase c{read.sets.front()};
        std::istringstream span(line.substr(69));
        span >> c.start >> c.stop >> c.step;
        cases.push_back(c);
    }
    return cases;
}

struct ReferenceLine {
    double t;
    double r[3], v[3];
};

// The times the reference program steps through: the epoch, then start to stop by step,
// the last step cut to stop.
std::vector<double> RequestedTimes(const VerificationCase &c) {
    std::vector<double> times{0.0};
    double t = c.start;
    if (std::fabs(t) > 1.0e-8)
        t -= c.step;
    while (t < c.stop) {
        t = std::min(t + c.step, c.stop);
        times.push_back(t);
    }
    return times;
}

} // namespace

// Every position within 1 mm and every velocity within 1 mm/s of the reference; where the
// reference stops printing, the propagator refuses at that same time, with the code the
// verification file's comments name.
TEST(Sgp4Verification, MatchesPublishedOutput) {
    const std::vector<VerificationCase> cases = ReadCases();
    ASSERT_EQ(cases.size(), 33u);
    // The reference output, read block by block in file order (20413 is run twice).
    std::ifstream in(Fixture("sgp4_tcppver.out"));
    std::vector<std::pair<std::uint32_t, std::vector<ReferenceLine>>> blocks;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("xx") != std::string::npos) {
            blocks.emplace_back(static_cast<std::uint32_t>(std::stoul(line)),
                                std::vector<ReferenceLine>{});
            continue;
        }
        std::istringstream fields(line);
        ReferenceLine r{};
        if (!blocks.empty() &&
            fields >> r.t >> r.r[0] >> r.r[1] >> r.r[2] >> r.v[0] >> r.v[1] >> r.v[2])
            blocks.back().second.push_back(r);
    }
    ASSERT_EQ(blocks.size(), cases.size());

    // Where the reference refuses: the first time it prints no state for, and the code.
    // 33334's run prints one stale line (the state of the case before) at the epoch.
    const std::map<std::uint32_t, std::pair<double, sgp4::Error>> refusals = {
        {28872, {55.0, sgp4::Error::Decayed}},
        {29141, {440.0, sgp4::Error::Decayed}},
        {33333, {25.0, sgp4::Error::SemiLatusRectum}},
        {33334, {0.0, sgp4::Error::PerturbedEcc}},
        {22312, {494.2028672, sgp4::Error::MeanElements}},
        {28350, {1560.0, sgp4::Error::MeanElements}},
        {20413, {1844345.0, sgp4::Error::Decayed}}};

    double worstR = 0.0, worstV = 0.0;
    std::size_t compared = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const VerificationCase &c = cases[k];
        const auto &[catalog, reference] = blocks[k];
        ASSERT_EQ(catalog, c.set.catalogNumber);
        SCOPED_TRACE("catalogue number " + std::to_string(catalog));
        sgp4::Propagator propagator(c.set.ToSgp4());
        const auto refusal = refusals.find(catalog);
        const bool refusedAtEpoch = refusal != refusals.end() && refusal->second.first == 0.0;
        std::size_t next = 0;
        for (const double t : RequestedTimes(c)) {
            const sgp4::State s = propagator.Propagate(t);
            const bool printed = !refusedAtEpoch && next < reference.size() &&
                                 std::fabs(reference[next].t - t) < 1e-6;
            if (!printed) {
                if (refusal == refusals.end()) {
                    ADD_FAILURE() << "the reference has no line at " << t << " min";
                    break;
                }
                EXPECT_NEAR(t, refusal->second.first, 1e-6);
                EXPECT_EQ(s.error, refusal->second.second);
                break;
            }
            ASSERT_EQ(s.error, sgp4::Error::None) << "at " << t << " min";
            const ReferenceLine &ref = reference[next++];
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(s.r[i], ref.r[i], kPositionTolerance) << "r at " << t << " min";
                EXPECT_NEAR(s.v[i], ref.v[i], kVelocityTolerance) << "v at " << t << " min";
                worstR = std::max(worstR, std::fabs(s.r[i] - ref.r[i]));
                worstV = std::max(worstV, std::fabs(s.v[i] - ref.v[i]));
            }
            ++compared;
        }
        if (!refusedAtEpoch) {
            EXPECT_EQ(next, reference.size()) << "lines the propagator did not reach";
        }
    }
    // Every state line of the reference but 33334's stale one.
    EXPECT_EQ(compared, 666u);
    // Last measured: 0.115 mm and 0.0005 mm/s.
    RecordProperty("worst_position_mm", std::to_string(worstR * 1e6));
    RecordProperty("worst_velocity_mm_per_s", std::to_string(worstV * 1e6));
}
