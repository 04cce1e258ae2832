// The plan file's JSON reader on one object of many members, as a damaged or hostile plan
// file may hold: the duplicate-member check must not grow with the square of the count.

#include <benchmark/benchmark.h>

#include <string>

#include "plan/jsontext.h"

namespace {

// {"m0": 0, "m1": 0, ...}: n members, one a line, no two alike.
std::string ObjectOfMembers(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i)
        text += (i ? ",\n\"m" : "\n\"m") + std::to_string(i) + "\": 0";
    return text + "\n}";
}

void BM_ReadJsonObjectMembers(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = ObjectOfMembers(n);
    for (auto _ : state) {
        const JsonRead r = ReadJson(text);
        if (!r.Ok() || r.m_value->m_members.size() != static_cast<std::size_t>(n))
            state.SkipWithError("the object did not read whole");
        benchmark::DoNotOptimize(r.m_value);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadJsonObjectMembers)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
