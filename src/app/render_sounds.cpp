// rowfall_sounds FOLDER: writes each of the game's sounds to FOLDER/<name>.wav (16-bit mono) and
// prints one line per sound: its length, peak and RMS level in dBFS.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assembly/game_sounds.h"
#include "engine/audio/synth.h"

namespace {

double Db(float level) {
    return level > 0 ? 20 * std::log10(level) : -120;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rowfall_sounds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "rowfall_sounds: cannot make %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    for (const auto& clip : assembly::GameSoundBank::Get().All()) {
        std::string file = clip->name();
        for (char& c : file) c = c == ' ' ? '_' : static_cast<char>(std::tolower(c));
        const auto path = folder / (file + ".wav");
        const auto wav = clip->EncodeWav();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()),
                  static_cast<std::streamsize>(wav.size()));
        if (!out) {
            std::fprintf(stderr, "rowfall_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-12s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %s\n", clip->name().c_str(),
                    clip->length(), Db(engine::synth::Peak(clip->data())),
                    Db(engine::synth::Rms(clip->data())), path.c_str());
    }
    return 0;
}
