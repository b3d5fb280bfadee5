#pragma once
// Files, folders and path joining with the platform's rules. Operations on files raise an
// IOException kind (io_exception.h) with the path and a clear message; none of them crashes on a
// missing, unreadable or odd path. Paths are UTF-8 and use '/' as the separator.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/io_exception.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

namespace File {

// True when path names an existing regular file (a folder is not a file). Never throws.
bool Exists(std::string_view path);

// What a read takes when the caller names no bound: far more than any file of ours holds.
inline constexpr std::size_t kDefaultReadLimit = 64u << 20;

// The whole content of the file, which must be a regular file of at most maxBytes. Missing file:
// FileNotFoundException; missing folder on the way: DirectoryNotFoundException; a folder or no
// permission: UnauthorizedAccessException; larger than maxBytes: FileTooLargeException naming
// the file, the limit and the size (nothing is read); a FIFO, device or socket: IOException,
// without waiting on it; any other failure (an I/O error): IOException. An empty or
// NUL-containing path: ArgumentException naming "path".
Bytes ReadAllBytes(std::string_view path, std::size_t maxBytes = kDefaultReadLimit);

// The file's text as UTF-8, as ReadAllBytes. A UTF-8 byte-order mark is dropped; malformed
// sequences become U+FFFD.
std::string ReadAllText(std::string_view path, std::size_t maxBytes = kDefaultReadLimit);

// Creates the file or replaces its whole content in place (no temporary file, so a failure
// midway may leave the file shortened). Errors as ReadAllBytes.
void WriteAllBytes(std::string_view path, const Bytes& bytes);
void WriteAllBytes(std::string_view path, const void* data, std::size_t size);

// Writes text as UTF-8 without a byte-order mark, as WriteAllBytes.
void WriteAllText(std::string_view path, std::string_view text);

// When an atomic write reaches the disk itself, beyond the system's file cache.
enum class Flush {
    // Before the write returns: the file and its folder are flushed (two disk syncs).
    Now,
    // Soon after, on a background thread that flushes the newest content of every file written
    // so (a file written again before its flush is flushed once). At return the new content is
    // in place for every reader and survives the process being killed; until its flush it may
    // not survive a power cut. FinishBackgroundFlushes waits for the flushes.
    InBackground,
};

// Crash-safe replacement: writes a temporary file ".NAME.tmp-XXXXXX" in the same folder, flushes
// it to disk, renames it over path and flushes the folder (with Flush::InBackground: renames it
// over path at once, and the file and the folder are flushed later). Afterwards path holds
// either the old content or the whole new content, never a mix, and no temporary is left. Any
// failure is raised; until the rename the old file is untouched, and a failure to open or flush
// the folder after it is raised too (the new content is then in place but may not survive a
// power cut). A replaced file keeps its permission bits; a new one gets 0666 less the process's
// umask, as any file the user creates. A process killed during the write leaves its temporary
// behind: RemoveStaleTemporaries clears it.
void WriteAllBytesAtomic(std::string_view path, const Bytes& bytes, Flush flush = Flush::Now);
void WriteAllBytesAtomic(std::string_view path, const void* data, std::size_t size,
                         Flush flush = Flush::Now);
void WriteAllTextAtomic(std::string_view path, std::string_view text, Flush flush = Flush::Now);

// Waits until every write made so far with Flush::InBackground has been flushed to disk (a
// program calls it before it exits or reports success). True when every flush since the last
// call succeeded; each failure was also said as a warning and counted as a failed save
// (SaveTally), and the file stays in place, whole, as written.
bool FinishBackgroundFlushes();
// For tests: the folder flush of the next atomic write fails with err, when the folder is
// opened (atOpen) or at its fsync; and how many background flush rounds ran so far.
void FailNextFolderFlushForTests(int err, bool atOpen);
std::uint64_t BackgroundFlushRoundsForTests();

// Removes the temporaries that interrupted atomic writes of path left beside it; one that a live
// writer (in any process) is still filling is kept. Returns how many were removed; never throws.
int RemoveStaleTemporaries(std::string_view path) noexcept;

// Removes the file; a missing file is not an error (a missing folder is). A folder path raises
// UnauthorizedAccessException.
void Delete(std::string_view path);

// Renames source to destination, never replacing an existing destination (IOException "The file
// '...' already exists."). Both must be on the same file system.
void Move(std::string_view source, std::string_view destination);

// Moves a damaged file out of the way to the first free "<path>.damaged", "<path>.damaged.1",
// ... (never over an earlier copy) and returns that name. Errors as Move.
std::string MoveAside(std::string_view path);

}  // namespace File

namespace Directory {

// True when path names an existing folder. Never throws.
bool Exists(std::string_view path);

// Creates the folder and every missing parent; an existing folder is fine (and costs one look,
// no creation attempts). A file in the way raises IOException.
void CreateDirectories(std::string_view path);

}  // namespace Directory

namespace Path {

// Joins two parts: an empty part is skipped, an absolute second part replaces the first, and one
// '/' is put between them unless the first already ends with one. No normalisation.
std::string Combine(std::string_view first, std::string_view second);
// The same rule applied from left to right: the last absolute part starts the result afresh.
std::string Combine(std::initializer_list<std::string_view> parts);

// True when path starts at the root ('/').
bool IsPathRooted(std::string_view path);
// The part after the last '/' (the whole path when there is none).
std::string GetFileName(std::string_view path);
// The part before the last '/', without trailing separators; "" when there is none, "/" for a
// file directly under the root.
std::string GetDirectoryName(std::string_view path);
// The extension of the file name with its dot (".json"); "" when it has none.
std::string GetExtension(std::string_view path);

}  // namespace Path

}  // namespace engine
