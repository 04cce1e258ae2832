// Loading a large store: 363 000 records (32 satellites at 11 344 reference times 600 s
// apart), as a native file and as Yuma text, in ascending and in descending key order, read
// from memory through the one import call. Descending used to cost a shift of the store per
// record (quadratic); the batch is now sorted and merged, so both orders cost about the same.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/almanac.h"
#include "core/constants.h"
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

} // namespace

BENCHMARK_MAIN();
