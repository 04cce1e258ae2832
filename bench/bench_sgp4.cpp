// SGP4/SDP4 with the frame change: one Earth-fixed position of an element-set satellite
// per call, as the prediction loop asks for it, over the 142 GNSS sets of 2020-12-01 (GPS
// and GLONASS near-Earth-period MEO, Galileo and BeiDou MEO, geostationary and inclined
// geosynchronous satellites with the one-day resonance).
#include "core/formats/elementsetreader.h"
#include "core/orbits/elementsetorbit.h"
#include "core/time/leapseconds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<ElementSet> Sets() {
    std::ifstream in(std::string(TRIVORA_FIXTURES) + "/gnss/TLE_20201201_GNSS_cut.txt");
    return elementset::ReadTle(in).sets;
}

// A two-day forecast of every set from 2020-12-01 00:00 UTC in steps of 600 s: the
// instruction count per satellite and step is this run's count / (142 x 289).
void BM_ElementSetForecast(benchmark::State &state) {
    const std::vector<ElementSet> sets = Sets();
    using namespace std::chrono;
    const auto start =
        static_cast<double>(leapseconds::GpsSecondsFromUtc(sys_days{year{2020} / December / 1}));
    for (auto _ : state) {
        std::vector<std::unique_ptr<ElementSetOrbit>> orbits;
        for (const ElementSet &set : sets)
            orbits.push_back(std::make_unique<ElementSetOrbit>(set));
        double sum = 0.0;
        for (int step = 0; step <= 288; ++step)
            for (auto &orbit : orbits)
                sum += orbit->PositionAt(start + 600.0 * step).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sets.size()) * 289);
}
BENCHMARK(BM_ElementSetForecast)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
