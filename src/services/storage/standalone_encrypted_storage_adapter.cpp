#include "services/storage/standalone_encrypted_storage_adapter.h"

#include <exception>

#include "engine/errors.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "services/service_manager.h"

namespace TesselEntity {

std::string StandaloneEncryptedStorageAdapter::FilePath() const {
    return engine::Path::Combine(engine::Device::DataDirectory(), fileName);
}

void StandaloneEncryptedStorageAdapter::TidyFolder(const std::string& path) {
    // fileName is public and may change, so the folder is tidied again whenever the path differs
    // from the last one.
    if (path == tidiedPath) return;
    engine::File::RemoveStaleTemporaries(path);
    tidiedPath = path;
}

void StandaloneEncryptedStorageAdapter::LoadData() {
    std::string path = FilePath();
    TidyFolder(path);
    if (!engine::File::Exists(path)) {
        NotifyLoadEmpty();
        return;
    }
    Bytes bytes;
    try {
        bytes = engine::File::ReadAllBytes(path, kMaxFileBytes);
    } catch (const engine::Exception& error) {
        NotifyLoadFail(error.Message());
        return;
    } catch (const std::exception& error) {
        NotifyLoadFail(error.what());
        return;
    }
    for (auto& b : bytes) b = static_cast<std::uint8_t>(b - 1);
    NotifyLoadSuccess(std::move(bytes));
}

void StandaloneEncryptedStorageAdapter::SaveData(Bytes& data) {
    for (auto& b : data) b = static_cast<std::uint8_t>(b + 1);
    const std::string path = FilePath();
    TidyFolder(path);
    try {
        engine::File::WriteAllBytesAtomic(path, data, engine::File::Flush::InBackground);
    } catch (const engine::Exception& error) {
        NotifySaveFail(error.Message());
        return;
    } catch (const std::exception& error) {
        NotifySaveFail(error.what());
        return;
    }
    NotifySaveSuccess();
}

// Throws without a Notify call; CallBackEnd clears the in-progress mark on the way out.
void StandaloneEncryptedStorageAdapter::LoadDataWithOwnGUI() {
    throw engine::InvalidOperationException(kInvalidOperationDefaultMessage);
}

void StandaloneEncryptedStorageAdapter::SaveDataWithOwnGUI(Bytes& /*data*/) {
    throw engine::InvalidOperationException(kInvalidOperationDefaultMessage);
}

}  // namespace TesselEntity
