// Broadcast orbit models over a two-day run in 600 s steps, as the prediction loop asks.
// Instruction counts per satellite and step:
//   valgrind --tool=callgrind --toggle-collect='*Run<*'
//   bench_orbits --benchmark_filter=Run --benchmark_min_time=0.01
// then divide each function's inclusive count by its calls x satellites x 289 steps.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/orbits/broadcastorbit.h"
#include "core/orbits/glonassorbit.h"

constexpr int kSteps = 289; // a two-day window in 600 s steps
constexpr double kStepSeconds = 600.0;
constexpr int kSatellites = 32;

// Every satellite's position at every step; returns a sum so nothing is left out.
template <class Orbit, class Record>
[[gnu::noinline]] double Run(const std::vector<Record> &records, double start) {
    std::vector<Orbit> orbits(records.begin(), records.end());
    double sum = 0.0;
    for (int k = 0; k < kSteps; ++k)
        for (Orbit &orbit : orbits)
            sum += orbit.PositionAt(start + k * kStepSeconds).x;
    return sum;
}

namespace {

// G05 of 2023-03-12 04:00 (BRD400DLR_S_20230710000_01D_MN_cut.rnx), spread over the
// constellation by its mean anomaly and node.
std::vector<BroadcastEphemeris> GpsRecords() {
    BroadcastEphemeris eph;
    eph.sat = {GnssSystem::Gps, 5};
    eph.toe = eph.toc = 2253 * 604800.0 + 14400.0;
    eph.toeOfWeek = 14400.0;
    eph.week = 2253;
    eph.sqrtA = 5153.7, eph.e = 5.9e-3, eph.i0 = 0.96, eph.omega = 1.1;
    eph.deltaN = 4.4e-9, eph.IDOT = 1.0e-10, eph.OmegaDot = -8.0e-9;
    eph.Cuc = 3.2e-6, eph.Cus = 7.9e-6, eph.Crc = 240.0, eph.Crs = 60.0;
    eph.Cic = 5.0e-8, eph.Cis = -3.0e-8;
    std::vector<BroadcastEphemeris> records;
    for (int k = 0; k < kSatellites; ++k) {
        eph.sat.number = static_cast<std::uint16_t>(k + 1);
        eph.M0 = -3.0 + 0.19 * k;
        eph.Omega0 = -3.0 + 1.05 * (k % 6);
        records.push_back(eph);
    }
    return records;
}

// A GLONASS state of 2023-03-12 04:15 UTC, 24 times.
std::vector<GlonassEphemeris> GlonassRecords() {
    GlonassEphemeris eph;
    eph.sat = {GnssSystem::Glonass, 2};
    eph.tb = 2253 * 604800.0 + 4 * 3600 + 15 * 60 + 18;
    eph.x = 10253681.2, eph.y = -3867912.6, eph.z = 22571350.1;
    eph.vx = 1558.84, eph.vy = 2734.72, eph.vz = -240.50;
    eph.ay = 1.86e-6, eph.az = -9.3e-7;
    return std::vector<GlonassEphemeris>(24, eph);
}

// Two-day runs from a day before the records' reference time to a day after it (GLONASS:
// integrated back from tb once, then forwards along the steps).
template <class Orbit, class Record>
void Runs(benchmark::State &state, const std::vector<Record> &records, double referenceTime) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Run<Orbit>(records, referenceTime - 86400.0));
    state.counters["positions"] = static_cast<double>(records.size() * kSteps);
}

void BM_KeplerRun(benchmark::State &state) {
    const std::vector<BroadcastEphemeris> records = GpsRecords();
    Runs<BroadcastOrbit>(state, records, records[0].toe);
}
BENCHMARK(BM_KeplerRun)->Unit(benchmark::kMicrosecond);

void BM_GlonassRun(benchmark::State &state) {
    const std::vector<GlonassEphemeris> records = GlonassRecords();
    Runs<GlonassOrbit>(state, records, records[0].tb);
}
BENCHMARK(BM_GlonassRun)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
