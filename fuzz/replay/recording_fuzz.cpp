// The replay reader on arbitrary bytes: a whole recording file, the same file signed again (so
// that a mutation reaches past the digest to the fields and the track), and the bytes as an
// input track. Reading never crashes and never throws anything but its own errors; a track read
// in full gives frames in increasing order.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/recording.h"
#include "engine/input/input_track.h"
#include "support/memory_folder.h"

namespace {

void Read(std::string_view bytes) {
    try {
        const rowfall::Recording r = rowfall::ReadRecording(bytes);
        fuzz_support::Check(r.frames >= 0, "a frame count of at least 0");
        fuzz_support::Check(r.step > 0, "a positive step");
    } catch (const rowfall::RecordingError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Read(bytes);

    // Signed again: the header's fields and the compressed track are read as if written so.
    const std::size_t eol = bytes.find('\n');
    if (eol != std::string_view::npos) {
        nlohmann::json header = nlohmann::json::parse(bytes.substr(0, eol), nullptr, false);
        if (header.is_object()) {
            header.erase("digest");
            const std::string body(bytes.substr(eol + 1));
            header["digest"] = rowfall::Sha256Hex(header.dump() + "\n" + body);
            Read(header.dump() + "\n" + body);
        }
    }

    try {
        engine::TrackReader reader(bytes, 1.0 / 60.0);
        fuzz_support::Check(reader.Step(reader.stepsListed() + 1) == 1.0 / 60.0,
                            "the nominal step after the listed ones");
        engine::TrackFrame f;
        std::int64_t last = 0;
        while (reader.Next(f)) {
            fuzz_support::Check(f.frame > last, "frames in increasing order");
            last = f.frame;
        }
    } catch (const engine::TrackError&) {
    }
    return 0;
}
