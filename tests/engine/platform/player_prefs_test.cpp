#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/save_tally.h"
#include "platform_test_support.h"

using namespace engine;
using platform_test::TempDir;

namespace {

class PlayerPrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        // The store and the device are reached through static calls, so their state outlives a
        // test. It is reset before this test's folder is set.
        Device::ResetForTests();
        Device::SetDataDirectory(data.path());
        PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the temporary folder still exists while the
        // store is dropped.
        PlayerPrefs::ResetForTests();
        Device::ResetForTests();
    }
    // A new process: nothing in memory, the next use loads the file.
    void Restart() {
        PlayerPrefs::ResetForTests();
        Device::SetDataDirectory(data.path());
    }
    std::string PrefsFile() const { return data / "prefs.json"; }

    TempDir data;
    Log::Capture log;
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveAFreshLoad) {
    EXPECT_EQ(PlayerPrefs::FilePath(), PrefsFile());
    EXPECT_EQ(PlayerPrefs::GetInt("isSoundOn", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("STANDALONE_LOGIN_USER_IDTrue"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));

    PlayerPrefs::SetInt("currentLevel", 12);
    // The lowest int, -2147483648, has no positive counterpart: a parser that reads the digits
    // first and negates afterwards would overflow on it.
    PlayerPrefs::SetInt("negative", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.1f);
    // JSON has no number for NaN or infinity, so these two values need a form of their own in the
    // file.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    // Covers what JSON text must escape or encode: quotes, a line break and a letter outside
    // ASCII.
    PlayerPrefs::SetString("name", "Zoë \"quoted\"\n");
    PlayerPrefs::SetString("empty", "");
    EXPECT_FALSE(File::Exists(PrefsFile()));  // nothing written until the frame ends
    ASSERT_TRUE(PlayerPrefs::SaveIfChanged());
    ASSERT_TRUE(File::Exists(PrefsFile()));

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"quoted\"\n");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // Each key holds one kind of value; asking for another kind gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("currentLevel", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("currentLevel", 2.5f), 2.5f);
    // An ordinary round trip, and asking for the wrong kind of value, must not produce a warning.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PlayerPrefsTest, KeysCanChangeKindAndBeDeleted) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetString("k", "text");
    // The text replaced the number, so the default 7 comes back and not the old 1.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    PlayerPrefs::SetInt("other", 2);
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 2);
    PlayerPrefs::DeleteAll();
    // Deleting counts as a change. If this call did not write, the file from the earlier save
    // would bring "other" back after the restart.
    PlayerPrefs::SaveIfChanged();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
}

TEST_F(PlayerPrefsTest, SavesOnlyWhenSomethingChanged) {
    EXPECT_TRUE(PlayerPrefs::SaveIfChanged());  // never used: no file made
    EXPECT_FALSE(File::Exists(PrefsFile()));

    PlayerPrefs::SetInt("points", 10);
    ASSERT_TRUE(PlayerPrefs::SaveIfChanged());
    File::Delete(PrefsFile());  // a write now would bring it back
    PlayerPrefs::SaveIfChanged();
    PlayerPrefs::SetInt("points", 10);  // same value: no change
    PlayerPrefs::SaveIfChanged();
    // Neither call wrote: the first followed a save with no edit in between, the second an edit
    // that set the value already held.
    EXPECT_FALSE(File::Exists(PrefsFile()));

    PlayerPrefs::SetInt("points", 11);
    PlayerPrefs::SaveIfChanged();
    EXPECT_TRUE(File::Exists(PrefsFile()));
    EXPECT_EQ(data.Entries(), std::vector<std::string>{"prefs.json"});  // no temporary left
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
    PlayerPrefs::SetString("name", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = File::ReadAllText(PrefsFile());

    PlayerPrefs::SetString("name", std::string(4096, 'n'));
    {
        // The new text alone has 4096 letters and cannot fit in 256 bytes, so both saves in this
        // block fail. The limit ends with the block, before the save that has to succeed.
        platform_test::FileSizeLimit diskFull(256);
        EXPECT_FALSE(PlayerPrefs::SaveIfChanged());
        EXPECT_FALSE(PlayerPrefs::SaveIfChanged());  // the next frame tries again
    }
    // The old file must be unchanged to the byte, and the folder listing below shows that the
    // failed attempts left no temporary behind.
    EXPECT_EQ(File::ReadAllText(PrefsFile()), before);
    EXPECT_EQ(data.Entries(), std::vector<std::string>{"prefs.json"});
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);  // reported once, not every frame
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not save the preferences"));

    EXPECT_TRUE(PlayerPrefs::SaveIfChanged());  // space again: the pending change lands
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("name"), std::string(4096, 'n'));
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndPlayStartsFromDefaults) {
    // The name only labels a failure through SCOPED_TRACE; the content is what the file holds
    // before it is loaded.
    struct Case {
        const char* name;
        std::string content;
    };
    // Broken syntax, wrong shapes and numbers that do not fit their type. For example, 4294967296
    // is 2^32 and would become 0 if cut to 32 bits, and 1e39 is a fine double but lies above the
    // largest float, about 3.4e38. In "key twice" each section is valid by itself, but "a" would
    // then hold two kinds of value.
    const Case cases[] = {
        {"bad JSON", "{\"ints\":{\"currentLevel\":3"},
        {"empty file", ""},
        {"not an object", "[1,2,3]"},
        {"section not an object", R"({"ints":[1]})"},
        {"integer with a fraction", R"({"ints":{"currentLevel":1.5}})"},
        {"integer out of range", R"({"ints":{"currentLevel":4294967296}})"},
        {"string of the wrong kind", R"({"strings":{"name":5}})"},
        {"float text", R"({"floats":{"v":"fast"}})"},
        {"key twice", R"({"ints":{"a":1},"strings":{"a":"x"}})"},
        {"binary junk", "\x01\x02\xFF\xFE"},
        // Once ended the process at every start, before the file could be moved aside.
        {"float beyond a double",
         R"({"ints":{"currentLevel":12},"floats":{"volume":1e999},"strings":{}})"},
        {"integer beyond a double", R"({"ints":{"currentLevel":1e400}})"},
        {"float beyond a float", R"({"floats":{"volume":1e39}})"},
        {"null float", R"({"floats":{"volume":null}})"},
        {"nested too deeply", "{\"x\":" + std::string(5000, '[')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged copy of the previous case has to go too. Otherwise this case's copy would
        // get a numbered name and the byte comparison below would read the older one.
        for (const auto& name : data.Entries()) File::Delete(data / name);
        File::WriteAllText(PrefsFile(), c.content);
        Restart();
        // Loading happens at the first read below, so the log is emptied just before it and the
        // single warning counted belongs to this case.
        log.Clear();
        // Zero is expected even where the level itself is readable, such as the 12 beside the
        // float 1e999: a damaged file is refused whole, not used in part.
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", 0), 0);
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json.damaged"));
        const std::string& content = c.content;  // the damaged copy keeps every byte
        EXPECT_EQ(File::ReadAllBytes(data / "prefs.json.damaged"),
                  Bytes(content.begin(), content.end()));
        // The file was moved and not copied, so none stands here until the next save makes one.
        EXPECT_FALSE(File::Exists(PrefsFile()));

        PlayerPrefs::SetInt("currentLevel", 2);  // play goes on and saves normally
        EXPECT_TRUE(PlayerPrefs::SaveIfChanged());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    }
}

TEST_F(PlayerPrefsTest, TheWarningNamesTheFileAndTheField) {
    File::WriteAllText(PrefsFile(), R"({"floats":{"volume":1e999}})");
    // Called only to make the store load the file; the answer does not matter.
    PlayerPrefs::HasKey("x");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, PrefsFile())) << log.Texts()[0];
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'floats.volume'")) << log.Texts()[0];
}

TEST_F(PlayerPrefsTest, MembersOfOtherBuildsAreKeptWhenSaving) {
    File::WriteAllText(PrefsFile(),
                       R"({"version":2,"ints":{"a":1},"cloud":{"sync":[1,{"b":null}]},"z":"t"})");
    // This first use loads the file, so the unknown members are already held when the save
    // rewrites it.
    PlayerPrefs::SetInt("a", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The store's three sections come first, even when empty, then the unknown members in their
    // old order with nested values intact. The comparison is of exact text, so a change in order
    // or spacing fails here.
    EXPECT_EQ(File::ReadAllText(PrefsFile()),
              R"({"ints":{"a":5},"floats":{},"strings":{},"version":2,)"
              R"("cloud":{"sync":[1,{"b":null}]},"z":"t"})");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    PlayerPrefs::DeleteAll();  // our keys only
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_NE(File::ReadAllText(PrefsFile()).find(R"("version":2)"), std::string::npos);
}

TEST_F(PlayerPrefsTest, TemporariesOfKilledSavesGoWhenTheStoreOpens) {
    // A temporary's name is a dot, the file name, ".tmp-" and six characters. One of these two was
    // cut off in mid-write, the other is empty.
    File::WriteAllText(data / ".prefs.json.tmp-a1B2c3", "{\"ints\":{\"a\"");
    File::WriteAllText(data / ".prefs.json.tmp-zzzzzz", "");
    // "toolong" has seven characters instead of six, and the next name belongs to another file. A
    // sweep that looked at the prefix or at the ending alone would remove one of them.
    File::WriteAllText(data / ".prefs.json.tmp-toolong", "");  // not a temporary of ours
    File::WriteAllText(data / ".other.tmp-a1B2c3", "");
    File::WriteAllText(PrefsFile(), R"({"ints":{"a":3}})");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    EXPECT_FALSE(File::Exists(data / ".prefs.json.tmp-a1B2c3"));
    EXPECT_FALSE(File::Exists(data / ".prefs.json.tmp-zzzzzz"));
    EXPECT_TRUE(File::Exists(data / ".prefs.json.tmp-toolong"));
    EXPECT_TRUE(File::Exists(data / ".other.tmp-a1B2c3"));
}

TEST_F(PlayerPrefsTest, EarlierDamagedCopiesAreNeverOverwritten) {
    // Each round puts a broken file in place and forces a load, which moves it to the first free
    // name: ".damaged", then ".damaged.1", then ".damaged.2".
    for (int i = 0; i < 3; ++i) {
        File::WriteAllText(PrefsFile(), "broken " + std::to_string(i));
        Restart();
        PlayerPrefs::HasKey("x");
    }
    EXPECT_EQ(File::ReadAllText(data / "prefs.json.damaged"), "broken 0");
    EXPECT_EQ(File::ReadAllText(data / "prefs.json.damaged.1"), "broken 1");
    EXPECT_EQ(File::ReadAllText(data / "prefs.json.damaged.2"), "broken 2");
}

TEST_F(PlayerPrefsTest, FollowsTheDataFolder) {
    PlayerPrefs::SetInt("where", 1);  // pending in the first folder
    TempDir other;
    Device::SetDataDirectory(other.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));  // the new folder's store
    PlayerPrefs::SetInt("where", 2);
    PlayerPrefs::SaveIfChanged();
    EXPECT_TRUE(File::Exists(other / "prefs.json"));

    Device::SetDataDirectory(data.path());
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);  // flushed to its own folder before the switch

    PlayerPrefs::SetInt("where", 3);
    PlayerPrefs::Reload();  // writes pending changes, then reads the file again
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 3);
    // The Reload above has already written the 3, so nothing is pending that could replace this
    // text at the next Reload.
    File::WriteAllText(PrefsFile(), R"({"ints":{"where":9}})");  // changed by someone else
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 9);
}

TEST_F(PlayerPrefsTest, MalformedTextIsStoredCleaned) {
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that the space does not
    // complete. Each becomes U+FFFD, the bytes EF BF BD.
    PlayerPrefs::SetString("bad\xFFkey", "bad \xC3 value");
    // The key is cleaned when reading as well as when writing, so the raw key still finds its
    // value. After the restart the cleaned key finds it too.
    EXPECT_EQ(PlayerPrefs::GetString("bad\xFFkey"), "bad \xEF\xBF\xBD value");
    ASSERT_TRUE(PlayerPrefs::SaveIfChanged());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("bad\xEF\xBF\xBDkey"), "bad \xEF\xBF\xBD value");
    EXPECT_EQ(log.Count(), 0u);
}

// A file that cannot be read is no proof of damage: it may be whole and only out of reach
// (permissions, a failing disk), or not a file of ours at all. It stays where it is, play starts
// from defaults, nothing is saved over it, and one warning says so, however often the game
// tries to save.
TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsLeftInPlaceAndNotSavedOver) {
    const std::string saved = R"({"ints":{"currentLevel":41},"floats":{},"strings":{}})";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* says;
    };
    const Case cases[] = {
        // Reading /proc/self/mem at its start fails with EIO: a real read error, even for root.
        {"I/O error",
         [](const std::string& p) { ASSERT_EQ(::symlink("/proc/self/mem", p.c_str()), 0); },
         "Input/output error"},
        {"larger than the limit",
         [&](const std::string& p) {
             File::WriteAllText(p, saved + std::string(PlayerPrefs::kMaxFileBytes, ' '));
         },
         "more than the 1 MiB it may hold"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is a FIFO"},
        {"no permission",
         [&](const std::string& p) {
             File::WriteAllText(p, saved);
             ::chmod(p.c_str(), 0);
         },
         "denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no permission" && ::geteuid() == 0) continue;  // root reads all
        for (const auto& name : data.Entries()) File::Delete(data / name);
        c.make(PrefsFile());
        struct stat before {};
        ASSERT_EQ(::lstat(PrefsFile().c_str(), &before), 0);
        Restart();
        log.Clear();
        SaveTally::ResetForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", 0), 0);
        for (int frame = 0; frame < 3; ++frame) {
            PlayerPrefs::SetInt("currentLevel", frame + 1);
            EXPECT_FALSE(PlayerPrefs::SaveIfChanged());
        }
        EXPECT_FALSE(PlayerPrefs::Save());
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.says)) << log.Texts()[0];
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "left as it is")) << log.Texts()[0];
        struct stat after {};
        ASSERT_EQ(::lstat(PrefsFile().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced or moved";
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(data.Entries(), std::vector<std::string>{"prefs.json"});
        EXPECT_TRUE(SaveTally::AllFailed());
        ::chmod(PrefsFile().c_str(), 0600);
    }
    SaveTally::ResetForTests();
}
