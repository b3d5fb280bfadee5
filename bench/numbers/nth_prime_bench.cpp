// NthPrime counts from the table entry below n with a segmented sieve, so any n costs about the
// same: at most one stretch of 200000 primes. Baseline: the same count by trial division of each
// odd number, as the plain algorithm does it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "extensions/numbers/math_util.h"

namespace M = Extensions::MathUtil;

namespace {

void BM_NthPrime(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(M::NthPrime(n));
}
BENCHMARK(BM_NthPrime)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond);

// The worst stretch of the table: the last entry's, where the numbers are largest.
BENCHMARK(BM_NthPrime)
    ->Name("BM_NthPrime/last_stretch")
    ->Arg(105'097'564)
    ->Unit(benchmark::kMillisecond);

int PlainNthPrime(int n) {
    if (n < 2) return 2;
    std::int64_t start = 3, count = 2;
    if (n > 200000) {
        auto k = static_cast<std::size_t>((n - 1) / 200000);
        start = M::primeListEvery200000[k];
        count = 200000 * static_cast<std::int64_t>(k) + 1;
    }
    if (count == n) return static_cast<int>(start);
    for (std::int64_t i = start + 2; i < 2147483644; i += 2) {
        if (M::IsPrime(static_cast<int>(i)) && ++count == n) return static_cast<int>(i);
    }
    return -1;
}

void BM_NthPrimeByTrialDivision(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PlainNthPrime(n));
}
BENCHMARK(BM_NthPrimeByTrialDivision)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
