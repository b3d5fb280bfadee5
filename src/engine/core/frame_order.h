#pragma once
// The frame's system order, declared here and nowhere else. At every part of the frame that
// calls systems (physics steps, input, after the routines, the end of the frame, shutdown) the
// systems are called in this order, whatever order they were first used in; systems not named
// here (the game's and the SDKs' own) come after them, in the order they were created.
namespace engine {

class Screen;
class Input;
class EventSystem;
class AnimatorSystem;
class RenderSystem;
class AudioSystem;
class ScreenCapture;
class PhysicsWorld;
class PreferenceFlush;

template <typename T>
struct FrameOrder {
    static constexpr int rank = 1000;
};
// The screen and input first (the input phase reads the platform, the UI's event system then
// hands out the presses), animators before rendering (drawing sees this frame's poses,
// particles and trails), audio and screen capture after, physics last (it has only the steps).
template <>
struct FrameOrder<Screen> {
    static constexpr int rank = 0;
};
template <>
struct FrameOrder<Input> {
    static constexpr int rank = 1;
};
template <>
struct FrameOrder<EventSystem> {
    static constexpr int rank = 2;
};
template <>
struct FrameOrder<AnimatorSystem> {
    static constexpr int rank = 3;
};
template <>
struct FrameOrder<RenderSystem> {
    static constexpr int rank = 4;
};
template <>
struct FrameOrder<AudioSystem> {
    static constexpr int rank = 5;
};
template <>
struct FrameOrder<ScreenCapture> {
    static constexpr int rank = 6;
};
template <>
struct FrameOrder<PhysicsWorld> {
    static constexpr int rank = 7;
};
// After every other system, the game's and the SDKs' included: what their end of frame changed
// reaches the disk in the same frame.
template <>
struct FrameOrder<PreferenceFlush> {
    static constexpr int rank = 2000;
};

}  // namespace engine
