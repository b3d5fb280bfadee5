#pragma once
// The storage request protocol. A back end implements four raw operations (read bytes, write
// bytes, and both through its own screens) and reports each outcome through a Notify call; this
// base owns the rest: one request at a time, a deferred save and a deferred load, a time limit in
// game time on every request, the conversions to and from the storage form, the log lines and
// the events.
//
// Log lines (information level; {0} is TypeName()): "New load", "Load. Already loading",
// "Load. Saving in progress", "Starting new save", "Save. Already saving",
// "Save. Loading in progress", "{0}: Load success. Data size: {1} bytes.", "{0}: Empty load.",
// "{0}: Load failed. {1}", "{0}: Save success.", "{0}: Save failed. {1}".
//
// Main thread only: a back end whose platform answers elsewhere brings the answer here first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/event.h"
#include "services/storage/i_storage_adapter.h"
#include "services/type_name.h"

namespace TesselEntity {

using Bytes = std::vector<std::uint8_t>;

class StorageAdapter : public engine::Component, public IStorageAdapter {
  public:
    TESSEL_TYPE_NAME(StorageAdapter, "TesselEntity.StorageAdapter");
    static constexpr std::size_t kKeystreamLength = 128;

    StorageAdapter() = default;
    // A copy (a clone of a template) starts idle, with no listeners.
    StorageAdapter(const StorageAdapter& other)
        : engine::Component(other), IStorageAdapter(other) {}

    // The namespace-qualified name of the adapter's own type, as its log lines show it.
    virtual std::string TypeName() const { return RuntimeTypeName(typeid(*this)); }

    bool HasOwnGUI() const override = 0;
    virtual bool IsInitialized() const = 0;
    void Initialize() override = 0;

    // The requests (see IStorageAdapter for the typed forms). They are accepted in every state,
    // before Initialize() and whatever HasOwnGUI says.
    void LoadAs(const StorageDataType& type) override;
    void SaveAs(StorageObject gameData, const StorageDataType& type) override;
    void LoadWithOwnGUIAs(const StorageDataType& type) override;
    void SaveWithOwnGUIAs(StorageObject gameData, const StorageDataType& type) override;

    // Further events, each raised before OnLoad or OnSave.
    engine::Event<> OnLoadEmpty;
    engine::Event<std::string> OnLoadFail;
    engine::Event<StorageObject> OnLoadSuccess;  // the object, or none for zero bytes
    engine::Event<std::string> OnSaveFail;       // also a save refused during a load
    engine::Event<> OnSaveSuccess;

    // The storage form: the object's JSON text in UTF-8 (no byte-order mark), scrambled by
    // Encrypter. A none object gives no bytes.
    static Bytes SerializeData(const StorageObject& data);
    // Unscrambles bytes in place, decodes them as UTF-8 and reads an object of the type.
    // Raises engine::JsonException when the text is not JSON of that type.
    static StorageObject DeserializeData(Bytes& bytes, const StorageDataType& type);
    // XORs byte i with keystream byte (i mod 128), in place; its own inverse. A null data
    // raises engine::ArgumentNullException naming "data".
    static void Encrypter(Bytes* data);
    static void Encrypter(Bytes& data) { Encrypter(&data); }
    // This device's keystream: 128 draws of the runtime's subtractive generator seeded with
    // the string hash of the device's unique identifier. Built anew on every call, never stored.
    static std::array<std::uint8_t, kKeystreamLength> Keystream();

    // The protocol's state, for inspection.
    bool IsLoadingInProgress() const { return isLoadingInProgress; }
    bool IsSavingInProgress() const { return isSavingInProgress; }
    bool IsLoadWaiting() const { return isLoadWaiting; }
    bool HasPendingSave() const { return pendingSaveData.HasValue(); }
    // The type the next successful load is turned into, or nullptr before any request.
    const StorageDataType* DataType() const { return dataType; }
    std::int32_t LoadRequestCounter() const { return loadRequestCounter; }
    std::int32_t SaveRequestCounter() const { return saveRequestCounter; }

  protected:
    // Seconds of game time a request may take before it is failed.
    virtual float Timeout() const = 0;
    // Each load operation ends, at once or later, with exactly one of NotifyLoadSuccess,
    // NotifyLoadEmpty or NotifyLoadFail; each save operation with NotifySaveSuccess or
    // NotifySaveFail. They may report before they return.
    virtual void LoadData() = 0;
    virtual void LoadDataWithOwnGUI() = 0;
    virtual void SaveData(Bytes& data) = 0;
    virtual void SaveDataWithOwnGUI(Bytes& data) = 0;

    // Where the back end keeps its data (a file's path), for error messages; empty when it has
    // nothing to name.
    virtual std::string DataSource() const { return {}; }

    // The bytes read, in storage form. Ignored when no load is in progress. An error in turning
    // them into an object reaches the caller of this, after the load has been marked ended: a
    // JsonException naming the data source, the type and the field.
    void NotifyLoadSuccess(Bytes bytes);
    void NotifyLoadEmpty();
    void NotifyLoadFail(const std::string& failMessage);
    // Ignored when no save is in progress.
    void NotifySaveSuccess();
    // Honoured in every state: it ends whatever save is running.
    void NotifySaveFail(const std::string& failMessage);

  private:
    // The request protocol, shared by the plain and the own-screen forms.
    void RequestLoad(const StorageDataType& type, bool ownGui);
    void RequestSave(StorageObject data, const StorageDataType& type, bool ownGui);
    void StartLoading(bool ownGui);
    void StartSaving(Bytes data, bool ownGui);
    void NotifySaveResult(StorageAdapterRequestResult result, const std::string& message);
    engine::Routine StartLoadingTimeout(std::int32_t requestIdentifier);
    engine::Routine StartSavingTimeout(std::int32_t requestIdentifier);
    // Calls a back end operation; should it throw, the in-progress mark the request set is
    // cleared first, so the adapter still takes later requests.
    template <class Operation>
    void CallBackEnd(bool& inProgress, const std::int32_t& counter, Operation&& operation);

    const StorageDataType* dataType = nullptr;
    StorageObject pendingSaveData;
    bool isSavingInProgress = false;
    bool isLoadingInProgress = false;
    bool isLoadWaiting = false;
    std::int32_t loadRequestCounter = 0;
    std::int32_t saveRequestCounter = 0;
};

}  // namespace TesselEntity
