#include "engine/platform/data_folder_lock.h"

namespace engine {

// A page cannot hold a file lock that another tab would see: the page itself takes a Web Lock
// (navigator.locks) for the saves before the game starts, and a second tab of the game waits on
// an explanation instead of starting. Here the lock holds nothing.
std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string&, std::string*,
                                                        std::string*) {
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
}

// No descriptor to close (-1).
DataFolderLock::~DataFolderLock() {
    static_cast<void>(fd_);
}

}  // namespace engine
