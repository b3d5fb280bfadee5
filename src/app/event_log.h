#pragma once
// The game-event log of --events: one JSON object per line for each game event, in the order
// they happen, each with the frame (counted from 1), the game time in seconds and its kind:
//
//   {"frame":212,"time":1.95,"kind":"bounce","row":3,"colours":true,"points":100}
//
// It listens to the world's GameEvents (panels, tutorials, ads, the game services raise there)
// and to the ball's own events, and sees the level flow (completions, restarts, continues) from
// outside the scene through the same watch as the run's record, so its view survives the scene
// reloads. Call Observe after every frame; lines reach the file by the end of the frame that
// made them.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/level_flow_watch.h"
#include "engine/core/game_events.h"
#include "engine/core/world.h"

class Player;

namespace rowfall {

class EventLog final : public engine::GameEventSink {
  public:
    // A log writing to path (created or emptied), or nullptr with the reason in error.
    static std::unique_ptr<EventLog> Open(const std::string& path, std::string* error);
    // A log writing to an open stream it does not close (tests).
    explicit EventLog(std::FILE* stream);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Listens to the world's game events from now on.
    void Attach(engine::World& world);
    void Observe(engine::World& world);
    // Writes what is buffered and stops listening; false when a line could not be written.
    bool Close();
    const std::string& path() const { return path_; }
    std::int64_t linesWritten() const { return lines_; }

    void OnGameEvent(std::string_view kind,
                     std::span<const engine::GameEventField> fields) override;

  private:
    EventLog(std::FILE* stream, std::string path, bool owned);
    void Write(std::string_view kind, std::span<const engine::GameEventField> fields);
    void AttachBall(Player& ball);

    std::FILE* stream_ = nullptr;
    bool owned_ = false;
    bool failed_ = false;
    std::string path_;
    engine::World* world_ = nullptr;
    LevelFlowWatch flow_;
    bool started_ = false;
    int level_ = 0;  // zero-based, the level being played
    int deaths_ = 0, continues_ = 0, retries_ = 0;
    std::int64_t levelFrames_ = 0;
    std::int64_t lines_ = 0;
    bool dirty_ = false;
};

}  // namespace rowfall
