// Without libFuzzer (gcc builds) a fuzz target runs through this driver: the files named on the
// command line, then a bounded, seeded stream of random inputs of varying length, so that the
// sanitizer build exercises every target in CI.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    long runs = 1000;
    std::uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::strtol(argv[i] + 7, nullptr, 10);
        } else if (std::strncmp(argv[i], "--seed=", 7) == 0) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i] + 7, nullptr, 10));
        } else {
            std::ifstream in(argv[i], std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
        }
    }
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> buf;
    for (long r = 0; r < runs; ++r) {
        std::size_t len = gen() % (r % 10 == 0 ? 4096 : 64);
        buf.resize(len);
        for (auto& b : buf) b = static_cast<std::uint8_t>(gen());
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    std::printf("replayed %ld random inputs\n", runs);
    return 0;
}
