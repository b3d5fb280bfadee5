#pragma once
// The storage service manager: brings its adapters up (see service_manager.h), merges their
// results into its own OnLoad and OnSave, and can save one object through all of them. Loads go
// through one adapter (Current, GetAdapter<T>()).
#include <memory>
#include <string>
#include <vector>

#include "services/service_manager.h"
#include "services/storage/storage_adapter.h"

namespace TesselEntity {

class StorageManager
    : public engine::ComponentOf<StorageManager, SelectableServiceManager<StorageAdapter>> {
  public:
    TESSEL_TYPE_NAME(StorageManager, "TesselEntity.StorageManager");

    StorageManager() = default;
    StorageManager(const StorageManager& other) : ComponentOf(other) {}

    // Results of every adapter the initialisation routine has reached, from that frame on.
    StorageResultEvent OnLoad;
    StorageResultEvent OnSave;

    // Save<T>(saveData) on every adapter in list order; each applies its own rules (begins,
    // defers, or refuses while loading).
    template <class T>
    void SaveOnAllStorages(std::shared_ptr<T> saveData) {
        // A copy: a listener may re-initialise the manager while the saves run.
        const std::vector<engine::Handle<StorageAdapter>> list = adapters;
        for (const auto& h : list) {
            if (StorageAdapter* adapter = h.Get()) adapter->Save<T>(saveData);
        }
    }

    template <class T>
    T* FindStorageAdapterOfType() const {
        return FindOfType<T>();
    }

  protected:
    void AttachHooks(StorageAdapter& adapter) override;
    void DetachHooks(StorageAdapter& adapter) override;
    // This manager's SetCurrentAdapter raises its error without a message of its own.
    std::string MissingAdapterMessage(const std::string& typeName) const override;

  private:
    void OnStorageAdapterLoaded(IStorageAdapter* adapter, StorageAdapterRequestResult result,
                                StorageObject object);
    void OnStorageAdapterSaved(IStorageAdapter* adapter, StorageAdapterRequestResult result,
                               StorageObject object);
};

}  // namespace TesselEntity
