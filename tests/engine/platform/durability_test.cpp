// A child process saves the preferences and a storage file in a loop, numbering each save, and
// is killed with SIGKILL at a random moment, a hundred times over. After every kill both files
// must load, each holding the last number the child reported saved or the one it was saving,
// never damaged; and once the stores have opened their folder no temporary file is left. A
// second child plays frames as the game does, where saves are gathered to one per file per
// frame: what it was told was accepted, and what the frame stored, must survive the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "platform_test_support.h"
#include "sdk/game_services/games_platform.h"
#include "services/storage/standalone_encrypted_storage_adapter.h"

namespace durability_test {

struct Counter {
    std::int32_t value = 0;
    std::string padding;  // long enough that a write takes more than one system call's worth
};
ENGINE_JSON_FIELDS(Counter, value, padding)

constexpr const char* kKey = "counter";
constexpr const char* kDevice = "durability-test-device";

// The child: saves first, base + 1, ... to both stores, writing each number to the pipe once
// both saves of it have returned. Never returns.
[[noreturn]] void SaveLoop(const std::string& folder, std::int32_t first, int reportFd) {
    engine::Log::Capture quiet;
    engine::Device::SetDataDirectory(folder);
    engine::Device::SetUniqueIdentifierForTests(kDevice);
    engine::PlayerPrefs::ResetForTests();
    engine::World world;
    auto& storage = world.CreateObject("Storage")
                        .AddComponent<TesselEntity::StandaloneEncryptedStorageAdapter>();
    for (std::int32_t n = first;; ++n) {
        engine::PlayerPrefs::SetInt(kKey, n);
        engine::PlayerPrefs::SetString("padding", std::string(20000 + n % 7, 'p'));
        bool saved = engine::PlayerPrefs::Save();
        bool stored = false;
        auto id = storage.OnSaveSuccess.Add([&] { stored = true; });
        storage.Save(std::make_shared<Counter>(Counter{n, std::string(30000 + n % 5, 's')}));
        storage.OnSaveSuccess.Remove(id);
        if (!saved || !stored) ::_exit(3);
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

struct Loaded {
    std::optional<std::int32_t> prefs;
    std::optional<std::int32_t> storage;
    std::vector<std::string> warnings;
};

// Opens both stores as a new start of the game would.
Loaded LoadBoth(const std::string& folder) {
    engine::Log::Capture log;
    engine::Device::SetDataDirectory(folder);
    engine::Device::SetUniqueIdentifierForTests(kDevice);
    engine::PlayerPrefs::ResetForTests();
    Loaded loaded;
    if (engine::PlayerPrefs::HasKey(kKey)) loaded.prefs = engine::PlayerPrefs::GetInt(kKey);
    engine::World world;
    auto& storage = world.CreateObject("Storage")
                        .AddComponent<TesselEntity::StandaloneEncryptedStorageAdapter>();
    storage.OnLoadSuccess.Add([&](TesselEntity::StorageObject object) {
        if (auto counter = object.As<Counter>()) loaded.storage = counter->value;
    });
    storage.Load<Counter>();  // a damaged file would throw here
    loaded.warnings = log.Texts(engine::LogLevel::Warning);
    engine::PlayerPrefs::ResetForTests();
    return loaded;
}

// Forks a child that runs child(reportFd) and reports saved numbers on the pipe, hears up to
// waitFor of them, lets it run on for spin busy steps, and kills it with SIGKILL. reported is the
// last number heard, also those written just before the kill.
void KillMidway(const std::function<void(int reportFd)>& child, int waitFor, unsigned spin,
                std::optional<std::int32_t>& reported) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
        ::_exit(5);  // the loops never return
    }
    ::close(fds[1]);
    for (int i = 0; i < waitFor; ++i) {
        std::int32_t n = 0;
        if (::read(fds[0], &n, sizeof n) != sizeof n) break;
        reported = n;
    }
    volatile unsigned spun = 0;
    while (spun < spin) spun = spun + 1;
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    for (std::int32_t n = 0; ::read(fds[0], &n, sizeof n) == sizeof n;) reported = n;
    ::close(fds[0]);
}

TEST(Durability, SavesKilledAtRandomMomentsLeaveWholeFilesAndNoTemporaries) {
    platform_test::TempDir dir;  // on disk, so that every flush is real
    std::mt19937 random(20261225);
    std::int32_t next = 1;
    std::optional<std::int32_t> prefsBefore, storageBefore;
    int killedMidWrite = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int32_t first = next;
        // Let the child finish a random number of saves (none, often), then kill it a random
        // moment into the next one.
        const int waitFor = static_cast<int>(random() % 4);
        const unsigned spin = random() % 3'000'000;
        std::optional<std::int32_t> reported;
        ASSERT_NO_FATAL_FAILURE(
            KillMidway([&](int fd) { SaveLoop(dir.path(), first, fd); }, waitFor, spin, reported));

        for (const std::string& name : dir.Entries())
            if (name.find(".tmp-") != std::string::npos) {
                ++killedMidWrite;
                break;
            }
        Loaded loaded = LoadBoth(dir.path());
        EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
        // Each store holds the last number reported, or the one being saved when the kill came;
        // before the first report, what it held before or the first number.
        auto expectOneOf = [&](const std::optional<std::int32_t>& found,
                               const std::optional<std::int32_t>& before, const char* store) {
            SCOPED_TRACE(store);
            ASSERT_TRUE(found || (!reported && !before)) << "nothing loaded";
            if (!found) return;
            const std::int32_t last = reported ? *reported : first - 1;
            const bool ok = *found == last + 1 || (reported ? *found == last : found == before);
            EXPECT_TRUE(ok) << "loaded " << *found << ", last reported "
                            << (reported ? std::to_string(*reported) : "none");
        };
        expectOneOf(loaded.prefs, prefsBefore, "preferences");
        expectOneOf(loaded.storage, storageBefore, "storage");
        const std::int32_t last = reported ? *reported : first - 1;
        prefsBefore = loaded.prefs;
        storageBefore = loaded.storage;
        next = last + 2;

        std::vector<std::string> expected;
        if (loaded.storage) expected.push_back("EncryptedData");
        if (loaded.prefs) expected.push_back("prefs.json");
        EXPECT_EQ(dir.Entries(), expected) << "a temporary or a damaged copy was left";
        if (HasFatalFailure() || HasFailure()) break;
    }
    // How many random kills landed inside a write depends on the machine's speed and load (none,
    // on a fast disk under a parallel run), so it is reported, not required; what such a kill
    // leaves is made below for certain.
    ::testing::Test::RecordProperty("killedMidWrite", killedMidWrite);

    // A kill inside both writes leaves each store's temporary half written beside the whole file:
    // the next open removes them and loads the whole files.
    const Loaded whole = LoadBoth(dir.path());
    ASSERT_TRUE(whole.prefs && whole.storage);
    for (const char* name : {"prefs.json", "EncryptedData"}) {
        const std::string full = dir.path() + "/" + name;
        const engine::Bytes bytes = engine::File::ReadAllBytes(full);
        const engine::Bytes half(bytes.begin(), bytes.begin() + bytes.size() / 2);
        engine::File::WriteAllBytes(dir.path() + "/." + name + ".tmp-killed", half);
    }
    const Loaded after = LoadBoth(dir.path());
    EXPECT_TRUE(after.warnings.empty());
    EXPECT_EQ(after.prefs, whole.prefs);
    EXPECT_EQ(after.storage, whole.storage);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"EncryptedData", "prefs.json"}))
        << "a temporary was left";
    engine::Device::ResetForTests();
}

// The game's own way: in each frame's update, one preference change and one score report, each
// file written at most once a frame. The child tells the number of a frame once the report's
// completion has arrived (in a later frame): by then the score is on disk, and so is the
// preference stored in the same frame.
struct Player : engine::ComponentOf<Player> {
    std::int32_t next = 0;
    int reportFd = -1;
    void Update() override {
        const std::int32_t n = next++;
        const int fd = reportFd;
        engine::PlayerPrefs::SetInt(kKey, n);
        sdk::game_services::Social::ReportScore(n, "board", [fd, n](bool ok) {
            if (!ok) ::_exit(3);
            if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(4);
        });
    }
};

[[noreturn]] void PlayLoop(const std::string& folder, std::int32_t first, int reportFd) {
    using namespace sdk::game_services;
    engine::Log::Capture quiet;
    engine::Device::SetDataDirectory(folder);
    engine::PlayerPrefs::ResetForTests();
    GamesPlatform::ResetForTests();
    GamesPlatform::SetBehaviourForTests(GameServicesBehaviour{0.0f, false});
    engine::World world;
    world.SetFixedRealStep(1.0 / 60);
    GamesPlatform::InitializeInstance(world, ClientConfiguration::Builder().Build());
    GamesPlatform::Activate();
    bool signedIn = false;
    Social::AuthenticateLocalUser([&](bool ok) { signedIn = ok; });
    while (!signedIn) world.Step();
    Player& player = world.CreateObject("Player").AddComponent<Player>();
    player.next = first;
    player.reportFd = reportFd;
    for (;;) world.Step();
}

TEST(Durability, CoalescedSavesKeepEveryConfirmedReportThroughAKill) {
    using sdk::game_services::GameServicesRecord;
    platform_test::TempDir dir;
    std::mt19937 random(20270102);
    std::int32_t next = 1;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int waitFor = 1 + static_cast<int>(random() % 20);
        const unsigned spin = random() % 2'000'000;
        std::optional<std::int32_t> reported;
        ASSERT_NO_FATAL_FAILURE(
            KillMidway([&](int fd) { PlayLoop(dir.path(), next, fd); }, waitFor, spin, reported));
        ASSERT_TRUE(reported) << "the child confirmed nothing";

        engine::Log::Capture log;
        const GameServicesRecord record = GameServicesRecord::Load(dir.path());
        Loaded loaded = LoadBoth(dir.path());
        EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
        EXPECT_TRUE(loaded.warnings.empty());
        // The frame after the last confirmed one may have been written too, never less.
        const std::int64_t last = *reported;
        ASSERT_EQ(record.leaderboards.count("board"), 1u);
        const std::int64_t score = record.leaderboards.at("board").lastScore;
        EXPECT_TRUE(score >= last && score <= last + 1)
            << "score " << score << ", confirmed " << last;
        ASSERT_TRUE(loaded.prefs);
        EXPECT_TRUE(*loaded.prefs >= last && *loaded.prefs <= last + 1)
            << "preference " << *loaded.prefs << ", confirmed " << last;
        for (const std::string& name : dir.Entries())
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " was left";
        next = static_cast<std::int32_t>(std::max<std::int64_t>(score, *loaded.prefs)) + 1;
        if (HasFailure()) break;
    }
    sdk::game_services::GamesPlatform::ResetForTests();
    engine::Device::ResetForTests();
}

}  // namespace durability_test
