#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/services_test_support.h"
#include "services/storage_test_support.h"

using namespace TesselEntity;
using storage_test::EventJournal;
using storage_test::Other;
using storage_test::Progress;
using storage_test::ScriptedStorageAdapter;
using Reply = ScriptedStorageAdapter::Reply;

namespace protocol_test {

// Read as a Progress {3,"loaded"} or as an Other {9}: each type takes the fields it knows.
constexpr const char* kLoadedJson = R"({"level":3,"name":"loaded","points":9})";
constexpr const char* kName = "storage_test.ScriptedStorageAdapter";

// Gives the bytes a back end would hand over for this JSON. Encrypter works in place and is its
// own inverse, so the same call serves both directions, and the length stays that of the text.
Bytes StorageForm(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    StorageAdapter::Encrypter(bytes);
    return bytes;
}

class StorageProtocolTest : public services_test::ServicesTest {
  protected:
    // The adapter and the journal are members and already exist here, so events are recorded from
    // the first request of a test onwards.
    StorageProtocolTest() {
        adapter.loadBytes = StorageForm(kLoadedJson);
        journal.Watch(adapter);
    }
    ScriptedStorageAdapter& adapter =
        world().CreateObject("Storage").AddComponent<ScriptedStorageAdapter>();
    EventJournal journal;
};

// ---------------------------------------------------------------- the state table

enum class Act {
    LoadProgress,
    LoadOther,
    SaveProgress,
    SaveOther,  // requests
    // These acts call the report methods directly, so a row can also send a report that no running
    // request is waiting for.
    LoadOk,
    LoadZero,
    LoadEmpty,
    LoadFail,
    SaveOk,
    SaveFail,  // back end reports
    Timeout,   // the wait runs out
};

// A snapshot of the adapter's four state flags, compared member by member. In the table a waiting
// load or a pending save occurs only together with a running save, since an idle adapter starts a
// request at once and a loading one refuses saves.
struct Phase {
    bool loading = false;
    bool saving = false;
    bool loadWaiting = false;
    bool pendingSave = false;
    bool operator==(const Phase&) const = default;
};
constexpr Phase kIdle{};
constexpr Phase kLoading{true, false, false, false};
constexpr Phase kSaving{false, true, false, false};

struct Row {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<Act> given;  // brings the adapter into the state; its lines and events are dropped
    std::vector<Act> when;
    std::vector<std::string> log;  // "{0}" is the adapter's type name, "{n}" the loaded size
    std::vector<std::string> events;
    Phase next;
};

// Named in test listings by its case, not by its bytes (which hold addresses).
void PrintTo(const Row& c, std::ostream* os) {
    *os << c.name;
}

// These strings must stay above kTable. Globals in one source file are initialised in order of
// definition, and the table copies them while it is being built.
const std::string kSuccess = "{0}: Save success.";
const std::string kLoadedSize = "{0}: Load success. Data size: {n} bytes.";
// The specific event comes before the general one, and the rows for loads and failed saves keep
// the same order.
const std::vector<std::string> kSaveOkEvents{"OnSaveSuccess", "OnSave(Success,none)"};

// A deferred save takes priority over a deferred load. In DeferredSaveBeforeDeferredLoad the first
// SaveOk finds a pending save, so it logs only "Starting new save", raises nothing and leaves the
// load waiting. The second SaveOk finds none, so it logs success, raises both events and then
// starts the load without a "New load" line, ending in kLoading. Late reports differ by kind: load
// reports and save successes are dropped when no such request is running, but a save failure is
// still logged and raised.
const std::vector<Row> kTable = {
    {"IdleLoad", {}, {Act::LoadProgress}, {"New load"}, {}, kLoading},
    {"IdleSave", {}, {Act::SaveProgress}, {"Starting new save"}, {}, kSaving},
    {"LoadingLoadChangesTheType",
     {Act::LoadProgress},
     {Act::LoadOther, Act::LoadOk},
     {"Load. Already loading", kLoadedSize},
     {"OnLoadSuccess(Other{9})", "OnLoad(Success,Other{9})"},
     kIdle},
    {"LoadingSaveIsRefused",
     {Act::LoadProgress},
     {Act::SaveProgress},
     {"Save. Loading in progress"},
     {"OnSaveFail('Loading already in progress')"},
     kLoading},
    {"LoadingSuccess",
     {Act::LoadProgress},
     {Act::LoadOk},
     {kLoadedSize},
     {"OnLoadSuccess(Progress{3,loaded})", "OnLoad(Success,Progress{3,loaded})"},
     kIdle},
    {"LoadingSuccessWithZeroBytes",
     {Act::LoadProgress},
     {Act::LoadZero},
     {"{0}: Load success. Data size: 0 bytes."},
     {"OnLoadSuccess(none)", "OnLoad(Success,none)"},
     kIdle},
    {"LoadingEmpty",
     {Act::LoadProgress},
     {Act::LoadEmpty},
     {"{0}: Empty load."},
     {"OnLoadEmpty", "OnLoad(Empty,none)"},
     kIdle},
    {"LoadingFail",
     {Act::LoadProgress},
     {Act::LoadFail},
     {"{0}: Load failed. disk on fire"},
     {"OnLoadFail('disk on fire')", "OnLoad(Fail,'disk on fire')"},
     kIdle},
    {"LoadingTimeout",
     {Act::LoadProgress},
     {Act::Timeout},
     {"{0}: Load failed. Load timeout."},
     {"OnLoadFail('Load timeout.')", "OnLoad(Fail,'Load timeout.')"},
     kIdle},
    {"SavingLoadIsDeferred",
     {Act::SaveProgress},
     {Act::LoadOther},
     {"Load. Saving in progress"},
     {},
     {false, true, true, false}},
    {"SavingSaveIsDeferred",
     {Act::SaveProgress},
     {Act::SaveOther},
     {"Save. Already saving"},
     {},
     {false, true, false, true}},
    {"SavingSuccess", {Act::SaveProgress}, {Act::SaveOk}, {kSuccess}, kSaveOkEvents, kIdle},
    {"SavingFail",
     {Act::SaveProgress},
     {Act::SaveFail},
     {"{0}: Save failed. disk full"},
     {"OnSaveFail('disk full')", "OnSave(Fail,'disk full')"},
     kIdle},
    {"SavingTimeout",
     {Act::SaveProgress},
     {Act::Timeout},
     {"{0}: Save failed. Save timeout."},
     {"OnSaveFail('Save timeout.')", "OnSave(Fail,'Save timeout.')"},
     kIdle},
    {"SavingSuccessThenTheDeferredLoadBeginsWithoutNewLoad",
     {Act::SaveProgress, Act::LoadOther},
     {Act::SaveOk, Act::LoadOk},
     {kSuccess, kLoadedSize},
     {"OnSaveSuccess", "OnSave(Success,none)", "OnLoadSuccess(Other{9})",
      "OnLoad(Success,Other{9})"},
     kIdle},
    {"SavingFailThenTheDeferredLoadBegins",
     {Act::SaveProgress, Act::LoadOther},
     {Act::SaveFail},
     {"{0}: Save failed. disk full"},
     {"OnSaveFail('disk full')", "OnSave(Fail,'disk full')"},
     kLoading},
    {"DeferredSaveBeginsOnSuccess",
     {Act::SaveProgress, Act::SaveOther},
     {Act::SaveOk},
     {"Starting new save"},
     {},
     kSaving},
    {"DeferredSaveBeginsOnFail",
     {Act::SaveProgress, Act::SaveOther},
     {Act::SaveFail},
     {"Starting new save"},
     {},
     kSaving},
    {"DeferredSaveBeginsOnTimeout",
     {Act::SaveProgress, Act::SaveOther},
     {Act::Timeout},
     {"Starting new save"},
     {},
     kSaving},
    {"DeferredSaveBeforeDeferredLoad",
     {Act::SaveProgress, Act::LoadOther, Act::SaveOther},
     {Act::SaveOk, Act::SaveOk},
     {"Starting new save", kSuccess},
     kSaveOkEvents,
     kLoading},
    {"NotLoadingLoadReportsAreIgnored",
     {},
     {Act::LoadOk, Act::LoadZero, Act::LoadEmpty, Act::LoadFail},
     {},
     {},
     kIdle},
    {"LateLoadReportAfterTimeoutIsIgnored",
     {Act::LoadProgress, Act::Timeout},
     {Act::LoadOk},
     {},
     {},
     kIdle},
    {"NotSavingSaveSuccessIsIgnored", {}, {Act::SaveOk}, {}, {}, kIdle},
    {"LateSaveFailWhileIdleIsReported",
     {},
     {Act::SaveFail},
     {"{0}: Save failed. disk full"},
     {"OnSaveFail('disk full')", "OnSave(Fail,'disk full')"},
     kIdle},
    {"LateSaveFailAfterTimeoutIsReported",
     {Act::SaveProgress, Act::Timeout},
     {Act::SaveFail},
     {"{0}: Save failed. disk full"},
     {"OnSaveFail('disk full')", "OnSave(Fail,'disk full')"},
     kIdle},
    {"LateSaveFailWhileLoadingLeavesTheLoad",
     {Act::LoadProgress},
     {Act::SaveFail},
     {"{0}: Save failed. disk full"},
     {"OnSaveFail('disk full')", "OnSave(Fail,'disk full')"},
     kLoading},
};

class StorageStateTable : public StorageProtocolTest, public ::testing::WithParamInterface<Row> {
  protected:
    void Do(Act act) {
        switch (act) {
            case Act::LoadProgress:
                adapter.Load<Progress>();
                break;
            case Act::LoadOther:
                adapter.Load<Other>();
                break;
            case Act::SaveProgress:
                adapter.Save(std::make_shared<Progress>(Progress{1, "p"}));
                break;
            case Act::SaveOther:
                adapter.Save(std::make_shared<Other>(Other{7}));
                break;
            case Act::LoadOk:
                adapter.NotifyLoadSuccess(adapter.loadBytes);
                break;
            case Act::LoadZero:
                // No bytes at all still count as a successful load whose object is none. That is a
                // different outcome from NotifyLoadEmpty, which raises the Empty events.
                adapter.NotifyLoadSuccess({});
                break;
            case Act::LoadEmpty:
                adapter.NotifyLoadEmpty();
                break;
            case Act::LoadFail:
                adapter.NotifyLoadFail("disk on fire");
                break;
            case Act::SaveOk:
                adapter.NotifySaveSuccess();
                break;
            case Act::SaveFail:
                adapter.NotifySaveFail("disk full");
                break;
            case Act::Timeout:
                // The margin takes the clock just past the limit. It is also short enough that a
                // deferred save started by this timeout does not run out itself, which
                // DeferredSaveBeginsOnTimeout relies on.
                AdvanceGameSeconds(adapter.timeout + 0.05);
                break;
        }
    }
    // Replaces the first occurrence of each placeholder and leaves other lines as they are. For
    // kLoadedJson "{n}" becomes 38, since scrambling does not change the length.
    static std::string Expand(std::string line) {
        auto replace = [&](const std::string& from, const std::string& to) {
            if (auto at = line.find(from); at != std::string::npos)
                line.replace(at, from.size(), to);
        };
        replace("{0}", kName);
        replace("{n}", std::to_string(std::string(kLoadedJson).size()));
        return line;
    }
};

TEST_P(StorageStateTable, LogEventsAndNextState) {
    const Row& row = GetParam();
    for (Act act : row.given) Do(act);
    // Both the log and the journal must be emptied here, or the output of the set-up acts would be
    // compared as if the acts under test had caused it.
    TakeInfo();
    journal.Take();
    for (Act act : row.when) Do(act);

    std::vector<std::string> expectedLog;
    for (const auto& line : row.log) expectedLog.push_back(Expand(line));
    EXPECT_EQ(TakeInfo(), expectedLog);
    EXPECT_EQ(journal.Take(), row.events);
    Phase now{adapter.IsLoadingInProgress(), adapter.IsSavingInProgress(), adapter.IsLoadWaiting(),
              adapter.HasPendingSave()};
    EXPECT_EQ(now, row.next) << "loading " << now.loading << ", saving " << now.saving
                             << ", load waiting " << now.loadWaiting << ", pending save "
                             << now.pendingSave;
    // Loading and saving are never in progress together.
    EXPECT_FALSE(now.loading && now.saving);
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageStateTable, ::testing::ValuesIn(kTable),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- edge cases

TEST_F(StorageProtocolTest, AnAnswerInsideTheCallEndsTheRequestBeforeTheCounterMoves) {
    // With these replies the back end reports success before Load or Save has returned to the
    // caller.
    adapter.loadReply = Reply::Success;
    adapter.saveReply = Reply::Success;
    std::int32_t countedDuringAnswer = -1;
    adapter.OnLoadSuccess.Add(
        [&](StorageObject) { countedDuringAnswer = adapter.LoadRequestCounter(); });
    adapter.Load<Progress>();
    adapter.Save(std::make_shared<Progress>());
    // The handler ran inside Load and still saw 0. The counter moves only after the back end call
    // has returned, so it cannot serve as the number of the current request during an immediate
    // answer.
    EXPECT_EQ(countedDuringAnswer, 0);
    EXPECT_EQ(adapter.LoadRequestCounter(), 1);
    EXPECT_EQ(adapter.SaveRequestCounter(), 1);
    EXPECT_EQ(TakeInfo(),
              (std::vector<std::string>{
                  "New load", std::string(kName) + ": Load success. Data size: 38 bytes.",
                  "Starting new save", std::string(kName) + ": Save success."}));
    journal.Take();
    AdvanceGameSeconds(adapter.timeout * 2);  // the timeout routines find nothing in progress
    EXPECT_TRUE(TakeInfo().empty());
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(StorageProtocolTest, TimeoutsRunInGameTimeAndStandStillWhilePaused) {
    adapter.Load<Progress>();
    world().time().SetTimeScale(0);
    // Steps are counted here because AdvanceGameSeconds waits for game time to move and would loop
    // forever at a time scale of 0.
    world().Step(600);  // ten seconds of real time
    EXPECT_TRUE(adapter.IsLoadingInProgress());
    world().time().SetTimeScale(1);
    // Stops 0.1 seconds short of the limit, and the next 0.15 take it 0.05 past. The frames spent
    // paused therefore added nothing to the wait.
    AdvanceGameSeconds(adapter.timeout - 0.1);
    EXPECT_TRUE(adapter.IsLoadingInProgress());
    AdvanceGameSeconds(0.15);
    EXPECT_FALSE(adapter.IsLoadingInProgress());
}

TEST_F(StorageProtocolTest, OnlyTheLatestRequestsTimeoutCounts) {
    adapter.Load<Progress>();
    AdvanceGameSeconds(1.0);
    adapter.NotifyLoadEmpty();
    adapter.Load<Progress>();  // a later load: the first routine's identifier is stale
    // The first request is now 2.1 seconds old and the second 1.1. If the first routine could
    // still end a load, it would have cut the second one short here.
    AdvanceGameSeconds(1.1);
    EXPECT_TRUE(adapter.IsLoadingInProgress());
    AdvanceGameSeconds(1.0);
    EXPECT_FALSE(adapter.IsLoadingInProgress());
    // Only the last entry is checked, because the journal also holds the events of the empty load
    // that ended the first request.
    EXPECT_EQ(journal.Take().back(), "OnLoad(Fail,'Load timeout.')");
}

TEST_F(StorageProtocolTest, ThreeSavesDuringARunningSaveStoreOnlyTheThird) {
    adapter.Save(std::make_shared<Progress>(Progress{1, "running"}));
    // Each save replaces the one already pending, so levels 2 and 3 are lost without an event. The
    // back end receives level 1 and then level 4.
    for (int i = 2; i <= 4; ++i) adapter.Save(std::make_shared<Progress>(Progress{i, "deferred"}));
    adapter.NotifySaveSuccess();
    EXPECT_TRUE(journal.Take().empty());  // the running save's own result raises nothing
    ASSERT_EQ(adapter.saved.size(), 2u);
    // Decoding is done on a copy, so the bytes recorded by the back end stay as they arrived.
    Bytes stored = adapter.saved[1];
    auto object = StorageAdapter::DeserializeData(stored, StorageDataType::Of<Progress>());
    EXPECT_EQ(object.As<Progress>()->level, 4);
    adapter.NotifySaveSuccess();
    EXPECT_EQ(journal.Take(), kSaveOkEvents);
}

TEST_F(StorageProtocolTest, ADeferredObjectIsSerialisedAsItIsWhenTheRunningSaveEnds) {
    auto progress = std::make_shared<Progress>(Progress{1, "before"});
    adapter.Save(std::make_shared<Other>(Other{1}));
    adapter.Save(progress);
    // The adapter keeps the shared object and not a snapshot of it, so this change is still
    // stored. The change to "later" comes after the deferred save has been serialised and has no
    // effect on it.
    progress->name = "when the running save ended";
    adapter.NotifySaveSuccess();
    progress->name = "later";
    ASSERT_EQ(adapter.saved.size(), 2u);
    Bytes stored = adapter.saved[1];
    auto object = StorageAdapter::DeserializeData(stored, StorageDataType::Of<Progress>());
    EXPECT_EQ(object.As<Progress>()->name, "when the running save ended");
}

TEST_F(StorageProtocolTest, DeferredRequestsTakeThePlainPathWhateverTheirOrigin) {
    adapter.SaveWithOwnGUI(std::make_shared<Progress>());
    // The save from the line above is still running, so this one is deferred, as is the load
    // below. The own-GUI method has therefore been entered once only.
    adapter.SaveWithOwnGUI(std::make_shared<Progress>());
    adapter.LoadWithOwnGUI<Progress>();
    EXPECT_EQ(adapter.ownGuiSaveCalls, 1);
    adapter.NotifySaveSuccess();  // the deferred save goes through SaveData
    EXPECT_EQ(adapter.ownGuiSaveCalls, 1);
    EXPECT_EQ(adapter.saved.size(), 2u);
    adapter.NotifySaveSuccess();  // and the deferred load through LoadData
    EXPECT_EQ(adapter.loadCalls, 1);
    EXPECT_EQ(adapter.ownGuiLoadCalls, 0);
    // Ends without a back end call because the deferred load is still running. After the empty
    // report the adapter is idle again, and the next call is the first to reach the own-GUI load.
    adapter.LoadWithOwnGUI<Progress>();  // already loading
    adapter.NotifyLoadEmpty();
    adapter.LoadWithOwnGUI<Progress>();
    EXPECT_EQ(adapter.ownGuiLoadCalls, 1);
}

TEST_F(StorageProtocolTest, BytesThatAreNotTheRequestedTypeRaiseAfterTheLoadHasEnded) {
    adapter.Load<Progress>();
    TakeInfo();
    // The text is a JSON array cut off after four bytes. The parse error leaves through
    // NotifyLoadSuccess, so it reaches whoever delivered the bytes, and no load event is raised.
    EXPECT_THROW(adapter.NotifyLoadSuccess(StorageForm("[1,2")), engine::JsonException);
    // The loading state is cleared before the bytes are parsed. Otherwise the exception would
    // leave it set, and the Load below would log "Already loading" instead of "New load".
    EXPECT_FALSE(adapter.IsLoadingInProgress());
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(TakeInfo(), (std::vector<std::string>{std::string(kName) +
                                                    ": Load success. Data size: 4 bytes."}));
    adapter.Load<Progress>();
    EXPECT_EQ(TakeInfo(), (std::vector<std::string>{"New load"}));
}

// A back end operation that throws must not leave the adapter marked busy for good.
TEST_F(StorageProtocolTest, ABackEndThatThrowsLeavesTheAdapterFreeForLaterRequests) {
    adapter.loadReply = Reply::Throw;
    adapter.saveReply = Reply::Throw;
    EXPECT_THROW(adapter.LoadWithOwnGUI<Progress>(), std::runtime_error);
    EXPECT_FALSE(adapter.IsLoadingInProgress());
    // The counter advances only once the back end call has returned normally, so a request that
    // threw is not counted.
    EXPECT_EQ(adapter.LoadRequestCounter(), 0);
    EXPECT_THROW(adapter.Save(std::make_shared<Progress>()), std::runtime_error);
    EXPECT_FALSE(adapter.IsSavingInProgress());

    adapter.loadReply = Reply::Empty;
    adapter.saveReply = Reply::Success;
    TakeInfo();
    adapter.Load<Progress>();
    adapter.Save(std::make_shared<Progress>());
    EXPECT_EQ(TakeInfo(), (std::vector<std::string>{
                              "New load", std::string(kName) + ": Empty load.", "Starting new save",
                              std::string(kName) + ": Save success."}));
    // No timeout routine was left behind by the failed requests.
    AdvanceGameSeconds(adapter.timeout * 2);
    EXPECT_TRUE(TakeInfo().empty());
}

TEST_F(StorageProtocolTest, NoneSavesAsZeroBytesAndLoadsBackAsNone) {
    adapter.Save(std::shared_ptr<Progress>());
    ASSERT_EQ(adapter.saved.size(), 1u);
    // A null object is not skipped: the back end is still called, with an empty buffer. The table
    // row LoadingSuccessWithZeroBytes shows the way back, where zero bytes load as none.
    EXPECT_TRUE(adapter.saved[0].empty());
}

TEST(StorageForm, EncrypterIsItsOwnInverseAndRefusesNone) {
    // The lowest and highest byte values are included because stored data is binary, and a zero
    // byte must not end it early.
    Bytes text{'{', '}', 0, 255};
    Bytes scrambled = text;
    StorageAdapter::Encrypter(scrambled);
    EXPECT_NE(scrambled, text);
    StorageAdapter::Encrypter(scrambled);
    EXPECT_EQ(scrambled, text);
    try {
        // A null argument is refused with an exception that names the parameter. An empty buffer
        // is a different case and is what saving none produces.
        StorageAdapter::Encrypter(nullptr);
        FAIL() << "no exception";
    } catch (const engine::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "data");
    }
}

TEST(StorageForm, DescriptorsNameTheTypeAndReadItsJson) {
    const StorageDataType& type = StorageDataType::Of<Progress>();
    // Each type has one shared descriptor, so two descriptors can be compared by address.
    EXPECT_EQ(&type, &StorageDataType::Of<Progress>());
    EXPECT_EQ(type.Name(), "storage_test.Progress");
    // Reading is lenient: the unknown field is skipped, and the missing level keeps its default of
    // 0.
    StorageObject read = type.ReadJson(R"({"name":"n","unknown":1})");
    ASSERT_TRUE(read.As<Progress>());
    EXPECT_EQ(read.As<Progress>()->name, "n");
    EXPECT_EQ(read.As<Progress>()->level, 0);
    // Asking for the wrong type gives null instead of throwing, so callers must test the result
    // before using it.
    EXPECT_EQ(read.As<Other>(), nullptr);
    // Writing puts out every field, defaults included, so the level that was absent from the input
    // appears here as 0.
    EXPECT_EQ(type.WriteJson(read.Get()), R"({"level":0,"name":"n"})");
}

}  // namespace protocol_test
