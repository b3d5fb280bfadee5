#pragma once
// A run's frames as the platform delivered them, in a compact binary form: each frame's real
// time step when it is not the nominal one, the screen when it changes, and the input report
// when it is not "nothing changed" (what the input system carries on by itself). Played back in
// order, the same reports rebuild the same input state frame by frame.
//
// The bytes are the steps, then the entries:
//   varint  n, the frames whose real step follows (frames after them take the nominal step)
//   n times varint k: k = 0 -> 8 bytes follow, an IEEE-754 double (little-endian); else the
//           step is (k - 1) quarters of the nominal step (5 for the nominal step itself)
// then a sequence of entries, one per frame that brings anything besides its step:
//   varint  frames since the previous entry (the first: since frame 0), at least 1
//   byte    what follows, in this order of bits:
//     0x02 screen   varint width, varint height, float32 dpi, byte orientation
//     0x04 fingers  varint count, then per finger: varint id, byte flags (1 released,
//                   2 canceled), zigzag varint x and y in sixteenths of a pixel, relative to
//                   the same finger's place in the frame before (absolute for a new finger)
//     0x08 keys     three lists (held, pressed, released): varint count, varint key codes
//     0x10 mouse    zigzag varint x and y in sixteenths of a pixel, relative to the last place
//     0x20 buttons  varint: bits 0-2 held, 3-5 pressed, 6-8 released (left, right, middle)
//     0x40 scroll   float32 x, float32 y
//     0x80 focus    the application lost the focus in this frame (nothing follows)
// The steps come apart from the rest so that compression sees them as one run of small numbers:
// a window's frames, uneven, cost a few bits each.
// A varint is LEB128 (7 bits a byte, low first); zigzag maps 0, -1, 1, -2... to 0, 1, 2, 3...
// Positions are kept to sixteenths of a pixel by the input system, so they are exact here.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_frame.h"
#include "engine/input/screen.h"

namespace engine {

struct ScreenState {
    int width = 720;
    int height = 1280;
    float dpi = 0;  // as reported: 0 when the platform gave none
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool operator==(const ScreenState&) const = default;
    static ScreenState Of(const Screen& screen);
    void ApplyTo(Screen& screen) const;
};

struct TrackFrame {
    std::int64_t frame = 0;             // counted from 1
    std::optional<double> step;         // real seconds, when not the nominal step
    std::optional<ScreenState> screen;  // when it changed
    // The frame's input report, when it is more than carrying the last state on.
    std::optional<InputFrame> input;
};

// A damaged or cut track: what is wrong and where.
class TrackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a frame with no report leaves the input as: the last report without its one-frame parts
// (presses, releases, lifted fingers, scroll, focus loss).
InputFrame CarriedOn(const InputFrame& report);
bool SameReport(const InputFrame& a, const InputFrame& b);

class TrackWriter {
  public:
    explicit TrackWriter(double nominalStep) : nominal_(nominalStep) {}
    // Frames in increasing order; frames skipped took the nominal step and brought nothing.
    void Add(const TrackFrame& frame);
    std::string bytes() const;

  private:
    double nominal_;
    std::string steps_, entries_;
    std::int64_t stepsListed_ = 0;
    std::int64_t last_ = 0;
    InputFrame carried_;
};

class TrackReader {
  public:
    // Reads the steps at once: throws TrackError on damage.
    TrackReader(std::string_view bytes, double nominalStep);
    // The next entry (a frame bringing more than its step); false at the end of the bytes.
    // Throws TrackError on damage.
    bool Next(TrackFrame& out);
    // The real step of a frame (counted from 1).
    double Step(std::int64_t frame) const;
    std::int64_t stepsListed() const { return static_cast<std::int64_t>(steps_.size()); }
    // The input the frames so far leave (what a frame without an entry applies).
    const InputFrame& carried() const { return carried_; }

  private:
    std::uint64_t Varint();
    std::int64_t Zigzag();
    std::uint8_t Byte();
    float Float();
    double Double();
    [[noreturn]] void Fail(const std::string& what) const;

    std::string_view bytes_;
    std::size_t at_ = 0;
    double nominal_;
    std::vector<double> steps_;
    std::int64_t last_ = 0;
    InputFrame carried_;
};

}  // namespace engine
