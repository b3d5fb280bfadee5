/*
 * Funnels the results of many adapters into one pair of events. AttachHooks puts a lambda on an
 * adapter's load event and another on its save event; each lambda resolves its handle and calls
 * the matching private handler, which raises the manager's own event. Both subscriptions carry the
 * manager's address as owner, the key by which DetachHooks finds them again.
 */
#include "services/storage/storage_manager.h"

namespace TesselEntity {

void StorageManager::AttachHooks(StorageAdapter& adapter) {
    // Handlers hold a weak handle, so an adapter that outlives its manager never calls into it.
    engine::Handle<StorageManager> self(this);
    adapter.OnLoad.Add(
        [self](IStorageAdapter* source, StorageAdapterRequestResult result, StorageObject object) {
            if (StorageManager* manager = self.Get()) {
                manager->OnStorageAdapterLoaded(source, result, std::move(object));
            }
        },
        this);
    adapter.OnSave.Add(
        [self](IStorageAdapter* source, StorageAdapterRequestResult result, StorageObject object) {
            if (StorageManager* manager = self.Get()) {
                manager->OnStorageAdapterSaved(source, result, std::move(object));
            }
        },
        this);
}

void StorageManager::DetachHooks(StorageAdapter& adapter) {
    adapter.OnLoad.RemoveAll(this);
    adapter.OnSave.RemoveAll(this);
}

std::string StorageManager::MissingAdapterMessage(const std::string& /*typeName*/) const {
    return kInvalidOperationDefaultMessage;
}

void StorageManager::OnStorageAdapterLoaded(IStorageAdapter* adapter,
                                            StorageAdapterRequestResult result,
                                            StorageObject object) {
    // The object is moved into the event, so nothing after this line may read it. Without
    // listeners the result ends here and the object goes with the parameter.
    if (OnLoad.HasListeners()) OnLoad.Invoke(adapter, result, std::move(object));
}

void StorageManager::OnStorageAdapterSaved(IStorageAdapter* adapter,
                                           StorageAdapterRequestResult result,
                                           StorageObject object) {
    if (OnSave.HasListeners()) OnSave.Invoke(adapter, result, std::move(object));
}

}  // namespace TesselEntity
