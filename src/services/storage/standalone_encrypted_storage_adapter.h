#pragma once
// The scrambled file store: keeps the stored object in one file in the application's persistent
// data folder. File form: for a UTF-8 JSON text t of n bytes and this device's keystream k, the
// file holds exactly n bytes f[i] = ((t[i] XOR k[i mod 128]) + 1) mod 256, with no header. A file
// is bound to the device that wrote it. Every request is answered inside the call.
#include <cstddef>
#include <string>

#include "services/storage/storage_adapter.h"

namespace TesselEntity {

class StandaloneEncryptedStorageAdapter
    : public engine::ComponentOf<StandaloneEncryptedStorageAdapter, StorageAdapter> {
  public:
    TESSEL_TYPE_NAME_OVERRIDE(StandaloneEncryptedStorageAdapter,
                              "TesselEntity.StandaloneEncryptedStorageAdapter");

    // Setting: the storage file's name in the data folder.
    std::string fileName = "EncryptedData";
    // The largest storage file read: a larger one fails the load with a message naming the
    // file, the limit and its size, as any read error does.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    StandaloneEncryptedStorageAdapter() = default;
    // A copy takes the settings only.
    StandaloneEncryptedStorageAdapter(const StandaloneEncryptedStorageAdapter& other)
        : ComponentOf(other), fileName(other.fileName) {}

    bool HasOwnGUI() const override { return false; }
    bool IsInitialized() const override { return isInitialized; }
    // Touches no file.
    void Initialize() override { isInitialized = true; }

  protected:
    // The persistent data folder joined with fileName.
    std::string FilePath() const;
    float Timeout() const override { return 5.0f; }
    // No file: an empty load. An unreadable file: a failed load with the platform's message.
    // Bytes that are not the stored type raise JsonException naming this file and the field.
    void LoadData() override;
    // Raises every byte by one in place and replaces the file atomically (temporary file in the
    // same folder renamed over the old one, then flushed to disk in the background), so a crash
    // leaves the old or the new file whole and a success survives a kill at once. A failed write
    // is a failed save with the platform's message.
    void SaveData(Bytes& data) override;
    // This store has no screens of its own: both raise InvalidOperationException.
    void LoadDataWithOwnGUI() override;
    void SaveDataWithOwnGUI(Bytes& data) override;
    std::string DataSource() const override { return FilePath(); }

  private:
    // Clears what a save killed midway left in the folder, once per file path.
    void TidyFolder(const std::string& path);

    bool isInitialized = false;
    std::string tidiedPath;
};

}  // namespace TesselEntity
