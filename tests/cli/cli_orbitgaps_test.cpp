// Records that give no position at some steps (too far from them, or an orbit the model
// cannot propagate): those steps go without the satellite, the run says so once, and no
// output carries a value that is not a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "tests/cli/clitesting.h"

using namespace clitest;

namespace {

std::string Gnss(const std::string &name) {
    return std::string(TRIVORA_FIXTURES) + "/gnss/" + name;
}

// The fields of a CSV or summary text that read as NaN or infinity ("nan", "-inf", ...).
std::vector<std::string> NotANumber(const std::string &text) {
    std::vector<std::string> found;
    std::string field;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        if (c == ',' || c == '\n' || c == ' ' || c == '\t' || c == '(' || c == ')') {
            std::string low = field;
            std::transform(low.begin(), low.end(), low.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (!low.empty() && (low[0] == '-' || low[0] == '+'))
                low.erase(0, 1);
            if (low.starts_with("nan") || low == "inf" || low == "infinity")
                found.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return found;
}

std::size_t Rows(const std::string &csv) {
    return static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n'));
}

std::size_t Count(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct GapCase {
    const char *name;
    std::vector<std::string> files; // fixtures, or texts written into the run's folder
    std::vector<std::string> window;
    int status;
    // What standard error holds, each once; and the share of the steps' rows the tracks keep
    // (of satellites x steps): at least and at most.
    std::vector<std::string> said;
    std::size_t satellites;
    double minShare, maxShare;
};

} // namespace

TEST(CliOrbitGaps, StepsWithoutAPositionGoWithoutTheSatelliteAndNoOutputIsNotANumber) {
    const GapCase cases[] = {
        // GLONASS states of 2012-10-31 integrated for weeks: beyond a month no position
        {"glonass a month on",
         {Gnss("rinex/brdc3050.12g")},
         {"--start", "2012-11-25 00:00", "--days", "14", "--step", "1800"},
         0,
         {"take no part", "R01 (38.0 days)"},
         24,
         0.35,
         0.55},
    };
    for (const GapCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> args = {"--lat", "0", "--lon", "0"};
        for (const std::string &f : c.files)
            args.insert(args.end(), {"--almanac", f});
        args.insert(args.end(), c.window.begin(), c.window.end());
        args.insert(args.end(), {"--epochs", dir / "e.csv", "--tracks", dir / "t.csv",
                                 "--positions", dir / "p.csv", "--windows", dir / "w.csv"});
        const Outcome run = Cli(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string &s : c.said)
            EXPECT_EQ(Count(run.err, s), 1u) << s << "\n" << run.err;
        EXPECT_EQ(Count(run.err, "error:"), c.status == 0 ? 0u : 1u) << run.err;
        for (const char *file : {"e.csv", "t.csv", "p.csv", "w.csv"})
            EXPECT_EQ(NotANumber(Slurp(dir / file)), std::vector<std::string>{}) << file;
        const Outcome summary = Cli(std::vector<std::string>(args.begin(), args.end() - 8));
        EXPECT_EQ(NotANumber(summary.out), std::vector<std::string>{});
        if (c.status != 0)
            continue;
        const std::string tracks = Slurp(dir / "t.csv");
        const std::string positions = Slurp(dir / "p.csv");
        const std::size_t steps = Rows(Slurp(dir / "e.csv")) - 1;
        const double share = double(Rows(tracks) - 1) / double(steps * c.satellites);
        EXPECT_GE(share, c.minShare);
        EXPECT_LE(share, c.maxShare);
        EXPECT_EQ(Rows(positions), Rows(tracks)); // a position where there is a track point
    }
}
