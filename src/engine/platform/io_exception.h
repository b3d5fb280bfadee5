#pragma once
// File-system errors. Every kind derives from IOException, so one catch handles them all; each
// carries the path at fault and a message in the platform's wording ("Could not find file '...'.").
#include <cstdint>
#include <string>
#include <utility>

#include "engine/errors.h"

namespace engine {

class IOException : public Exception {
  public:
    explicit IOException(const std::string& message, std::string path = {}, int error = 0)
        : Exception(message), path_(std::move(path)), error_(error) {}
    // The path the failed operation was given (may be empty).
    const std::string& Path() const { return path_; }
    // The system's error number behind the failure; 0 when it was not a failed system call.
    int ErrorNumber() const { return error_; }
    const char* KindName() const override { return "IOException"; }

  private:
    std::string path_;
    int error_ = 0;
};

// The file itself is missing (its folder exists).
class FileNotFoundException : public IOException {
  public:
    using IOException::IOException;
    const char* KindName() const override { return "FileNotFoundException"; }
};

// A folder on the way to the file is missing, or is not a folder.
class DirectoryNotFoundException : public IOException {
  public:
    using IOException::IOException;
    const char* KindName() const override { return "DirectoryNotFoundException"; }
};

// Permissions forbid the operation, or the path names a folder where a file is expected.
class UnauthorizedAccessException : public IOException {
  public:
    using IOException::IOException;
    const char* KindName() const override { return "UnauthorizedAccessException"; }
};

// The file is larger than its kind may be; refused unread.
class FileTooLargeException : public IOException {
  public:
    FileTooLargeException(const std::string& message, std::string path, std::uint64_t size,
                          std::uint64_t limit)
        : IOException(message, std::move(path)), size_(size), limit_(limit) {}
    std::uint64_t Size() const { return size_; }
    std::uint64_t Limit() const { return limit_; }
    const char* KindName() const override { return "FileTooLargeException"; }

  private:
    std::uint64_t size_;
    std::uint64_t limit_;
};

}  // namespace engine
