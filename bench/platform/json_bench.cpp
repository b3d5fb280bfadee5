// Reading JSON objects of many members: the time per member must stay flat as the object grows
// (a preference file or a record edited by hand can hold any number of keys).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/json.h"
#include "engine/platform/prefs_file.h"

namespace {

// {"k0":0,"k1":1,...}: one object of `keys` integer members.
std::string FlatObject(std::int64_t keys) {
    std::string text = "{";
    for (std::int64_t i = 0; i < keys; ++i) {
        if (i) text += ',';
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

void BM_JsonParseFlatObject(benchmark::State& state) {
    const std::string text = FlatObject(state.range(0));
    for (auto _ : state) {
        engine::JsonValue value = engine::Json::Parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseFlatObject)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

// A preference file with that many integer keys, read and written back.
void BM_PrefsFileParseAndWrite(benchmark::State& state) {
    const std::string text = "{\"ints\":" + FlatObject(state.range(0)) + "}";
    for (auto _ : state) {
        engine::PrefsContent content = engine::PrefsFile::Parse(text);
        std::string written = engine::PrefsFile::Write(content);
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsFileParseAndWrite)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

// Members the store does not own (written by another build) are kept in their order: the same
// cost per member.
void BM_PrefsFileOtherMembers(benchmark::State& state) {
    std::string text = FlatObject(state.range(0));
    for (auto _ : state) {
        engine::PrefsContent content = engine::PrefsFile::Parse(text);
        std::string written = engine::PrefsFile::Write(content);
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsFileOtherMembers)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
