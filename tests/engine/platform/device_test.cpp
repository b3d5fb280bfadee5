#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "platform_test_support.h"

using namespace engine;
using platform_test::ScopedEnv;
using platform_test::TempDir;

namespace {

class DeviceTest : public testing::Test {
  protected:
    void SetUp() override {
        Device::ResetForTests();
        Device::SetApplicationIdentity({.packageIdentifier = "io.rowfall.game",
                                        .dataFolderName = "rowfall",
                                        .deviceIdSalt = "test-salt/"});
    }
    void TearDown() override {
        Device::WaitForUrlOpeners();
        Device::ResetForTests();
    }
    TempDir home;
    ScopedEnv homeEnv{"HOME", home.path()};
    ScopedEnv dataEnv{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
};

// The length test also rejects an empty string, for which find_first_not_of alone would return
// npos and pass.
bool IsLowerHex64(const std::string& id) {
    return id.size() == 64 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

TEST_F(DeviceTest, DataFolderFollowsXdgAndTheOverride) {
    EXPECT_EQ(Device::DataDirectory(), home / ".local/share/rowfall");
    EXPECT_TRUE(Directory::Exists(home / ".local/share/rowfall"));  // created on demand

    {
        // The folder was already asked for above, so this also shows that a changed variable is
        // noticed without a reset.
        ScopedEnv xdg("XDG_DATA_HOME", home / "xdg");
        EXPECT_EQ(Device::DataDirectory(), home / "xdg/rowfall");
        EXPECT_TRUE(Directory::Exists(home / "xdg/rowfall"));
    }
    {
        // The XDG rules accept absolute paths only; a relative one counts as unset.
        ScopedEnv relative("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(Device::DataDirectory(), home / ".local/share/rowfall");
    }

    // Read before the override, since only growth is checked and not the size of the step.
    unsigned generation = Device::DataDirectoryGeneration();
    // The trailing slash is dropped from the reported path.
    Device::SetDataDirectory(home / "custom/dir/");
    EXPECT_EQ(Device::DataDirectory(), home / "custom/dir");
    EXPECT_TRUE(Directory::Exists(home / "custom/dir"));
    EXPECT_GT(Device::DataDirectoryGeneration(), generation);

    // An empty string removes the override and returns to the environment's rules.
    Device::SetDataDirectory("");
    EXPECT_EQ(Device::DataDirectory(), home / ".local/share/rowfall");
}

TEST_F(DeviceTest, DataFolderThatCannotBeCreatedIsReportedOnce) {
    // A regular file in the parent's place makes creation fail even for root, which permission
    // bits would not.
    File::WriteAllText(home / "blocker", "a file where the folder should be");
    Device::SetDataDirectory(home / "blocker/data");
    Log::Capture log;
    // The path is still returned although the folder could not be made; the second call must add
    // no further warning.
    EXPECT_EQ(Device::DataDirectory(), home / "blocker/data");
    Device::DataDirectory();
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot create the data folder"));
}

TEST_F(DeviceTest, PicturesFolderComesFromUserDirs) {
    struct Case {
        const char* content;
        std::string expected;
    };
    // The first four rows give usable values: other entries are skipped, both forms of HOME
    // expand, escaped quotes are undone and blanks around the name and equals sign are allowed.
    // The rest fall back to Pictures: a relative path, a longer key, $HOMEWORK (a different
    // variable, not HOME plus "WORK"), a missing closing quote and an empty file.
    const Case cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home / "Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos/\"", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"${HOME}/My \\\"Pics\\\"\"", home / "My \"Pics\""},
        {"  XDG_PICTURES_DIR = \"$HOME/Spaced\"", home / "Spaced"},
        {"XDG_PICTURES_DIR=\"relative/not/allowed\"", home / "Pictures"},
        {"XDG_PICTURES_DIRX=\"$HOME/Other\"", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed", home / "Pictures"},
        {"", home / "Pictures"},
    };
    Directory::CreateDirectories(home / ".config");
    // Nothing is reset between rows, so each answer has to come from the file as just rewritten.
    for (const auto& c : cases) {
        File::WriteAllText(home / ".config/user-dirs.dirs", c.content);
        EXPECT_EQ(Device::PicturesDirectory(), c.expected) << c.content;
    }

    File::Delete(home / ".config/user-dirs.dirs");
    EXPECT_EQ(Device::PicturesDirectory(), home / "Pictures");

    ScopedEnv config("XDG_CONFIG_HOME", home / "cfg");
    Directory::CreateDirectories(home / "cfg");
    File::WriteAllText(home / "cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/FromCfg\"\n");
    EXPECT_EQ(Device::PicturesDirectory(), home / "FromCfg");

    // The explicit folder wins even though the configuration file above is still in force.
    Device::SetPicturesDirectory(home / "shots");
    EXPECT_EQ(Device::PicturesDirectory(), home / "shots");
}

TEST_F(DeviceTest, OpenUrlRefusesOtherSchemesAndRecordsWhenHeadless) {
    ASSERT_TRUE(Device::IsHeadless());  // the default: nothing reaches the desktop
    Log::Capture log;
    // Covers schemes outside the permitted ones, text with no scheme, an option-like word, a
    // blank, a newline, nothing at all, nothing after the colon, and a scheme starting with a
    // digit.
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://host/x",
                             "/usr/bin/xterm",
                             "--help",
                             "https://a b",
                             "https://x\n",
                             "",
                             "http:",
                             "1http://x"};
    std::size_t warnings = 0;
    for (const char* url : refused) {
        EXPECT_FALSE(Device::OpenURL(url)) << url;
        // Counting up per URL demands exactly one new warning for each refusal.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), ++warnings) << url;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "scheme 'ftp'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "scheme 'file'"));
    EXPECT_TRUE(Device::OpenedUrls().empty());

    log.Clear();
    const char* accepted[] = {"https://play.google.com/store/apps/details?id=io.rowfall.game",
                              "HTTP://example.org/", "market://details?id=io.rowfall.game",
                              "itms-apps://itunes.apple.com/app/id1"};
    for (const char* url : accepted) EXPECT_TRUE(Device::OpenURL(url)) << url;
    // URLs are recorded in call order and unaltered: the upper-case HTTP is accepted but not
    // rewritten.
    EXPECT_EQ(Device::OpenedUrls(),
              std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(DeviceTest, OpenUrlRunsTheOpenerWithTheUrlAsOneArgument) {
    TempDir bin;
    const std::string out = bin / "received";
    // A replacement opener that writes its argument count and first argument on separate lines,
    // and exits with 3 for URLs containing "fail".
    File::WriteAllText(bin / "xdg-open",
                       "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$ROWFALL_TEST_OUT\"\n"
                       "case \"$1\" in *fail*) exit 3;; esac\n");
    ::chmod((bin / "xdg-open").c_str(), 0755);
    // Replaces the whole search path, so the desktop's real xdg-open cannot be started.
    ScopedEnv path("PATH", bin.path());
    ScopedEnv target("ROWFALL_TEST_OUT", out);
    Device::SetHeadless(false);
    Log::Capture log;

    // Shell syntax in a URL stays text: no shell ever sees it.
    const std::string url = "https://example.org/?a=1&b=$(touch%20pwned);c='x'|y";
    ASSERT_TRUE(Device::OpenURL(url));
    Device::WaitForUrlOpeners();
    // The leading 1 is the argument count; a URL split at a special character would change it or
    // the text after it.
    EXPECT_EQ(File::ReadAllText(out), "1\n" + url + "\n");
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_TRUE(Device::OpenedUrls().empty());

    // Starting the opener counts as success; its exit status is known only after the wait and
    // appears just in the log.
    ASSERT_TRUE(Device::OpenURL("https://example.org/fail"));
    Device::WaitForUrlOpeners();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "exit status 3"));
}

TEST_F(DeviceTest, OpenUrlWarnsWhenTheOpenerIsMissing) {
    TempDir empty;
    ScopedEnv path("PATH", empty.path());
    Device::SetHeadless(false);
    Log::Capture log;
    // Unlike a failing opener, a missing one is known at once and makes the call itself return
    // false.
    EXPECT_FALSE(Device::OpenURL("https://example.org/"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-open was not found"));
}

TEST_F(DeviceTest, UniqueIdentifierIsAStableHashNeverTheMachineId) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    File::WriteAllText(home / "machine-id", machineId + "\n");
    Device::SetMachineIdPathForTests(home / "machine-id");
    std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(IsLowerHex64(id)) << id;
    EXPECT_EQ(id.find(machineId), std::string::npos);
    EXPECT_EQ(Device::UniqueIdentifier(), id);

    // A restart of the application: the same machine gives the same identifier.
    Device::ResetForTests();
    Device::SetMachineIdPathForTests(home / "machine-id");
    EXPECT_EQ(Device::UniqueIdentifier(), id);

    File::WriteAllText(home / "machine-id", "fedcba9876543210fedcba9876543210");
    // Setting the path again, even to the same one, drops the cached identifier; without this the
    // new content would go unread.
    Device::SetMachineIdPathForTests(home / "machine-id");
    EXPECT_NE(Device::UniqueIdentifier(), id);

    Device::SetUniqueIdentifierForTests("test-device");
    EXPECT_EQ(Device::UniqueIdentifier(), "test-device");
}

TEST_F(DeviceTest, UniqueIdentifierFallsBackToOneKeptInTheDataFolder) {
    Device::SetDataDirectory(home / "data");
    Device::DataDirectory();
    for (const char* content : {"", "uninitialized\n", "not hex at all"}) {
        if (*content) File::WriteAllText(home / "machine-id", content);
        // The empty entry stands for a file that does not exist; the other two exist but hold no
        // usable id.
        Device::SetMachineIdPathForTests(*content ? home / "machine-id" : home / "missing");
        // Removes the id kept by the previous pass, so each pass has to create its own.
        File::Delete(home / "data/device-id");
        std::string id = Device::UniqueIdentifier();
        EXPECT_TRUE(IsLowerHex64(id)) << id;
        ASSERT_TRUE(File::Exists(home / "data/device-id"));
        std::string stored = File::ReadAllText(home / "data/device-id");
        EXPECT_EQ(stored.find(id), std::string::npos);  // the kept value is hashed too

        Device::ResetForTests();  // restart
        // The override went with the reset; without it the kept id would be looked for in the
        // default folder.
        Device::SetDataDirectory(home / "data");
        // With no machine id to read, an equal result can only come from the kept file.
        Device::SetMachineIdPathForTests(home / "missing");
        EXPECT_EQ(Device::UniqueIdentifier(), id) << content;
    }

    std::string before = Device::UniqueIdentifier();
    Log::Capture log;
    File::WriteAllText(home / "data/device-id", "damaged");
    Device::SetMachineIdPathForTests(home / "missing");  // drops the cached value
    std::string replaced = Device::UniqueIdentifier();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged; it was moved to"));
    EXPECT_TRUE(IsLowerHex64(replaced));
    EXPECT_NE(replaced, before);
    // The damaged text was moved aside and a fresh value stored in its place.
    EXPECT_NE(File::ReadAllText(home / "data/device-id"), "damaged");
}

TEST_F(DeviceTest, PackageIdentifierAndVibration) {
    EXPECT_EQ(Device::PackageIdentifier(), "io.rowfall.game");
    Device::SetPackageIdentifier("com.example.other");
    EXPECT_EQ(Device::PackageIdentifier(), "com.example.other");
    Device::SetPackageIdentifier("");
    EXPECT_EQ(Device::PackageIdentifier(), "io.rowfall.game");

    EXPECT_EQ(Device::VibrationCount(), 0);
    Device::Vibrate();
    Device::SetHeadless(false);
    Device::Vibrate();  // windowed on a desktop: counted, nothing else
    // Both calls count, the headless one and the windowed one.
    EXPECT_EQ(Device::VibrationCount(), 2);
    Device::ResetForTests();
    EXPECT_EQ(Device::VibrationCount(), 0);
}
