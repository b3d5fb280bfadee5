#pragma once
#include <memory>

#include "engine/event.h"
#include "services/storage/storage_adapter_request_result.h"
#include "services/storage/storage_data_type.h"

namespace TesselEntity {

class IStorageAdapter;

// (adapter, result, object): the object is the loaded object (Success; none for zero bytes),
// none (Empty, and a successful save) or the failure message as a std::string (Fail).
using StorageResultEvent =
    engine::Event<IStorageAdapter*, StorageAdapterRequestResult, StorageObject>;

// A storage back end as its users see it. Requests are answered through OnLoad and OnSave.
class IStorageAdapter {
  public:
    IStorageAdapter() = default;
    // Listeners belong to the object they were added to: a copy starts without any.
    IStorageAdapter(const IStorageAdapter&) {}
    IStorageAdapter& operator=(const IStorageAdapter&) = delete;
    virtual ~IStorageAdapter() = default;

    virtual bool HasOwnGUI() const = 0;
    StorageResultEvent OnLoad;
    StorageResultEvent OnSave;
    virtual void Initialize() = 0;

    // Requests a load whose result is turned into a T.
    template <class T>
    void Load() {
        LoadAs(StorageDataType::Of<T>());
    }
    // Requests that gameData be stored. The object is shared, not copied: a save that has to
    // wait serialises it as it is when its turn comes.
    template <class T>
    void Save(std::shared_ptr<T> gameData) {
        SaveAs(StorageObject(std::move(gameData)), StorageDataType::Of<T>());
    }
    // The same two through the back end's own screens.
    template <class T>
    void LoadWithOwnGUI() {
        LoadWithOwnGUIAs(StorageDataType::Of<T>());
    }
    template <class T>
    void SaveWithOwnGUI(std::shared_ptr<T> gameData) {
        SaveWithOwnGUIAs(StorageObject(std::move(gameData)), StorageDataType::Of<T>());
    }

    // The requests with the data type named by its descriptor.
    virtual void LoadAs(const StorageDataType& type) = 0;
    virtual void SaveAs(StorageObject gameData, const StorageDataType& type) = 0;
    virtual void LoadWithOwnGUIAs(const StorageDataType& type) = 0;
    virtual void SaveWithOwnGUIAs(StorageObject gameData, const StorageDataType& type) = 0;
};

}  // namespace TesselEntity
