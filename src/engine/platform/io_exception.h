#pragma once
// File-system errors. Every kind derives from IOException, so one catch handles them all; each
// carries the path at fault and a message in the platform's wording ("Could not find file '...'.").
#include <string>
#include <utility>

#include "engine/errors.h"

namespace engine {

class IOException : public Exception {
  public:
    explicit IOException(const std::string& message, std::string path = {})
        : Exception(message), path_(std::move(path)) {}
    // The path the failed operation was given (may be empty).
    const std::string& Path() const { return path_; }
    const char* KindName() const override { return "IOException"; }

  private:
    std::string path_;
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

}  // namespace engine
