#pragma once
// Screen capture to a PNG file. A request is kept until the backend has drawn the frame; the
// backend then renders the frame at the screen's size times superSize and writes the file. The
// file is written whole or not at all (a temporary file beside it, renamed over it), an existing
// file is replaced and missing folders are created.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class World;

struct CaptureRequest {
    std::string path;
    int superSize = 1;
};

struct CaptureResult {
    std::string path;
    bool written = false;
    std::string error;  // why it was not written
    int width = 0, height = 0;
};

class ScreenCapture final : public System {
  public:
    // Asks for a capture of the current frame into path. Throws ArgumentException for an empty
    // path and ArgumentOutOfRangeException for a superSize below 1 or above 4
    // (larger frames would take hundreds of megabytes).
    static void CaptureScreenshot(World& world, const std::string& path, int superSize = 1);

    ~ScreenCapture() override;

    // --- for backends ---
    bool HasRequests() const { return !pending_.empty(); }
    // Some world has a request waiting: while none has (nearly every frame), a backend that
    // draws nothing else needs no search for the world's capture system.
    static bool AnyRequests();
    std::vector<CaptureRequest> TakeRequests();
    void Report(CaptureResult result);

    // Every finished capture in order, written or not.
    const std::vector<CaptureResult>& results() const { return results_; }

  private:
    std::vector<CaptureRequest> pending_;
    std::vector<CaptureResult> results_;
};

}  // namespace engine
