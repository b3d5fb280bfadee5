#pragma once
// A world's game events for whoever listens (the event log of --events): what happened, a kind
// and a few named values. The game raises into the world's GameEvents system when it exists; a
// world where nobody listens has none, and a raise then costs a lookup and a branch.
//
//   GameEvents::Raise(world(), "panelShown", {{"panel", "RetryPanel"}});
//   world.GetSystem<GameEvents>().SetSink(&log);   // the listener, with the frame and time
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/system.h"

namespace engine {

class World;

struct GameEventField {
    using Value = std::variant<std::int64_t, double, bool, std::string_view>;
    std::string_view name;
    Value value;

    GameEventField(std::string_view n, int v) : name(n), value(std::int64_t{v}) {}
    GameEventField(std::string_view n, std::int64_t v) : name(n), value(v) {}
    GameEventField(std::string_view n, float v) : name(n), value(static_cast<double>(v)) {}
    GameEventField(std::string_view n, double v) : name(n), value(v) {}
    GameEventField(std::string_view n, bool v) : name(n), value(v) {}
    GameEventField(std::string_view n, const char* v) : name(n), value(std::string_view(v)) {}
    GameEventField(std::string_view n, std::string_view v) : name(n), value(v) {}
    // The text is read during the raise only.
    GameEventField(std::string_view n, const std::string& v)
        : name(n), value(std::string_view(v)) {}
};

class GameEventSink {
  public:
    virtual ~GameEventSink() = default;
    // Called during the raise; the fields' texts live only until it returns.
    virtual void OnGameEvent(std::string_view kind, std::span<const GameEventField> fields) = 0;
};

class GameEvents final : public System {
  public:
    // The listener; nullptr stops listening. Not owned.
    void SetSink(GameEventSink* sink) { sink_ = sink; }
    GameEventSink* sink() const { return sink_; }

    // To the world's listener, if it has one.
    static void Raise(const World& world, std::string_view kind,
                      std::initializer_list<GameEventField> fields = {});
    // Whether a raise in this world reaches anyone: for fields that cost something to make.
    static bool Listening(const World& world);

  private:
    GameEventSink* sink_ = nullptr;
};

}  // namespace engine
