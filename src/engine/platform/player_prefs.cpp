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
#include "engine/runtime/text_encoding.h"

namespace engine {
namespace {

// File form: {"ints":{...},"floats":{...},"strings":{...}}, keys sorted. Kinds are kept apart so
// that a float never reads back as an integer; non-finite floats are written as "NaN",
// "Infinity" and "-Infinity" since JSON has no numbers for them.
using Value = std::variant<int, float, std::string>;

constexpr int kMaxDamagedCopies = 1000;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, Value> values;
    bool dirty = false;
    std::string path;             // where the loaded store belongs
    unsigned generation = 0;      // data-folder generation it was loaded under
    bool savingDisabled = false;  // the file on disk could not be read nor moved aside
    bool failureReported = false;
};

PrefsState& State() {
    static PrefsState* state = new PrefsState();
    return *state;
}

std::string Clean(std::string_view text) {
    std::string clean = ToUtf8(ToUtf16(text));
    return clean;
}

class DamagedFile : public std::exception {
  public:
    explicit DamagedFile(std::string reason) : reason_(std::move(reason)) {}
    const char* what() const noexcept override { return reason_.c_str(); }

  private:
    std::string reason_;
};

float ReadFloat(const std::string& key, const JsonValue& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        throw DamagedFile("the float '" + key + "' is the text \"" + text + "\"");
    }
    if (!value.is_number()) throw DamagedFile("the float '" + key + "' is not a number");
    double v = value.get<double>();
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        throw DamagedFile("the float '" + key + "' is out of range");
    return static_cast<float>(v);
}

std::map<std::string, Value> ParseStore(const std::string& text) {
    JsonValue root;
    try {
        root = Json::Parse(text);
    } catch (const JsonException& error) {
        throw DamagedFile(error.Message());
    }
    if (!root.is_object()) throw DamagedFile("the file does not hold a JSON object");
    std::map<std::string, Value> values;
    auto section = [&](const char* name, auto&& read) {
        auto found = root.find(name);
        if (found == root.end()) return;
        if (!found->is_object())
            throw DamagedFile(std::string("the member '") + name + "' is not an object");
        for (const auto& [key, value] : found->items()) {
            if (!values.emplace(key, read(key, value)).second)
                throw DamagedFile("the key '" + key + "' is stored twice");
        }
    };
    section("ints", [](const std::string& key, const JsonValue& value) -> Value {
        int v = 0;
        try {
            Json::FromValue(value, v, key);
        } catch (const JsonException& error) {
            throw DamagedFile(error.Message());
        }
        return v;
    });
    section("floats", [](const std::string& key, const JsonValue& value) -> Value {
        return ReadFloat(key, value);
    });
    section("strings", [](const std::string& key, const JsonValue& value) -> Value {
        if (!value.is_string()) throw DamagedFile("the string '" + key + "' is not a string");
        return value.get<std::string>();
    });
    return values;
}

std::string SerializeStore(const std::map<std::string, Value>& values) {
    JsonValue ints = JsonValue::object();
    JsonValue floats = JsonValue::object();
    JsonValue strings = JsonValue::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            if (std::isnan(*f))
                floats[key] = "NaN";
            else if (std::isinf(*f))
                floats[key] = *f > 0 ? "Infinity" : "-Infinity";
            else
                floats[key] = Json::ToValue(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    JsonValue root = JsonValue::object();
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    root["strings"] = std::move(strings);
    return Json::Write(root);
}

// Moves a damaged file to the first free "<name>.damaged[.N]"; returns that path.
std::string MoveAside(const std::string& path) {
    std::string lastError;
    for (int n = 0; n < kMaxDamagedCopies; ++n) {
        std::string candidate = path + ".damaged";
        if (n > 0) candidate += "." + std::to_string(n);
        if (File::Exists(candidate) || Directory::Exists(candidate)) continue;
        try {
            File::Move(path, candidate);
            return candidate;
        } catch (const IOException& error) {
            // Taken by another writer in the meantime: try the next name.
            if (File::Exists(candidate) || Directory::Exists(candidate)) continue;
            throw;
        }
    }
    throw IOException("no free name for a damaged copy of '" + path + "'", path);
}

void LoadLocked(PrefsState& state) {
    state.values.clear();
    state.dirty = false;
    state.savingDisabled = false;
    state.failureReported = false;
    state.generation = Device::DataDirectoryGeneration();
    state.path = Path::Combine(Device::DataDirectory(), PlayerPrefs::FileName);
    state.loaded = true;
    if (!File::Exists(state.path)) return;

    std::string reason;
    try {
        state.values = ParseStore(File::ReadAllText(state.path));
        return;
    } catch (const DamagedFile& damage) {
        reason = damage.what();
    } catch (const Exception& error) {
        reason = error.Message();
    }
    state.values.clear();
    try {
        std::string aside = MoveAside(state.path);
        Log::Warning("PlayerPrefs: the preference file '" + state.path + "' is damaged (" + reason +
                     "); it was moved to '" + aside + "' and play starts from defaults.");
    } catch (const Exception& error) {
        // Never write over a file that could be the player's only copy.
        state.savingDisabled = true;
        Log::Warning("PlayerPrefs: the preference file '" + state.path + "' is damaged (" + reason +
                     ") and could not be moved aside (" + error.Message() +
                     "); play starts from defaults and preferences are not saved.");
    }
}

bool WriteLocked(PrefsState& state) {
    if (state.savingDisabled) return false;
    try {
        File::WriteAllTextAtomic(state.path, SerializeStore(state.values));
    } catch (const Exception& error) {
        // Once per run of failures: the frame loop retries every frame.
        if (!state.failureReported)
            Log::Warning("PlayerPrefs: could not save the preferences to '" + state.path +
                         "': " + error.Message());
        state.failureReported = true;
        return false;
    }
    state.dirty = false;
    state.failureReported = false;
    return true;
}

// Loads on first use, and again after the data folder changed (writing pending changes to the
// folder they were made in first).
PrefsState& Loaded(PrefsState& state) {
    if (state.loaded && state.generation != Device::DataDirectoryGeneration()) {
        if (state.dirty) WriteLocked(state);
        state.loaded = false;
    }
    if (!state.loaded) LoadLocked(state);
    return state;
}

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
    if (found != values.end() && found->second.index() == value.index()) {
        // Unchanged values cost no write; NaN never equals itself, so compare bits for floats.
        bool same = std::holds_alternative<float>(value)
                        ? std::memcmp(&std::get<float>(found->second), &std::get<float>(value),
                                      sizeof(float)) == 0
                        : found->second == value;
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
    if (!Loaded(state).values.empty()) state.dirty = true;
    state.values.clear();
}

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
    if (state.generation != Device::DataDirectoryGeneration()) Loaded(state);
    return !state.dirty || WriteLocked(state);
}

void PlayerPrefs::Reload() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.loaded && state.dirty) WriteLocked(state);
    state.loaded = false;
    state.values.clear();
    state.dirty = false;
}

std::string PlayerPrefs::FilePath() {
    return Path::Combine(Device::DataDirectory(), FileName);
}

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
