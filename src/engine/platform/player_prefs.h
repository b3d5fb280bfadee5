#pragma once
// The preference store: integers, floats and strings by key, kept as "prefs.json" in the data
// folder. Loaded on first use; changes stay in memory until SaveIfChanged (the frame loop calls it
// at the end of every frame and at shutdown) or Save writes them, always by atomic replacement,
// so the file on disk is the last good one whatever happens during a write.
//
// A damaged file (read whole, but invalid JSON or the wrong shape) is moved aside to
// "prefs.json.damaged" (or "prefs.json.damaged.1", ".2"... never over an earlier copy) with a
// warning, and play starts from defaults. A file that cannot be read (no permission, an I/O
// error, larger than kMaxFileBytes, not a regular file) is no proof of damage: it stays where it
// is, play starts from defaults, and nothing is saved over it in this run; one warning says so.
// Keys and values are UTF-8; malformed sequences become U+FFFD when stored. Safe from any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    static constexpr const char* FileName = "prefs.json";
    // The largest preference file read: far beyond what the game stores.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // The stored value, or defaultValue when the key is absent or holds another kind of value.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Store a value under key, replacing whatever the key held.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store now. Returns false when the write failed (logged as a warning; the
    // changes stay pending and the old file stays as it was).
    static bool Save();
    // Writes only when something changed since the last write. True when nothing was pending or
    // the write succeeded.
    static bool SaveIfChanged();

    // Writes pending changes to the file they belong to, then forgets the store, so the next use
    // loads from the current data folder. A change of the data folder does this by itself.
    static void Reload();

    // The file the store is kept in, in the current data folder.
    static std::string FilePath();

    // Forgets everything in memory without writing, as at the start of a new process.
    static void ResetForTests();
};

}  // namespace engine
