#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/files.h"

namespace engine {
namespace {

// The holder's process id as it wrote it; 0 when it has not written it yet.
long HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                        std::string* refusal,
                                                        std::string* warning) {
    auto refuse = [&](const std::string& why) -> std::unique_ptr<DataFolderLock> {
        if (refusal) *refusal = why;
        return nullptr;
    };
    auto unlocked = [&](const std::string& why) {
        if (warning) *warning = why;
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    };
    try {
        Directory::CreateDirectories(folder);
    } catch (const Exception& e) {
        return unlocked("the data folder '" + folder + "' cannot be made (" + e.Message() +
                        "), so it is not locked");
    }
    const std::string path = Path::Combine(folder, kFileName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return unlocked("the data folder '" + folder + "' cannot be locked (" + path + ": " +
                        std::strerror(errno) + ")");
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        if (err != EWOULDBLOCK) {
            ::close(fd);
            return unlocked("the data folder '" + folder + "' cannot be locked (" + path + ": " +
                            std::strerror(err) + ")");
        }
        // The holder writes its id just after it takes the lock: give it a moment to.
        long holder = HolderOf(fd);
        for (int i = 0; i < 50 && holder == 0; ++i) {
            const timespec pause{0, 2'000'000};
            ::nanosleep(&pause, nullptr);
            holder = HolderOf(fd);
        }
        ::close(fd);
        return refuse("another copy of the game" +
                      (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
                      " is using the data folder '" + folder +
                      "'; close it first, or give this one another data folder (--data-dir)");
    }
    // Written over the last holder's id, and the file cut after it only if that was longer:
    // emptying the file first would free its block, which on some file systems costs every start
    // a wait on the disk (a discard), and a close that flushes the file.
    const std::string id = std::to_string(::getpid()) + "\n";
    struct stat st {};
    if (::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size()) ||
        (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(id.size()) &&
         ::ftruncate(fd, static_cast<off_t>(id.size())) != 0)) {
        // The lock holds all the same; only the other copy's message loses the id.
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
