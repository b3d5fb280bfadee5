#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "compat/rename.h"
#include "engine/platform/log.h"
#include "engine/platform/save_tally.h"
#include "engine/runtime/text_encoding.h"

namespace engine {
namespace {

// Paths reach C calls as NUL-terminated strings: an embedded NUL would silently name another file.
std::string CheckedPath(std::string_view path, const char* paramName = "path") {
    if (path.empty()) throw ArgumentException("The value cannot be an empty string.", paramName);
    if (path.find('\0') != std::string_view::npos)
        throw ArgumentException("Null character in path.", paramName);
    return std::string(path);
}

// A bare name such as "a.txt" has no folder part, so the current folder "." stands in for it.
std::string ParentOf(const std::string& path) {
    std::string dir = Path::GetDirectoryName(path);
    return dir.empty() ? std::string(".") : dir;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Turns an errno from an operation on path into the matching exception kind.
[[noreturn]] void ThrowForErrno(int err, const std::string& path) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            if (err == ENOENT && IsDirectory(ParentOf(path)))
                throw FileNotFoundException("Could not find file '" + path + "'.", path, err);
            throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.",
                                             path, err);
        case EACCES:
        case EPERM:
        case EISDIR:
            throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.", path,
                                              err);
        case EEXIST:
            throw IOException("The file '" + path + "' already exists.", path, err);
        default:
            throw IOException(std::string(std::strerror(err)) + " : '" + path + "'", path, err);
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Gives the descriptor up to the caller, who closes it.
    [[nodiscard]] int Release() { return std::exchange(fd_, -1); }
    // Closes now and reports the error: on some file systems a failed close is a failed write.
    int Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// A simulated failure of the folder flush in an atomic write. An err of 0 means none; atOpen
// chooses whether opening the folder fails or its fsync does.
struct FolderFault {
    int err = 0;
    bool atOpen = false;
};
std::mutex folderFaultMutex;
FolderFault folderFault;

FolderFault TakeFolderFault() {
    std::lock_guard lock(folderFaultMutex);
    // Read and cleared in one step under the lock, so a single write receives the fault.
    return std::exchange(folderFault, FolderFault{});
}

// ".NAME.tmp-": the start of every temporary of an atomic write of NAME.
std::string TemporaryPrefix(const std::string& name) {
    return "." + name + ".tmp-";
}

std::string KindOfFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// "1 MiB", "4 MiB", "64 KiB", or bytes.
std::string SizeName(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void ThrowTooLarge(const std::string& path, std::uint64_t size, std::uint64_t limit,
                                bool atLeast) {
    throw FileTooLargeException("The file '" + path + "' is " + (atLeast ? "at least " : "") +
                                    std::to_string(size) + " bytes, more than the " +
                                    SizeName(limit) + " it may hold; it is not read.",
                                path, size, limit);
}

// A new temporary beside the file: a hidden name no other writer uses, opened exclusively with
// mode 0666 so that the process's umask applies as to any file it creates. Returns -1 with errno.
int CreateTemporary(std::string& temp, const std::string& folder, const std::string& name) {
    static std::atomic<std::uint64_t> counter{0};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::uint64_t x = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                          static_cast<std::uint64_t>(now.tv_nsec) ^
                          (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
                          (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
        // splitmix64's finaliser spreads every input bit over the name.
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        std::string suffix(6, 'a');
        for (char& c : suffix) {
            c = kLetters[x % (sizeof kLetters - 1)];
            x /= sizeof kLetters - 1;
        }
        temp = Path::Combine(folder, TemporaryPrefix(name) + suffix);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Flushes a folder, so that a rename in it survives a power cut: 0, or the error.
int FlushFolder(const std::string& folder) {
    const FolderFault fault = TakeFolderFault();
    if (fault.atOpen) return fault.err;
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return errno;
    if (fault.err != 0) return fault.err;
    return ::fsync(dir.Get()) == 0 ? 0 : errno;
}

// Brings files written with Flush::InBackground to the disk, on a thread of its own: the thread
// that wrote them goes on at once. Each round takes every file waiting, flushes each (the
// newest content of a file written again meanwhile: the older one is replaced and needs no
// flush) and then each of their folders once. One per process, never destroyed (a detached
// thread may use it until the process ends); a forked child starts afresh, leaving the parent's
// files to the parent.
class BackgroundFlusher {
  public:
    static BackgroundFlusher& Get() {
        static BackgroundFlusher* flusher = new BackgroundFlusher();
        return *flusher;
    }

    // Takes the descriptor of the file now at path.
    void Add(const std::string& path, const std::string& folder, int fd) {
        std::unique_lock lock(mutex_);
        ++added_;
        const auto same = std::find_if(pending_.begin(), pending_.end(),
                                       [&](const Item& item) { return item.path == path; });
        if (same != pending_.end()) {
            // Replaced since: nothing of it is left to keep. Closed on the flushing thread, since
            // the last close of a replaced file frees its blocks, which can wait on the disk.
            replaced_.push_back(same->fd);
            same->fd = fd;
        } else {
            pending_.push_back({path, folder, fd});
        }
        if (!running_) {
            try {
                std::thread(&BackgroundFlusher::Run, this).detach();
                running_ = true;
            } catch (const std::system_error&) {
                // No thread to be had: flush here, as a write flushed at once would.
                std::vector<Item> batch;
                batch.swap(pending_);
                const std::uint64_t upTo = added_;
                lock.unlock();
                Finished(FlushAll(batch), upTo);
                return;
            }
        }
        wake_.notify_one();
    }

    bool Finish() {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = added_;
        done_.wait(lock, [&] { return flushed_ >= target; });
        return !std::exchange(failed_, false);
    }

    std::uint64_t Rounds() {
        std::lock_guard lock(mutex_);
        return rounds_;
    }

  private:
    struct Item {
        std::string path;
        std::string folder;
        int fd;
    };

    BackgroundFlusher() {
        // Room for the few files a game saves, made now: a save beside the frames allocates
        // nothing.
        pending_.reserve(kFiles);
        replaced_.reserve(kFiles);
        held_.reserve(kFiles);
        ::pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); },
                         [] { Get().AfterForkInChild(); });
        // A program that ends without waiting still leaves its saves on the disk.
        std::atexit([] { Get().Finish(); });
    }

    void AfterForkInChild() {
        // The flushing thread did not come along; what waits is the parent's to flush.
        for (const Item& item : pending_) ::close(item.fd);
        for (int fd : replaced_) ::close(fd);
        for (const Item& item : held_) ::close(item.fd);
        pending_.clear();
        replaced_.clear();
        held_.clear();
        running_ = false;
        flushed_ = added_;
        mutex_.unlock();
    }

    [[noreturn]] void Run() {
        std::vector<Item> batch;
        std::vector<int> replaced;
        batch.reserve(kFiles);
        replaced.reserve(kFiles);
        for (;;) {
            std::uint64_t upTo = 0;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !pending_.empty(); });
                batch.swap(pending_);
                replaced.swap(replaced_);
                upTo = added_;
            }
            const std::vector<std::string> failures = FlushAll(batch, false);
            // Each file's newest version stays open here until the next one is renamed over it,
            // so that the replaced file is freed by this thread's close, not by the rename on the
            // game's thread. Kept under the lock: a fork may come at any moment.
            {
                std::lock_guard lock(mutex_);
                for (Item& item : batch) {
                    auto held = std::find_if(held_.begin(), held_.end(),
                                             [&](const Item& h) { return h.path == item.path; });
                    if (held == held_.end()) {
                        held_.push_back(std::move(item));
                    } else {
                        replaced.push_back(held->fd);
                        held->fd = item.fd;
                    }
                }
            }
            for (int fd : replaced) ::close(fd);
            replaced.clear();
            batch.clear();
            // Told last: a waiter that returns finds the replaced versions closed.
            Finished(failures, upTo);
        }
    }

    // Flushes the files of batch (closing them, if close) and then their folders; the failures,
    // said.
    // Allocates nothing unless something fails: it runs beside the game's frames.
    static std::vector<std::string> FlushAll(const std::vector<Item>& batch, bool close = true) {
        std::vector<std::string> failures;
        for (const Item& item : batch) {
            if (::fsync(item.fd) != 0)
                failures.push_back(std::string(std::strerror(errno)) + ": '" + item.path + "'");
            if (close) ::close(item.fd);
        }
        for (auto it = batch.begin(); it != batch.end(); ++it) {
            // Each folder once (a round holds a few files).
            if (std::any_of(batch.begin(), it,
                            [&](const Item& i) { return i.folder == it->folder; }))
                continue;
            const int err = FlushFolder(it->folder);
            // A folder removed since (with the files in it) leaves nothing to keep.
            if (err != 0 && err != ENOENT && err != ENOTDIR)
                failures.push_back(std::string(std::strerror(err)) + ": '" + it->folder + "'");
        }
        return failures;
    }

    void Finished(const std::vector<std::string>& failures, std::uint64_t upTo) {
        // Said and counted before a waiter can return, so that it sees them.
        for (const std::string& failure : failures) {
            Log::Warning("A saved file could not be flushed to the disk (" + failure +
                         "); it is in place, but may not survive a power cut.");
            SaveTally::Failed(failure);
        }
        {
            std::lock_guard lock(mutex_);
            flushed_ = std::max(flushed_, upTo);
            ++rounds_;
            if (!failures.empty()) failed_ = true;
        }
        done_.notify_all();
    }

    static constexpr std::size_t kFiles = 16;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<Item> pending_;
    std::vector<int> replaced_;  // versions replaced before their flush, to close
    std::vector<Item> held_;     // each file's newest version, flushed and kept open
    std::uint64_t added_ = 0;    // files handed over so far
    std::uint64_t flushed_ = 0;  // of those, how many are flushed (or replaced)
    std::uint64_t rounds_ = 0;
    bool running_ = false;
    bool failed_ = false;
};

// Returns 0 or the errno. A write may take fewer bytes than asked: if 6 of 10 are taken, the next
// pass starts at data + 6 with 4 left.
int WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

namespace File {

bool Exists(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    struct stat st {};
    // Links are followed and only regular files count, so a folder or a pipe gives false.
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Bytes ReadAllBytes(std::string_view pathView, std::size_t maxBytes) {
    const std::string path = CheckedPath(pathView);
    // Non-blocking, so that a FIFO put where a file should be is refused rather than waited on.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) ThrowForErrno(errno, path);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) ThrowForErrno(errno, path);
    if (S_ISDIR(st.st_mode)) ThrowForErrno(EISDIR, path);
    if (!S_ISREG(st.st_mode))
        throw IOException(
            "'" + path + "' is " + KindOfFile(st.st_mode) + ", not a regular file; it is not read.",
            path);
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        ThrowTooLarge(path, static_cast<std::uint64_t>(st.st_size), maxBytes, false);

    Bytes bytes;
    // The reported size is only a hint: files under /proc report 0, and a file may grow.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowForErrno(errno, path);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            ThrowTooLarge(path, bytes.size() + static_cast<std::size_t>(n), maxBytes, true);
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::string ReadAllText(std::string_view path, std::size_t maxBytes) {
    Bytes bytes = ReadAllBytes(path, maxBytes);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string clean = ToUtf8(ToUtf16(text));
    return clean;
}

void WriteAllBytes(std::string_view path, const Bytes& bytes) {
    WriteAllBytes(path, bytes.data(), bytes.size());
}

void WriteAllBytes(std::string_view pathView, const void* data, std::size_t size) {
    const std::string path = CheckedPath(pathView);
    // O_TRUNC empties an existing file at once, so a failure further on leaves it short;
    // WriteAllBytesAtomic keeps the old contents in that case.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0) ThrowForErrno(errno, path);
    if (int err = WriteFully(fd.Get(), static_cast<const std::uint8_t*>(data), size))
        ThrowForErrno(err, path);
    if (int err = fd.Close()) ThrowForErrno(err, path);
}

void WriteAllText(std::string_view path, std::string_view text) {
    WriteAllBytes(path, text.data(), text.size());
}

void WriteAllBytesAtomic(std::string_view path, const Bytes& bytes, Flush flush) {
    WriteAllBytesAtomic(path, bytes.data(), bytes.size(), flush);
}

void WriteAllBytesAtomic(std::string_view pathView, const void* data, std::size_t size,
                         Flush flush) {
    const std::string path = CheckedPath(pathView);
    const std::string folder = ParentOf(path);
    const std::string name = Path::GetFileName(path);
    if (name.empty()) ThrowForErrno(EISDIR, path);

    // Hidden, and unique per writer, so two saves never share a temporary.
    std::string temp;
    FileDescriptor fd(CreateTemporary(temp, folder, name));
    if (fd.Get() < 0) {
        int err = errno;
        // Report against the folder when it is the folder that is missing or read-only.
        ThrowForErrno(err, err == ENOENT || err == ENOTDIR ? path : folder);
    }
    // Held until the temporary has been renamed, so that RemoveStaleTemporaries can tell a live
    // write from one whose writer died; the kernel drops it with a killed process.
    ::flock(fd.Get(), LOCK_EX);

    auto fail = [&](int err, const std::string& at) {
        fd.Close();
        ::unlink(temp.c_str());
        ThrowForErrno(err, at);
    };

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) fail(EISDIR, path);
        if (::fchmod(fd.Get(), old.st_mode & 07777) != 0) fail(errno, path);
    }
    if (int err = WriteFully(fd.Get(), static_cast<const std::uint8_t*>(data), size))
        fail(err, path);
    if (flush == Flush::InBackground) {
        if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno, path);
        // In place now, and in the system's cache, which a killed process does not take along.
        BackgroundFlusher::Get().Add(path, folder, fd.Release());
        return;
    }
    if (::fsync(fd.Get()) != 0) fail(errno, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno, path);
    // The data reached the disk with the fsync above; a close error now changes nothing on disk.
    fd.Close();

    // Without this the rename itself may not survive a power cut: any failure here is the write's.
    if (int err = FlushFolder(folder)) ThrowForErrno(err, folder);
}

void WriteAllTextAtomic(std::string_view path, std::string_view text, Flush flush) {
    WriteAllBytesAtomic(path, text.data(), text.size(), flush);
}

bool FinishBackgroundFlushes() {
    return BackgroundFlusher::Get().Finish();
}

std::uint64_t BackgroundFlushRoundsForTests() {
    return BackgroundFlusher::Get().Rounds();
}

// Works once: the next atomic write that gets as far as its folder flush takes the fault. A write
// that fails earlier leaves it waiting, and a second call replaces it.
void FailNextFolderFlushForTests(int err, bool atOpen) {
    std::lock_guard lock(folderFaultMutex);
    folderFault = {err, atOpen};
}

int RemoveStaleTemporaries(std::string_view pathView) noexcept {
    if (pathView.empty() || pathView.find('\0') != std::string_view::npos) return 0;
    const std::string path(pathView);
    const std::string folder = ParentOf(path);
    const std::string prefix = TemporaryPrefix(Path::GetFileName(path));
    constexpr std::size_t kSuffix = 6;  // CreateTemporary's suffix
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view entryName(entry->d_name);
        if (entryName.size() != prefix.size() + kSuffix ||
            entryName.substr(0, prefix.size()) != prefix)
            continue;
        FileDescriptor fd(
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        if (fd.Get() < 0 || ::fstat(fd.Get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
        // A writer still at work holds the lock: leave its temporary alone.
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Only if the name still means the file locked, not one renamed or made since.
        struct stat named {};
        if (::fstatat(::dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_ino != held.st_ino || named.st_dev != held.st_dev)
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void Delete(std::string_view pathView) {
    const std::string path = CheckedPath(pathView);
    struct stat st {};
    // lstat does not follow links, so a link to a folder is not taken for a folder and the link
    // itself is deleted.
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ThrowForErrno(EISDIR, path);
    if (::unlink(path.c_str()) != 0) {
        int err = errno;
        // Deleting a file that is already gone counts as success, but only when its folder exists;
        // a missing folder still throws.
        if (err == ENOENT && IsDirectory(ParentOf(path))) return;
        ThrowForErrno(err, path);
    }
}

void Move(std::string_view sourceView, std::string_view destinationView) {
    const std::string source = CheckedPath(sourceView, "sourceFileName");
    const std::string destination = CheckedPath(destinationView, "destFileName");
    const int err = compat::RenameNoReplace(source.c_str(), destination.c_str());
    if (err == 0) return;
    struct stat st {};
    const bool sourceThere = ::lstat(source.c_str(), &st) == 0;
    ThrowForErrno(err, err == EEXIST || (err == ENOENT && sourceThere) ? destination : source);
}

std::string MoveAside(std::string_view pathView) {
    const std::string path = CheckedPath(pathView);
    constexpr int kMaxCopies = 1000;
    // Tries "x.damaged", then "x.damaged.1" and so on up to "x.damaged.999", so earlier damaged
    // copies are kept.
    for (int n = 0; n < kMaxCopies; ++n) {
        std::string candidate = path + ".damaged";
        if (n > 0) candidate += "." + std::to_string(n);
        struct stat st {};
        // lstat also sees a link whose target is gone, so such a name counts as taken.
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        try {
            Move(path, candidate);
            return candidate;
        } catch (const IOException&) {
            // Taken by another writer in the meantime: try the next name.
            if (::lstat(candidate.c_str(), &st) == 0) continue;
            // The name is still free, so the move failed for some other reason and trying further
            // names would not help.
            throw;
        }
    }
    throw IOException("no free name for a damaged copy of '" + path + "'", path);
}

}  // namespace File

namespace Directory {

bool Exists(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    return IsDirectory(std::string(path));
}

void CreateDirectories(std::string_view pathView) {
    const std::string path = CheckedPath(pathView);
    // The usual case, a folder already there, costs one look.
    if (IsDirectory(path)) return;
    // Walk down from the root, creating each missing level; a concurrent creator is no error.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty() || part == "/" || part.back() == '/') continue;
        if (::mkdir(part.c_str(), 0777) == 0) continue;
        int err = errno;
        if (err == EEXIST) {
            if (IsDirectory(part)) continue;
            throw IOException("Cannot create '" + part +
                                  "' because a file with the same name "
                                  "already exists.",
                              path);
        }
        ThrowForErrno(err, path);
    }
}

}  // namespace Directory

namespace Path {

bool IsPathRooted(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

std::string Combine(std::string_view first, std::string_view second) {
    if (second.empty()) return std::string(first);
    // A rooted second part replaces the first: "/a" with "b" gives "/a/b", but "/a" with "/b"
    // gives "/b".
    if (first.empty() || IsPathRooted(second)) return std::string(second);
    std::string out(first);
    if (out.back() != '/') out.push_back('/');
    out.append(second);
    return out;
}

std::string Combine(std::initializer_list<std::string_view> parts) {
    std::string out;
    // Joined from left to right, so a rooted part discards everything before it.
    for (std::string_view part : parts) out = Combine(out, part);
    return out;
}

// Empty when the path ends in '/', which WriteAllBytesAtomic relies on to refuse such a path.
std::string GetFileName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetDirectoryName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    std::string_view dir = path.substr(0, slash);
    while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
    // The only slash is the leading one: "/a" gives "/", while "/" itself has no parent and gives
    // an empty string.
    if (dir.empty()) return path.size() > 1 ? "/" : "";
    return std::string(dir);
}

std::string GetExtension(std::string_view path) {
    std::string name = GetFileName(path);
    // Searched in the file name alone, so a dot in a folder's name does not count. "a.tar.gz"
    // gives ".gz", "a." gives nothing, and ".profile" gives ".profile".
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

}  // namespace Path

}  // namespace engine
