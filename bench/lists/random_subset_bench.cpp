// RandomSubset costs what it draws: a few positions for a small subset, and for a subset close to
// the whole list a few excluded positions plus the copy of the result. Baselines: a plain copy
// of the list (the least any near-full subset must pay) and a sort of it (what it must not pay).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/runtime/system_random.h"
#include "extensions/collections/i_list_extensions.h"

namespace L = Extensions::IListExtensions;

namespace {

constexpr int kListSize = 1'000'000;

const std::vector<int>& List() {
    static const std::vector<int> list = [] {
        std::vector<int> l(kListSize);
        std::iota(l.begin(), l.end(), 0);
        return l;
    }();
    return list;
}

// Subsets below half the list: the kept positions are drawn.
void BM_RandomSubsetKept(benchmark::State& state) {
    L::SetSeed(1);
    auto size = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(L::RandomSubset(List(), size));
    state.counters["drawn"] = static_cast<double>(size);
}
BENCHMARK(BM_RandomSubsetKept)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Subsets of half the list or more: the excluded positions are drawn, the rest copied in order.
void BM_RandomSubsetExcluded(benchmark::State& state) {
    L::SetSeed(1);
    auto excluded = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(L::RandomSubset(List(), kListSize - excluded));
    state.counters["drawn"] = static_cast<double>(excluded);
}
BENCHMARK(BM_RandomSubsetExcluded)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CopyListBaseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::vector<int>(List()));
}
BENCHMARK(BM_CopyListBaseline)->Unit(benchmark::kMicrosecond);

void BM_SortListBaseline(benchmark::State& state) {
    engine::SystemRandom random(1);
    std::vector<int> shuffled = List();
    for (auto& v : shuffled) v = random.Next();
    for (auto _ : state) {
        std::vector<int> copy = shuffled;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SortListBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
