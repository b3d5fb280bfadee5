/*
 * Checks the store that keeps one object as a scrambled JSON file. A save turns the object into
 * JSON, XORs each byte with a 128-byte keystream made from the device identifier, adds one and
 * replaces the file; a load undoes these steps in reverse. The tests work the keystream out for
 * themselves, so they can check files byte by byte and write broken ones by hand. Outcomes show in
 * the file, the log lines and the journal's events; taking lines or events empties their record,
 * so old ones are taken before new ones are checked.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/runtime/string_hash.h"
#include "engine/runtime/system_random.h"
#include "services/services_test_support.h"
#include "services/storage/standalone_encrypted_storage_adapter.h"
#include "services/storage/storage_manager.h"
#include "services/storage_test_support.h"

using namespace TesselEntity;
using storage_test::EventJournal;
using storage_test::Progress;

namespace file_store_test {

constexpr const char* kName = "TesselEntity.StandaloneEncryptedStorageAdapter";

// The keystream as the file form defines it, built here step by step: 128 draws of the
// subtractive generator seeded with the identifier's string hash, one byte per draw.
std::vector<std::uint8_t> ExpectedKeystream(const std::string& deviceId) {
    // The identifier alone sets the seed, so a device gets the same keystream each time.
    engine::SystemRandom random(engine::StringHash(deviceId));
    std::vector<std::uint8_t> keystream;
    // Each draw is cut to its low byte: a draw of 1000 gives 1000 - 3 * 256 = 232. The order of
    // the draws is part of the file form.
    for (int i = 0; i < 128; ++i)
        keystream.push_back(static_cast<std::uint8_t>(random.Next() % 256));
    return keystream;
}

Bytes ReadFile(const std::string& path) {
    // A file that cannot be opened gives no bytes, the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A game's own store built on this one, without a name of its own.
struct DerivedStore : engine::ComponentOf<DerivedStore, StandaloneEncryptedStorageAdapter> {};

class FileStoreTest : public services_test::ServicesTest {
  protected:
    FileStoreTest() { journal.Watch(adapter); }

    std::string FilePath() const { return data / adapter.fileName; }

    // The object a load hands over, or none with the load's events in journal.
    std::shared_ptr<Progress> LoadProgress() {
        // Null can mean a missing file, a failed load or a successful load of nothing; the journal
        // tells which.
        std::shared_ptr<Progress> loaded;
        auto id = adapter.OnLoadSuccess.Add([&](StorageObject o) { loaded = o.As<Progress>(); });
        adapter.Load<Progress>();
        // The listener refers to a local variable, so it has to go before the function returns.
        adapter.OnLoadSuccess.Remove(id);
        return loaded;
    }

    StandaloneEncryptedStorageAdapter& adapter =
        world().CreateObject("Storage").AddComponent<StandaloneEncryptedStorageAdapter>();
    EventJournal journal;
};

TEST_F(FileStoreTest, SettingsAndContract) {
    EXPECT_EQ(adapter.fileName, "EncryptedData");
    EXPECT_FALSE(adapter.HasOwnGUI());
    EXPECT_FALSE(adapter.IsInitialized());
    adapter.Initialize();
    EXPECT_TRUE(adapter.IsInitialized());
    EXPECT_TRUE(data.Entries().empty());  // initialising touches no file
    EXPECT_EQ(adapter.TypeName(), kName);
    // Its log lines name its own type, not the one it borrows the behaviour from.
    auto& derived = adapter.gameObject().AddComponent<DerivedStore>();
    derived.fileName = "Derived";
    derived.Load<Progress>();
    EXPECT_EQ(TakeInfo().back(), "file_store_test.DerivedStore: Empty load.");
}

TEST_F(FileStoreTest, ASaveThenALoadOnTheSameDeviceGivesEqualFields) {
    adapter.Save(std::make_shared<Progress>(Progress{42, "Ünïcödé ✓"}));
    auto loaded = LoadProgress();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 42);
    EXPECT_EQ(loaded->name, "Ünïcödé ✓");
    // The letters are stored as UTF-8 and unescaped, and the logged size counts bytes: the name's
    // 9 characters take 15, the whole text 37.
    std::string json = R"({"level":42,"name":"Ünïcödé ✓"})";
    EXPECT_EQ(TakeInfo(),
              (std::vector<std::string>{
                  "Starting new save", std::string(kName) + ": Save success.", "New load",
                  std::string(kName) + ": Load success. Data size: " + std::to_string(json.size()) +
                      " bytes."}));
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"OnSaveSuccess", "OnSave(Success,none)",
                                                        "OnLoadSuccess(Progress{42,Ünïcödé ✓})",
                                                        "OnLoad(Success,Progress{42,Ünïcödé ✓})"}));
}

TEST_F(FileStoreTest, TheFileHoldsOneScrambledByteRaisedByOnePerJsonByte) {
    // Long enough for the keystream to come round twice.
    Progress progress{7, std::string(300, 'a')};
    // 19 characters before the name, 300 in it and 2 after make 321 bytes, so the keystream is
    // used twice in full and begun a third time.
    std::string json = engine::Json::ToJson(progress);
    adapter.Save(std::make_shared<Progress>(progress));
    Bytes file = ReadFile(FilePath());
    ASSERT_EQ(file.size(), json.size());
    auto k = ExpectedKeystream(services_test::kDeviceA);
    for (std::size_t i = 0; i < json.size(); ++i) {
        // A text byte 97 under a keystream byte 200 gives 169 and is stored as 170. The sum is
        // formed as an int, and the cast brings 256 back to 0.
        auto expected =
            static_cast<std::uint8_t>((static_cast<std::uint8_t>(json[i]) ^ k[i % 128]) + 1);
        ASSERT_EQ(file[i], expected) << "byte " << i;
    }
    // Byte 128 + i is scrambled like byte i: equal text bytes give equal file bytes.
    std::size_t i = json.find("aaaa") + 1;
    // The run of a's fills positions 19 to 318, so 20 and 148 both lie inside it.
    ASSERT_EQ(json[i], json[i + 128]);
    EXPECT_EQ(file[i], file[i + 128]);
    EXPECT_EQ(StorageAdapter::Keystream().size(), 128u);
    EXPECT_TRUE(std::equal(k.begin(), k.end(), StorageAdapter::Keystream().begin()));
}

TEST_F(FileStoreTest, ScrambledZeroIsStoredAsOneAndScrambled255AsZero) {
    // Pick text bytes at two positions inside the name so that, scrambled, they give 0 and 255.
    auto k = ExpectedKeystream(services_test::kDeviceA);
    const std::string prefix = R"({"level":1,"name":")";
    // Quote, backslash and control characters are left out because JSON would escape them, which
    // would lengthen the text and shift the later bytes against the keystream.
    auto printable = [](int c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; };
    std::string name(100, 'x');
    // Zero can stand for "not found yet", since the name starts at position 19.
    std::size_t zeroAt = 0;
    std::size_t fullAt = 0;
    for (std::size_t j = 0; j < name.size(); ++j) {
        std::size_t pos = prefix.size() + j;
        // A byte XORed with itself gives 0, with its complement 255. For a keystream byte 0x9E the
        // complement is the letter 0x61, and 0x9E ^ 0x61 = 0xFF. A printable byte has its top bit
        // clear and its complement has it set, so one position never serves both cases.
        int toZero = k[pos % 128];
        int toFull = k[pos % 128] ^ 0xFF;
        if (!zeroAt && printable(toZero)) {
            name[j] = static_cast<char>(toZero);
            zeroAt = pos;
        } else if (!fullAt && printable(toFull)) {
            name[j] = static_cast<char>(toFull);
            fullAt = pos;
        }
    }
    ASSERT_TRUE(zeroAt && fullAt) << "the keystream offers no such bytes";
    adapter.Save(std::make_shared<Progress>(Progress{1, name}));
    Bytes file = ReadFile(FilePath());
    EXPECT_EQ(file[zeroAt], 1);
    EXPECT_EQ(file[fullAt], 0);
    auto loaded = LoadProgress();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, name);
}

TEST_F(FileStoreTest, NoFileIsAnEmptyLoad) {
    EXPECT_EQ(LoadProgress(), nullptr);
    EXPECT_EQ(TakeInfo(),
              (std::vector<std::string>{"New load", std::string(kName) + ": Empty load."}));
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"OnLoadEmpty", "OnLoad(Empty,none)"}));
}

TEST_F(FileStoreTest, AZeroByteFileIsASuccessfulLoadOfNone) {
    // Unlike a missing file, an empty one counts as loaded: the success carries no object.
    WriteFile(FilePath(), {});
    EXPECT_EQ(LoadProgress(), nullptr);
    EXPECT_EQ(TakeInfo(),
              (std::vector<std::string>{
                  "New load", std::string(kName) + ": Load success. Data size: 0 bytes."}));
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"OnLoadSuccess(none)", "OnLoad(Success,none)"}));
}

TEST_F(FileStoreTest, AFileFromAnotherDeviceDoesNotDecodeAndRaisesATypedError) {
    adapter.Save(std::make_shared<Progress>(Progress{5, "mine"}));
    journal.Take();
    // The identifier changes after the save, on an adapter already in use, so the load must follow
    // the identifier of the moment and not keep the old keystream.
    engine::Device::SetUniqueIdentifierForTests(services_test::kDeviceB);
    EXPECT_THROW(adapter.Load<Progress>(), engine::JsonException);
    EXPECT_FALSE(adapter.IsLoadingInProgress());
    EXPECT_TRUE(journal.Take().empty());  // no load event
    // Back on its own device the file reads again: nothing was lost.
    engine::Device::SetUniqueIdentifierForTests(services_test::kDeviceA);
    auto loaded = LoadProgress();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "mine");
}

TEST_F(FileStoreTest, AnUnreadableFileIsAFailedLoadWithThePlatformsMessage) {
    // A file that exists but cannot be read, for every user (root too): reading this process's
    // memory file from its start fails with an input/output error.
    adapter.fileName = "/proc/self/mem";
    EXPECT_EQ(LoadProgress(), nullptr);
    auto lines = TakeInfo();
    ASSERT_EQ(lines.size(), 2u);
    const std::string prefix = std::string(kName) + ": Load failed. ";
    ASSERT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
    // The wording belongs to the platform, so the test takes it from the log and asks for the same
    // text in both events.
    std::string message = lines[1].substr(prefix.size());
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"OnLoadFail('" + message + "')",
                                                        "OnLoad(Fail,'" + message + "')"}));
    EXPECT_FALSE(adapter.IsLoadingInProgress());
}

TEST_F(FileStoreTest, AFailedWriteIsAFailedSaveWithThePlatformsMessage) {
    adapter.fileName = "missing-folder/EncryptedData";
    adapter.Save(std::make_shared<Progress>(Progress{1, "x"}));
    auto lines = TakeInfo();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind(std::string(kName) + ": Save failed. ", 0), 0u) << lines[1];
    // The words after the name, from the colon to the last space, have 15 characters, so more than
    // 16 leaves at least two for the message.
    EXPECT_GT(lines[1].size(), std::string(kName).size() + 16);  // the platform's message follows
    auto events = journal.Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("OnSaveFail('", 0), 0u);
    EXPECT_FALSE(adapter.IsSavingInProgress());
}

// The file is replaced atomically: a write that fails midway leaves the old file whole, and no
// temporary file stays behind.
TEST_F(FileStoreTest, AWriteThatFailsMidwayLeavesTheOldFileWhole) {
    adapter.Save(std::make_shared<Progress>(Progress{1, "old"}));
    Bytes before = ReadFile(FilePath());
    {
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default;
        // ignored, it leaves the write to fail with an error that the store can report.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // The old file has 24 bytes, so the limit is 40, while the new text needs over 4000: the
        // write can begin but not finish. Only the soft limit is lowered, so the old one can be
        // set again.
        limit.rlim_cur = before.size() + 16;  // a disk that fills up during the write
        ::setrlimit(RLIMIT_FSIZE, &limit);
        adapter.Save(std::make_shared<Progress>(Progress{2, std::string(4096, 'n')}));
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(journal.Take().back().rfind("OnSave(Fail,", 0), 0u);
    EXPECT_EQ(ReadFile(FilePath()), before);
    EXPECT_EQ(data.Entries(), (std::vector<std::string>{"EncryptedData"}));
    auto loaded = LoadProgress();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "old");
}

TEST_F(FileStoreTest, TwoAdaptersWithTheSameFileNameShareTheFileAndTheLaterSaveWins) {
    auto& manager = adapter.gameObject().AddComponent<StorageManager>();
    auto& second = adapter.gameObject().AddComponent<StandaloneEncryptedStorageAdapter>();
    manager.Initialize();
    world().Step(2);
    adapter.Save(std::make_shared<Progress>(Progress{1, "first"}));
    second.Save(std::make_shared<Progress>(Progress{2, "second"}));
    // The first adapter reads what the second wrote, so a load goes to the file and not to what
    // the adapter itself saved last.
    auto loaded = LoadProgress();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "second");
}

TEST_F(FileStoreTest, OwnScreenRequestsAreRefusedAndDoNotWedgeTheAdapter) {
    try {
        adapter.LoadWithOwnGUI<Progress>();
        FAIL() << "no exception";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), kInvalidOperationDefaultMessage);
    }
    EXPECT_THROW(adapter.SaveWithOwnGUI(std::make_shared<Progress>()),
                 engine::InvalidOperationException);
    EXPECT_FALSE(adapter.IsLoadingInProgress());
    EXPECT_FALSE(adapter.IsSavingInProgress());
    // Empties the log, so that the first line taken below belongs to the save that follows.
    TakeInfo();
    adapter.Save(std::make_shared<Progress>(Progress{3, "after"}));
    auto loaded = LoadProgress();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 3);
    EXPECT_EQ(TakeInfo().front(), "Starting new save");
}

TEST_F(FileStoreTest, ACloneTakesTheFileNameOnly) {
    adapter.fileName = "Custom";
    // Gives the source state that a clone must not take over: it is initialised, and the journal
    // listens to its events.
    adapter.Initialize();
    adapter.Load<Progress>();
    auto& copy = world().Instantiate(adapter);
    EXPECT_EQ(copy.fileName, "Custom");
    EXPECT_FALSE(copy.IsInitialized());
    EXPECT_EQ(copy.OnLoad.Count(), 0u);
}

// Stored texts that once escaped the load as the JSON library's own exceptions and ended the
// process. Each is a typed error naming the file and the field; the file stays as it was.
TEST_F(FileStoreTest, EveryUnreadableStoredTextIsAJsonErrorNamingTheFileAndField) {
    struct Case {
        std::string text;
        std::optional<std::string> field;  // none: not checked
    };
    // 1e400 and -1e999 lie beyond a double's range of about 1.8e308, and 4294967296 is 2 to the
    // 32nd, too large for a 32-bit int. The extra array is not among the fields a save writes, yet
    // a bad number in it still fails the load and is named by its index.
    const Case cases[] = {
        {"277e1555", ""},
        {R"({"level":1e400,"name":"x"})", "level"},
        {R"({"level":5,"name":"x","extra":[1,-1e999]})", "extra[1]"},
        {R"({"level":4294967296})", "level"},
        {R"({"name":7})", "name"},
        {std::string(20000, '['), std::nullopt},
        {"{\"level\":", "level"},
    };
    const auto keystream = ExpectedKeystream(services_test::kDeviceA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        Bytes file(c.text.begin(), c.text.end());
        for (std::size_t i = 0; i < file.size(); ++i)
            file[i] = static_cast<std::uint8_t>((file[i] ^ keystream[i % 128]) + 1);
        WriteFile(FilePath(), file);
        try {
            adapter.Load<Progress>();
            // FAIL would return from the test and skip the remaining cases; ADD_FAILURE lets the
            // loop go on.
            ADD_FAILURE() << "no error";
        } catch (const engine::JsonException& e) {
            EXPECT_NE(e.Message().find("'" + FilePath() + "'"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("storage_test.Progress"), std::string::npos) << e.Message();
            if (c.field) {
                EXPECT_EQ(e.Field(), *c.field) << e.Message();
            }
        }
        EXPECT_FALSE(adapter.IsLoadingInProgress());
        EXPECT_TRUE(journal.Take().empty());
        EXPECT_EQ(ReadFile(FilePath()), file);
    }
}

TEST_F(FileStoreTest, TemporariesOfKilledSavesGoWhenTheStoreNextOpensItsFolder) {
    // The store knows its leftovers by its own file name between the dot and ".tmp-", so those of
    // another store stay.
    WriteFile(data / ".EncryptedData.tmp-x1Y2z3", Bytes{1, 2, 3});
    WriteFile(data / ".Other.tmp-x1Y2z3", Bytes{1});
    // No saved file exists yet; the clean-up comes with the load all the same.
    adapter.Load<Progress>();
    EXPECT_EQ(data.Entries(), std::vector<std::string>{".Other.tmp-x1Y2z3"});
    adapter.Save(std::make_shared<Progress>(Progress{1, "a"}));
    EXPECT_EQ(data.Entries(), (std::vector<std::string>{".Other.tmp-x1Y2z3", "EncryptedData"}));
}

}  // namespace file_store_test
