// Without libFuzzer (gcc builds) a fuzz target runs through this driver, so that the sanitizer
// build exercises every target in CI: first every file named on the command line (a folder names
// all the files in it: the target's committed corpus), then a bounded, seeded stream of inputs.
// With a corpus, most of those are corpus entries with a few mutations (byte flips, inserts,
// deletions, splices with another entry, interesting numbers), so that they reach past the
// first check of the parser; the others are random bytes.
//
//   fuzz_x [--runs=N] [--seed=S] [files or folders...]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

Input ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Input((std::istreambuf_iterator<char>(in)), {});
}

void Run(const Input& input) {
    // A copy of exactly the input's size, so that reads past its end are caught.
    Input exact(input);
    LLVMFuzzerTestOneInput(exact.data(), exact.size());
}

const char* const kTokens[] = {
    "1e999", "-1e400", "277e1555", "4294967296", "-2147483649", "18446744073709551616",
    "null",  "NaN",    "\"",       "\\u0000",    "[",           "{",
    "}",     "]",      ",",        ":",          "0",           "-0",
    "1.5",   "\xff",   "\n",       "\x00"};

Input Mutate(Input input, const std::vector<Input>& corpus, std::mt19937& gen) {
    const int steps = 1 + static_cast<int>(gen() % 4);
    for (int s = 0; s < steps; ++s) {
        const std::size_t at = input.empty() ? 0 : gen() % (input.size() + 1);
        switch (gen() % 6) {
            case 0:  // flip a byte
                if (!input.empty())
                    input[at % input.size()] ^= static_cast<std::uint8_t>(1u << (gen() % 8));
                break;
            case 1:  // insert random bytes
                for (unsigned n = 1 + gen() % 8; n > 0; --n)
                    input.insert(
                        input.begin() + static_cast<std::ptrdiff_t>(std::min(at, input.size())),
                        static_cast<std::uint8_t>(gen()));
                break;
            case 2:  // delete a run
                if (!input.empty()) {
                    const std::size_t from = at % input.size();
                    const std::size_t count =
                        std::min<std::size_t>(1 + gen() % 16, input.size() - from);
                    input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                                input.begin() + static_cast<std::ptrdiff_t>(from + count));
                }
                break;
            case 3: {  // splice in part of another entry
                const Input& other = corpus[gen() % corpus.size()];
                if (other.empty()) break;
                const std::size_t from = gen() % other.size();
                const std::size_t count =
                    std::min<std::size_t>(1 + gen() % 64, other.size() - from);
                input.insert(
                    input.begin() + static_cast<std::ptrdiff_t>(std::min(at, input.size())),
                    other.begin() + static_cast<std::ptrdiff_t>(from),
                    other.begin() + static_cast<std::ptrdiff_t>(from + count));
                break;
            }
            case 4: {  // a token that has broken parsers before
                const char* token = kTokens[gen() % std::size(kTokens)];
                const std::size_t length = *token ? std::strlen(token) : 1;
                input.insert(
                    input.begin() + static_cast<std::ptrdiff_t>(std::min(at, input.size())), token,
                    token + length);
                break;
            }
            default:  // repeat a run, for deep nesting and long values
                if (!input.empty()) {
                    const std::size_t from = at % input.size();
                    const std::size_t count =
                        std::min<std::size_t>(1 + gen() % 4, input.size() - from);
                    Input run(input.begin() + static_cast<std::ptrdiff_t>(from),
                              input.begin() + static_cast<std::ptrdiff_t>(from + count));
                    for (unsigned n = gen() % 300; n > 0; --n)
                        input.insert(input.begin() + static_cast<std::ptrdiff_t>(from), run.begin(),
                                     run.end());
                }
                break;
        }
    }
    if (input.size() > 65536) input.resize(65536);
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    std::uint32_t seed = 1;
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::strtol(argv[i] + 7, nullptr, 10);
        } else if (std::strncmp(argv[i], "--seed=", 7) == 0) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i] + 7, nullptr, 10));
        } else if (std::filesystem::is_directory(argv[i])) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // the same order on every machine
            for (const auto& file : files) corpus.push_back(ReadFile(file));
        } else {
            corpus.push_back(ReadFile(argv[i]));
        }
    }
    for (const Input& input : corpus) Run(input);

    std::mt19937 gen(seed);
    Input random;
    for (long r = 0; r < runs; ++r) {
        if (!corpus.empty() && r % 4 != 0) {
            Run(Mutate(corpus[gen() % corpus.size()], corpus, gen));
            continue;
        }
        random.resize(gen() % (r % 10 == 0 ? 4096 : 64));
        for (auto& b : random) b = static_cast<std::uint8_t>(gen());
        Run(random);
    }
    std::printf("replayed %zu corpus entries and %ld generated inputs\n", corpus.size(), runs);
    return 0;
}
