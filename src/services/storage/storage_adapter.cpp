/*
 * Runs the request protocol between callers and a back end. A request passes the state checks,
 * marks itself in progress, calls the back end's raw operation and starts a timer; a Notify call,
 * from the back end or the timer, ends it and raises the events. Loads and saves share one data
 * type pointer and exclude each other: a load asked for during a save waits, while a save asked
 * for during a load is refused. The mark is set before the back end runs and cleared before
 * listeners are called, because either may call back into the adapter.
 */
#include "services/storage/storage_adapter.h"

#include "engine/errors.h"
#include "engine/platform/device.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/runtime/string_hash.h"
#include "engine/runtime/system_random.h"
#include "engine/runtime/text_encoding.h"

namespace TesselEntity {
namespace {

// The counters only grow; past the largest value they wrap, as 32-bit arithmetic does.
std::int32_t Next(std::int32_t counter) {
    // Adds as unsigned because signed overflow is undefined: 2147483647 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

void Info(const std::string& line) {
    engine::Log::Info(line);
}

}  // namespace

// ---------------------------------------------------------------- storage form

std::array<std::uint8_t, StorageAdapter::kKeystreamLength> StorageAdapter::Keystream() {
    // The same identifier gives the same seed, so a fresh generator repeats the stream that
    // scrambled the data. Should the identifier change, earlier data no longer decodes.
    engine::SystemRandom random(engine::StringHash(engine::Device::UniqueIdentifier()));
    std::array<std::uint8_t, kKeystreamLength> keystream{};
    random.NextBytes(keystream);
    return keystream;
}

void StorageAdapter::Encrypter(Bytes* data) {
    auto keystream = Keystream();
    if (!data) throw engine::ArgumentNullException("Value cannot be null.", "data");
    // The keystream repeats: byte 130 uses keystream[2].
    for (std::size_t i = 0; i < data->size(); ++i) (*data)[i] ^= keystream[i % kKeystreamLength];
}

Bytes StorageAdapter::SerializeData(const StorageObject& data) {
    // No object is stored as zero bytes, which NotifyLoadSuccess turns back into none without
    // parsing.
    if (!data) return {};
    // Writes with the object's own descriptor, not the type named in the request.
    std::string text = data.Type()->WriteJson(data.Get());
    Bytes bytes(text.begin(), text.end());
    Encrypter(bytes);
    return bytes;
}

StorageObject StorageAdapter::DeserializeData(Bytes& bytes, const StorageDataType& type) {
    // Changes the caller's buffer, so decoding the same buffer twice would scramble it again.
    Encrypter(bytes);
    // Malformed UTF-8 decodes to U+FFFD, as the platform's decoder does; the JSON reader then
    // judges the text.
    std::string text = engine::ToUtf8(engine::ToUtf16(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    return type.ReadJson(text);
}

// ---------------------------------------------------------------- loads

void StorageAdapter::LoadAs(const StorageDataType& type) {
    RequestLoad(type, false);
}

void StorageAdapter::LoadWithOwnGUIAs(const StorageDataType& type) {
    RequestLoad(type, true);
}

void StorageAdapter::RequestLoad(const StorageDataType& type, bool ownGui) {
    // Set before the checks, so a load deferred behind a save still has its type when
    // NotifySaveResult starts it.
    dataType = &type;
    // The second request raises no event of its own; listeners hear the result of the load already
    // running.
    if (isLoadingInProgress) {
        Info("Load. Already loading");
        return;
    }
    if (isSavingInProgress) {
        Info("Load. Saving in progress");
        isLoadWaiting = true;
        return;
    }
    Info("New load");
    StartLoading(ownGui);
}

template <class Operation>
void StorageAdapter::CallBackEnd(bool& inProgress, const std::int32_t& counter,
                                 Operation&& operation) {
    // The counter is a reference, so comparing it later shows whether a nested request has
    // started. With 4 before the call and 5 when the exception arrives, the mark belongs to the
    // newer request and stays set.
    std::int32_t before = counter;
    try {
        operation();
    } catch (...) {
        // A request begun from inside the call (by a listener) keeps its own mark.
        if (counter == before) inProgress = false;
        // Passing the exception on also skips the caller's counter step and timer, so a request
        // that failed this way leaves no timeout behind.
        throw;
    }
}

void StorageAdapter::StartLoading(bool ownGui) {
    // Must precede the call: a back end may answer inside it, and the load Notify methods ignore
    // answers while this is false.
    isLoadingInProgress = true;
    CallBackEnd(isLoadingInProgress, loadRequestCounter, [this, ownGui] {
        if (ownGui) {
            LoadDataWithOwnGUI();
        } else {
            LoadData();
        }
    });
    loadRequestCounter = Next(loadRequestCounter);
    // Started even when the back end has already answered; the timer then finds the mark cleared
    // and does nothing.
    StartRoutine(StartLoadingTimeout(loadRequestCounter));
}

engine::Routine StorageAdapter::StartLoadingTimeout(std::int32_t requestIdentifier) {
    co_await engine::WaitSeconds{Timeout()};
    // Both tests are needed. If load 1 is answered and load 2 is running when the first timer
    // wakes, the mark is set but the counter is 2, so load 2 is not failed early.
    if (isLoadingInProgress && loadRequestCounter == requestIdentifier) {
        NotifyLoadFail("Load timeout.");
    }
}

void StorageAdapter::NotifyLoadSuccess(Bytes bytes) {
    if (!isLoadingInProgress) return;
    Info(TypeName() + ": Load success. Data size: " + std::to_string(bytes.size()) + " bytes.");
    // Cleared before decoding, so a decoding error cannot leave the adapter stuck in the loading
    // state.
    isLoadingInProgress = false;
    StorageObject object;
    if (!bytes.empty()) {
        try {
            object = DeserializeData(bytes, *dataType);
        } catch (const engine::JsonException& error) {
            const std::string source = DataSource();
            // Rethrown with the source and type added and the field kept. No load event is raised
            // in this case; the exception is the only report.
            throw engine::JsonException(
                "The data loaded" + (source.empty() ? std::string() : " from '" + source + "'") +
                    " is not a " + dataType->Name() + ": " + error.Message(),
                error.Field());
        }
    }
    if (OnLoadSuccess.HasListeners()) OnLoadSuccess.Invoke(object);
    if (OnLoad.HasListeners()) OnLoad.Invoke(this, StorageAdapterRequestResult::Success, object);
}

void StorageAdapter::NotifyLoadEmpty() {
    if (!isLoadingInProgress) return;
    Info(TypeName() + ": Empty load.");
    isLoadingInProgress = false;
    if (OnLoadEmpty.HasListeners()) OnLoadEmpty.Invoke();
    if (OnLoad.HasListeners()) OnLoad.Invoke(this, StorageAdapterRequestResult::Empty, {});
}

void StorageAdapter::NotifyLoadFail(const std::string& failMessage) {
    // Also drops a failure that arrives after the load has ended, for instance by timeout.
    if (!isLoadingInProgress) return;
    Info(TypeName() + ": Load failed. " + failMessage);
    isLoadingInProgress = false;
    if (OnLoadFail.HasListeners()) OnLoadFail.Invoke(failMessage);
    if (OnLoad.HasListeners()) {
        OnLoad.Invoke(this, StorageAdapterRequestResult::Fail, StorageObject::Make(failMessage));
    }
}

// ---------------------------------------------------------------- saves

void StorageAdapter::SaveAs(StorageObject gameData, const StorageDataType& type) {
    RequestSave(std::move(gameData), type, false);
}

void StorageAdapter::SaveWithOwnGUIAs(StorageObject gameData, const StorageDataType& type) {
    RequestSave(std::move(gameData), type, true);
}

void StorageAdapter::RequestSave(StorageObject data, const StorageDataType& type, bool ownGui) {
    // The refused object is not kept, and OnSaveFail alone reports the refusal.
    if (isLoadingInProgress) {
        Info("Save. Loading in progress");
        if (OnSaveFail.HasListeners()) OnSaveFail.Invoke("Loading already in progress");
        return;
    }
    if (isSavingInProgress) {
        Info("Save. Already saving");
        // There is one slot, so the latest object wins: with A being saved, asking for B and then
        // C stores only C next, and B is dropped without an event.
        pendingSaveData = std::move(data);
        return;
    }
    Info("Starting new save");
    dataType = &type;
    // Serialised before the saving mark is set, so an error in writing the JSON leaves the adapter
    // idle.
    StartSaving(SerializeData(data), ownGui);
}

void StorageAdapter::StartSaving(Bytes data, bool ownGui) {
    isSavingInProgress = true;
    // The buffer is passed by reference and dies when StartSaving returns. A back end that
    // finishes later must copy or move the bytes first.
    CallBackEnd(isSavingInProgress, saveRequestCounter, [this, &data, ownGui] {
        if (ownGui) {
            SaveDataWithOwnGUI(data);
        } else {
            SaveData(data);
        }
    });
    saveRequestCounter = Next(saveRequestCounter);
    StartRoutine(StartSavingTimeout(saveRequestCounter));
}

engine::Routine StorageAdapter::StartSavingTimeout(std::int32_t requestIdentifier) {
    co_await engine::WaitSeconds{Timeout()};
    // Same pairing as in StartLoadingTimeout: the identifier keeps an old timer from failing a
    // newer save.
    if (isSavingInProgress && saveRequestCounter == requestIdentifier) {
        NotifySaveResult(StorageAdapterRequestResult::Fail, "Save timeout.");
    }
}

void StorageAdapter::NotifySaveSuccess() {
    if (isSavingInProgress) NotifySaveResult(StorageAdapterRequestResult::Success, std::string());
}

void StorageAdapter::NotifySaveFail(const std::string& failMessage) {
    NotifySaveResult(StorageAdapterRequestResult::Fail, failMessage);
}

void StorageAdapter::NotifySaveResult(StorageAdapterRequestResult result,
                                      const std::string& message) {
    // Cleared first, or the RequestSave below would defer the pending object again instead of
    // starting it.
    isSavingInProgress = false;
    if (pendingSaveData) {
        // The deferred save takes the plain path; the ended save's own result is dropped.
        StorageObject taken = std::move(pendingSaveData);
        // The slot must be empty before RequestSave, since that save may end inside the call and
        // come back here; a filled slot would be saved over and over.
        pendingSaveData = StorageObject();
        RequestSave(std::move(taken), *dataType, false);
        // A waiting load stays marked and runs once a save ends with nothing pending.
        return;
    }
    if (result == StorageAdapterRequestResult::Fail) {
        Info(TypeName() + ": Save failed. " + message);
        if (OnSaveFail.HasListeners()) OnSaveFail.Invoke(message);
        if (OnSave.HasListeners()) {
            OnSave.Invoke(this, StorageAdapterRequestResult::Fail, StorageObject::Make(message));
        }
    } else if (result == StorageAdapterRequestResult::Success) {
        Info(TypeName() + ": Save success.");
        if (OnSaveSuccess.HasListeners()) OnSaveSuccess.Invoke();
        if (OnSave.HasListeners()) OnSave.Invoke(this, StorageAdapterRequestResult::Success, {});
    }
    // Comes after the save events, so listeners hear the save's result before the deferred load
    // begins.
    if (isLoadWaiting) {
        // The deferred load takes the plain path, without a "New load" line.
        isLoadWaiting = false;
        StartLoading(false);
    }
}

}  // namespace TesselEntity
