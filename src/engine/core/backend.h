#pragma once
// What the frame needs of a platform: the real length of the next frame, the input phase and
// drawing. The headless backend advances a fixed real step per frame, so runs are repeatable.
namespace engine {

class World;

class Backend {
  public:
    virtual ~Backend() = default;
    // Real seconds since the previous frame.
    virtual double NextFrameDelta() = 0;
    // Reads the platform's input into the world's input state.
    virtual void PollInput(World&) {}
    virtual void Render(World&) {}
    // The user asked to close the program.
    virtual bool QuitRequested() const { return false; }
};

}  // namespace engine
