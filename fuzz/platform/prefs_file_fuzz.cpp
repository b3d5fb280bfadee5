// The preference store's loader on arbitrary file contents. The text form must either be
// refused with a JsonException or give values that write and read back the same; the store
// itself, loading the bytes from its folder, must end with the values or with the file moved
// aside, never a crash, and must keep saving.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/platform/files.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/prefs_file.h"
#include "engine/runtime/text_encoding.h"
#include "support/data_folder.h"

namespace {

using fuzz_support::Check;

bool Same(const engine::PrefValue& a, const engine::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return (std::isnan(*f) && std::isnan(g)) || std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz_support::DataFolder h;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    bool accepted = false;
    try {
        const engine::PrefsContent content = engine::PrefsFile::Parse(text);
        accepted = true;
        const std::string written = engine::PrefsFile::Write(content);
        const engine::PrefsContent again = engine::PrefsFile::Parse(written);
        Check(again.values.size() == content.values.size(), "same number of values");
        for (const auto& [key, value] : content.values) {
            auto found = again.values.find(key);
            Check(found != again.values.end() && Same(found->second, value), "value read back");
        }
        Check(again.otherMembers == content.otherMembers, "other members kept");
        Check(engine::PrefsFile::Write(again) == written, "writing is stable");
    } catch (const engine::JsonException&) {
    }

    // The store on the same bytes, as at a start of the game.
    h.folder.Clear();
    h.folder.Write(engine::PlayerPrefs::FileName, text);
    engine::PlayerPrefs::ResetForTests();
    (void)engine::PlayerPrefs::GetInt("currentLevel");
    // Malformed UTF-8 is cleaned on reading, so only valid text is sure to load as it stands.
    const bool moved = engine::File::Exists(engine::PlayerPrefs::FilePath() + ".damaged");
    if (accepted) Check(!moved || engine::ToUtf8(engine::ToUtf16(text)) != text, "good file kept");
    Check(moved != engine::File::Exists(engine::PlayerPrefs::FilePath()), "kept or moved aside");
    engine::PlayerPrefs::SetInt("fuzz", 1);
    Check(engine::PlayerPrefs::Save(), "saves after any file");
    h.quiet.Clear();
    return 0;
}
