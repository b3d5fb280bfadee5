#pragma once
// One game per data folder. Two copies of the game on one folder would each write whole files
// from their own memory, and progress would go back and forth between them; the second copy is
// refused instead. The lock is an advisory lock (flock) on a file in the folder, held for the
// life of the object and dropped by the kernel on any exit of the process, a crash or a kill
// included, so it never outlives its holder. The file itself stays, holding the holder's
// process id for the message of the refused copy.
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "instance.lock";

    // Takes the folder's lock (creating the folder and the lock file if need be). None, with a
    // message naming the folder and the other process in refusal, when another process holds
    // it. A folder where no lock file can be made (read-only, missing and not creatable) is no
    // reason to refuse play, since nothing can be saved there either: the lock then holds
    // nothing, and warning says why.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string* refusal,
                                                   std::string* warning = nullptr);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
