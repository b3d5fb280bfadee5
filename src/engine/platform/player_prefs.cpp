#include "engine/platform/player_prefs.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs_file.h"
#include "engine/platform/save_tally.h"
#include "engine/runtime/text_encoding.h"

namespace engine {
namespace {

using Value = PrefValue;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, Value> values;
    JsonValue otherMembers = JsonValue::object();  // written by other builds; kept as found
    bool dirty = false;
    std::string path;             // where the loaded store belongs
    unsigned generation = 0;      // data-folder generation it was loaded under
    bool savingDisabled = false;  // the file on disk could not be read, or not moved aside
    std::string disabledReason;
    bool failureReported = false;
};

PrefsState& State() {
    static PrefsState* state = new PrefsState();
    return *state;
}

// Converts to UTF-16 and back so that malformed bytes are replaced. Lookups clean the key just as
// Store does, so a malformed key still finds the entry it was stored under.
std::string Clean(std::string_view text) {
    std::string clean = ToUtf8(ToUtf16(text));
    return clean;
}

void LoadLocked(PrefsState& state) {
    state.values.clear();
    state.otherMembers = JsonValue::object();
    state.dirty = false;
    state.savingDisabled = false;
    state.disabledReason.clear();
    state.failureReported = false;
    state.generation = Device::DataDirectoryGeneration();
    state.path = Path::Combine(Device::DataDirectory(), PlayerPrefs::FileName);
    state.loaded = true;
    // A save cut short by a kill leaves its temporary behind; none is being written now.
    File::RemoveStaleTemporaries(state.path);

    std::string text;
    try {
        text = File::ReadAllText(state.path, PlayerPrefs::kMaxFileBytes);
    } catch (const FileNotFoundException&) {
        return;  // a first start
    } catch (const DirectoryNotFoundException&) {
        return;
    } catch (const Exception& error) {
        // Not damage: the file may be whole and only out of reach now (permissions, a failing
        // disk, a size or kind we do not read). Leave it where it is and never write over it.
        state.savingDisabled = true;
        state.disabledReason = "the preference file could not be read (" + error.Message() + ")";
        Log::Warning("PlayerPrefs: the preference file '" + state.path + "' cannot be read (" +
                     error.Message() +
                     "); it is left as it is, play starts from defaults and preferences are not "
                     "saved in this run.");
        return;
    }

    std::string reason;
    try {
        PrefsContent content = PrefsFile::Parse(text);
        state.values = std::move(content.values);
        state.otherMembers = std::move(content.otherMembers);
        return;
    } catch (const Exception& error) {
        reason = error.Message();
    }
    // Read whole and not a preference file: damaged. It is kept aside, never deleted.
    state.values.clear();
    try {
        std::string aside = File::MoveAside(state.path);
        Log::Warning("PlayerPrefs: the preference file '" + state.path + "' is damaged (" + reason +
                     "); it was moved to '" + aside + "' and play starts from defaults.");
    } catch (const Exception& error) {
        // Never write over a file that could be the player's only copy.
        state.savingDisabled = true;
        state.disabledReason =
            "the damaged preference file could not be moved aside (" + error.Message() + ")";
        Log::Warning("PlayerPrefs: the preference file '" + state.path + "' is damaged (" + reason +
                     ") and could not be moved aside (" + error.Message() +
                     "); play starts from defaults and preferences are not saved.");
    }
}

bool WriteLocked(PrefsState& state) {
    if (state.savingDisabled) {
        // Said once at loading; counted, so that a run that kept nothing does not pass for one
        // that did.
        SaveTally::Failed(state.disabledReason);
        state.dirty = false;
        return false;
    }
    try {
        File::WriteAllTextAtomic(state.path, PrefsFile::Write({state.values, state.otherMembers}),
                                 File::Flush::InBackground);
    } catch (const Exception& error) {
        SaveTally::Failed(error);
        // Once per run of failures: the frame loop retries every frame.
        if (!state.failureReported)
            Log::Warning("PlayerPrefs: could not save the preferences to '" + state.path +
                         "': " + error.Message());
        state.failureReported = true;
        return false;
    }
    SaveTally::Succeeded();
    state.dirty = false;
    state.failureReported = false;
    return true;
}

// Loads on first use, and again after the data folder changed (writing pending changes to the
// folder they were made in first).
PrefsState& Loaded(PrefsState& state) {
    if (state.loaded && state.generation != Device::DataDirectoryGeneration()) {
        // The path still names the file in the old folder at this point; LoadLocked is what moves
        // it to the new one, so this write has to come first.
        if (state.dirty) WriteLocked(state);
        state.loaded = false;
    }
    if (!state.loaded) LoadLocked(state);
    return state;
}

// The pointer leads into the map and is good only while the caller holds the mutex, which is why
// the getters copy the value out before returning. It is null for another kind as well as for an
// absent key: after SetInt("a", 1), GetFloat("a", 2.5f) gives 2.5.
template <class T>
const T* Find(PrefsState& state, std::string_view key) {
    auto found = Loaded(state).values.find(Clean(key));
    if (found == state.values.end()) return nullptr;
    return std::get_if<T>(&found->second);
}

void Store(std::string_view key, Value value) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    auto& values = Loaded(state).values;
    std::string clean = Clean(key);
    auto found = values.find(clean);
    // A change of kind always counts as a change, so integer 1 replaced by float 1.0 is stored.
    // Matching kinds also keep std::get below from throwing.
    if (found != values.end() && found->second.index() == value.index()) {
        // Unchanged values cost no write; NaN never equals itself, so compare bits for floats.
        bool same = std::holds_alternative<float>(value)
                        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bits on purpose.
                        ? std::memcmp(&std::get<float>(found->second), &std::get<float>(value),
                                      sizeof(float)) == 0
                        : found->second == value;
        // For floats, 0.0 and -0.0 differ in their bits and so count as a change.
        if (same) return;
    }
    values.insert_or_assign(std::move(clean), std::move(value));
    state.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    const int* value = Find<int>(state, key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    const float* value = Find<float>(state, key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string* value = Find<std::string>(state, key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store(key, Clean(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return Loaded(state).values.count(Clean(key)) > 0;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    if (Loaded(state).values.erase(Clean(key)) > 0) state.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    // Loaded must run before the clear, or the file's old values would be read back on the next
    // access. Members from other builds are left alone.
    if (!Loaded(state).values.empty()) state.dirty = true;
    state.values.clear();
}

// Unlike SaveIfChanged, this writes a loaded store even when nothing is pending.
bool PlayerPrefs::Save() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    // A store never loaded holds nothing that the file lacks.
    if (!state.loaded) return true;
    return WriteLocked(Loaded(state));
}

bool PlayerPrefs::SaveIfChanged() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    // Not loaded means nothing can have changed; do not touch the disk for it.
    if (!state.loaded) return true;
    // After a folder change, Loaded offers pending changes to the old file and reads the new one,
    // which leaves the dirty flag clear, so the next line writes nothing.
    if (state.generation != Device::DataDirectoryGeneration()) Loaded(state);
    return !state.dirty || WriteLocked(state);
}

void PlayerPrefs::Reload() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    // Has to run before the map is cleared, while the path still names the file these changes
    // belong to.
    if (state.loaded && state.dirty) WriteLocked(state);
    state.loaded = false;
    state.values.clear();
    state.dirty = false;
}

// Computed from the current folder without loading anything, so after a folder change it can
// differ from the path in the state until the next access.
std::string PlayerPrefs::FilePath() {
    return Path::Combine(Device::DataDirectory(), FileName);
}

// The fields not reset here, such as the other members and the generation, are replaced by
// LoadLocked before they are used again.
void PlayerPrefs::ResetForTests() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.values.clear();
    state.dirty = false;
    state.savingDisabled = false;
    state.failureReported = false;
    state.path.clear();
}

}  // namespace engine
