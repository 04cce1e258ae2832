// Loading a large store: 363 000 records (32 satellites at 11 344 reference times 600 s
// apart), as a native file and as Yuma text, in ascending and in descending key order, read
// from memory through the one import call. Descending used to cost a shift of the store per
// record (quadratic); the batch is now sorted and merged, so both orders cost about the same.
// Then element sets, element sets identified through a catalogue-number map, and merged
// navigation files of 12 to 200 MB, made from the real files of the fixtures.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/orbits/almanac.h"
#include "plan/almanacfile.h"
#include "plan/ruzidedoc.h"

namespace {

constexpr int kRecords = 363000;
constexpr int kSatellites = 32;
constexpr int kFirstWeek = 2362;

// Record n in key order: reference time n / 32 steps of 600 s after week 2362, PRN
// n % 32 + 1; the orbit of PRN 1 of the bundled sample.
std::unique_ptr<CAlmanac> RecordAt(int n) {
    auto a = std::make_unique<CAlmanac>();
    const int step = n / kSatellites;
    a->m_prn = static_cast<std::uint8_t>(n % kSatellites + 1);
    a->m_week = kFirstWeek + step / 1008;
    a->m_toa = (step % 1008) * 600;
    a->m_sqrtA = 5153.677734f;
    a->m_ecc = 0.4820823669E-003f;
    a->m_deltaI = static_cast<float>(0.9596871430 / constants::kPi - 0.3);
    a->m_omegaDot = static_cast<float>(-0.8091765626E-008 / constants::kPi);
    a->m_omega0 = static_cast<float>(2.619863542 / constants::kPi);
    a->m_omega = static_cast<float>(0.105808722 / constants::kPi);
    a->m_m0 = static_cast<float>(1.634482370 / constants::kPi);
    return a;
}

int Nth(int k, bool descending) {
    return descending ? kRecords - 1 - k : k;
}

std::string NativeFile(bool descending) {
    CRuZideDoc::AlmanacList records;
    records.reserve(kRecords);
    for (int k = 0; k < kRecords; ++k)
        records.push_back(RecordAt(Nth(k, descending)));
    const std::vector<std::uint8_t> bytes = WriteAlmanacFile(records);
    return {bytes.begin(), bytes.end()};
}

std::string YumaText(bool descending) {
    std::string text;
    text.reserve(static_cast<std::size_t>(kRecords) * 620);
    char block[1024];
    for (int k = 0; k < kRecords; ++k) {
        const auto a = RecordAt(Nth(k, descending));
        const double pi = constants::kPi;
        std::snprintf(block, sizeof block,
                      "******** Week %d almanac for PRN-%02d ********\n"
                      "ID:                         %02d\n"
                      "Health:                     000\n"
                      "Eccentricity:               %.10E\n"
                      "Time of Applicability(s):  %d.0000\n"
                      "Orbital Inclination(rad):   %.10f\n"
                      "Rate of Right Ascen(r/s):  %.10E\n"
                      "SQRT(A)  (m 1/2):           %.6f\n"
                      "Right Ascen at Week(rad):  %.10E\n"
                      "Argument of Perigee(rad):   %.9f\n"
                      "Mean Anom(rad):             %.10E\n"
                      "Af0(s):                     0.0000000000E+000\n"
                      "Af1(s/s):                   0.0000000000E+000\n"
                      "week:                        %d\n\n",
                      a->m_week % 1024, a->m_prn, a->m_prn, double{a->m_ecc}, a->m_toa,
                      (a->m_deltaI + 0.3) * pi, a->m_omegaDot * pi, double{a->m_sqrtA},
                      a->m_omega0 * pi, a->m_omega * pi, a->m_m0 * pi, a->m_week);
        text += block;
    }
    return text;
}

void Load(benchmark::State &state, const std::string &bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CRuZideDoc>();
        using namespace std::chrono;
        const sys_seconds start = sys_days{year{2025} / April / 13};
        doc->SetPlan({GeodeticPoint{}, 10, start, start + hours{1}});
        std::istringstream in(bytes);
        state.ResumeTiming();
        const ImportResult r = doc->ImportStream(in, "bench");
        if (r.m_nAdded != static_cast<std::size_t>(kRecords))
            state.SkipWithError("not every record was taken");
        state.PauseTiming();
        doc.reset(); // freeing the store is no part of the load
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_LoadNative(benchmark::State &state) {
    static const std::string ascending = NativeFile(false), descending = NativeFile(true);
    Load(state, state.range(0) ? descending : ascending);
}
BENCHMARK(BM_LoadNative)->ArgName("descending")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadYuma(benchmark::State &state) {
    static const std::string ascending = YumaText(false), descending = YumaText(true);
    Load(state, state.range(0) ? descending : ascending);
}
BENCHMARK(BM_LoadYuma)->ArgName("descending")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Merging the broadcast ephemerides of a large navigation file, all different (32
// satellites every 15 min, toe n / 32 steps apart), into an empty store: each record is
// looked up among those held, which used to be a walk through all of them (quadratic).
void BM_MergeBroadcasts(benchmark::State &state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<BroadcastEphemeris> records(count);
    for (std::size_t n = 0; n < count; ++n) {
        records[n].sat = SatId{GnssSystem::Gps, static_cast<std::uint16_t>(n % kSatellites + 1)};
        records[n].toe = records[n].toc = 1.4e9 + 900.0 * static_cast<double>(n / kSatellites);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CRuZideDoc>();
        ImportBatch batch;
        batch.m_result.m_kind = AlmanacFileKind::Rinex;
        batch.m_broadcasts = records;
        state.ResumeTiming();
        const ImportResult r = doc->MergeImport(std::move(batch));
        if (r.m_nAdded != count)
            state.SkipWithError("not every record was taken");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(count);
}
BENCHMARK(BM_MergeBroadcasts)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

std::string Slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole import of an input from memory (read, merge, the forecast it runs): what a user
// waits for. Reports the records added and the input's size.
void LoadText(benchmark::State &state, const std::string &text, std::size_t expected) {
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CRuZideDoc>();
        using namespace std::chrono;
        const sys_seconds start = sys_days{year{2023} / March / 12};
        doc->SetPlan({GeodeticPoint{}, 10, start, start + hours{1}});
        std::istringstream in(text);
        state.ResumeTiming();
        const ImportResult r = doc->ImportStream(in, "bench");
        added = r.m_nAdded;
        if (r.Refused() || r.m_nAdded < expected)
            state.SkipWithError("not every record was taken");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(added);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// Sum of the digits of a TLE line's first 68 characters, a '-' counting 1, modulo 10.
char TleChecksum(const std::string &line) {
    int sum = 0;
    for (std::size_t i = 0; i < 68; ++i)
        sum += line[i] == '-' ? 1 : (line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : 0);
    return static_cast<char>('0' + sum % 10);
}

// n element sets in three-line form (two-line without names): the 142 GNSS sets of
// 2020-12-01 again and again, each copy's epochs 1/64 day earlier than the last one's (a
// history file of those satellites).
std::string ElementSets(std::size_t n, bool named = true) {
    std::vector<std::string> lines;
    {
        std::istringstream in(Slurp(TRIVORA_FIXTURES "/gnss/TLE_20201201_GNSS_cut.txt"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
    }
    std::string text;
    text.reserve(n * 170);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = 3 * (k % (lines.size() / 3));
        const std::size_t copy = k / (lines.size() / 3);
        std::string line1 = lines[at + 1];
        // epoch YYDDD.DDDDDDDD at columns 19 to 32, the year unchanged
        const double day = std::stod(line1.substr(20, 12)) - static_cast<double>(copy) / 64.0;
        char field[16];
        std::snprintf(field, sizeof field, "%012.8f", day);
        line1.replace(20, 12, field);
        line1[68] = TleChecksum(line1);
        text += (named ? lines[at] + "\n" : "") + line1 + "\n" + lines[at + 2] + "\n";
    }
    return text;
}

void BM_LoadElementSets(benchmark::State &state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string text = ElementSets(n);
    LoadText(state, text, n);
}
BENCHMARK(BM_LoadElementSets)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Element sets without names, which a catalogue-number map loaded first identifies: 50 000
// sets after a map of n entries, the 142 numbers of the sets among many others (ids given
// to other numbers over the years).
void BM_LoadElementSetsAfterMap(benchmark::State &state) {
    const auto entries = static_cast<std::size_t>(state.range(0));
    const std::string sets = ElementSets(50000, false);
    std::string map;
    {
        std::istringstream in(sets);
        std::string line1, line2;
        for (std::size_t k = 0; k < 142 && std::getline(in, line1) && std::getline(in, line2); ++k)
            map += "G" + std::to_string(k % 32 + 1) + " " + line1.substr(2, 5) + "U\n";
        for (std::size_t k = 142; k < entries; ++k)
            map += "G" + std::to_string(k % 32 + 1) + " " + std::to_string(60000 + k) + "U\n";
    }
    std::size_t identified = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CRuZideDoc>();
        using namespace std::chrono;
        const sys_seconds start = sys_days{year{2020} / December / 1};
        doc->SetPlan({GeodeticPoint{}, 10, start, start + hours{1}});
        std::istringstream mapIn(map);
        if (doc->ImportStream(mapIn, "map").m_nAdded != entries)
            state.SkipWithError("the map was not taken");
        std::istringstream in(sets);
        state.ResumeTiming();
        const ImportResult r = doc->ImportStream(in, "bench");
        identified = r.m_nAdded - r.m_nUnidentified;
        if (r.m_nAdded != 50000 || r.m_nUnidentified != 0)
            state.SkipWithError("not every set was taken and identified");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["identified"] = static_cast<double>(identified);
}
BENCHMARK(BM_LoadElementSetsAfterMap)
    ->ArgName("map")
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A merged navigation file of about megabytes MB: the header and records of the 2023 mixed
// file (every system, 408 ephemerides and 69 ionosphere records), the records again and
// again, each copy's epochs moved by a whole number of weeks (-k/2 to k/2), so that every
// ephemeris differs from the others and keeps its orbit.
std::string NavigationFile(std::size_t megabytes) {
    const std::string source =
        Slurp(TRIVORA_FIXTURES "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    const std::size_t bodyAt = source.find("END OF HEADER");
    const std::size_t recordsAt = source.find('\n', bodyAt) + 1;
    const std::string header = source.substr(0, recordsAt);
    std::vector<std::string> lines;
    {
        std::istringstream in(source.substr(recordsAt));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    const std::size_t copies = megabytes * 1000000 / (source.size() - recordsAt) + 1;
    std::string text = header;
    text.reserve(header.size() + copies * (source.size() - recordsAt));
    using namespace std::chrono;
    for (std::size_t c = 0; c < copies; ++c) {
        const days shift{7 * (static_cast<long>(c) - static_cast<long>(copies / 2))};
        bool epochNext = false;
        for (std::string line : lines) {
            if (epochNext && line.size() > 23) {
                // "G01 2023 03 12 04 15 00": the date at columns 5 to 14
                const year_month_day date{
                    sys_days{year{std::stoi(line.substr(4, 4))} /
                             month{static_cast<unsigned>(std::stoi(line.substr(9, 2)))} /
                             day{static_cast<unsigned>(std::stoi(line.substr(12, 2)))}} +
                    shift};
                char field[16];
                std::snprintf(field, sizeof field, "%04d %02u %02u", int(date.year()),
                              unsigned(date.month()), unsigned(date.day()));
                line.replace(4, 10, field);
            }
            epochNext = line.starts_with("> EPH");
            text += line;
            text += '\n';
        }
    }
    return text;
}

void BM_LoadRinex(benchmark::State &state) {
    const std::string text = NavigationFile(static_cast<std::size_t>(state.range(0)));
    LoadText(state, text, 1);
}
BENCHMARK(BM_LoadRinex)
    ->ArgName("MB")
    ->Arg(12)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
