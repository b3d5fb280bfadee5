#pragma once
// The page around the game: its folders, its canvas, and the frame loop the browser drives
// (requestAnimationFrame) in place of the desktop's own loop.
#include <functional>
#include <string>

namespace engine::web {

// The saves folder (IndexedDB, mounted and written back by the page) and the folder whose
// pictures are offered as downloads.
inline constexpr const char* kDataFolder = "/data";
inline constexpr const char* kPicturesFolder = "/pictures";

// Whether the program runs in a page (false under node).
bool InBrowser();

// The canvas's size in CSS pixels, or 0 x 0 outside a page.
void CanvasSize(int& width, int& height);

// Whether the page was hidden (its tab left) since the last call; the page reports it.
bool TakePageHidden();

struct FrameLoop {
    // One frame of the game; false once the run is over.
    std::function<bool()> frame;
    // After the last frame (the summary); the page keeps showing that frame.
    std::function<void()> finished;
    // The game's own figures for the page as JSON members ("level": 3, ...), without braces.
    std::function<std::string()> status;
};

// Hands the loop to the browser and returns to it at once (unwinding the caller's stack): what
// the loop needs must live in the loop's functions. The page is told of the first frame, and
// each picture saved in kPicturesFolder is offered as a download.
[[noreturn]] void RunInBrowser(FrameLoop loop);

}  // namespace engine::web
