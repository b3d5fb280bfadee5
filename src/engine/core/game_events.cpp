#include "engine/core/game_events.h"

#include "engine/core/world.h"

namespace engine {

void GameEvents::Raise(const World& world, std::string_view kind,
                       std::initializer_list<GameEventField> fields) {
    const GameEvents* events = world.FindSystem<GameEvents>();
    if (!events || !events->sink_) return;
    events->sink_->OnGameEvent(kind,
                               std::span<const GameEventField>(fields.begin(), fields.size()));
}

bool GameEvents::Listening(const World& world) {
    const GameEvents* events = world.FindSystem<GameEvents>();
    return events && events->sink_;
}

}  // namespace engine
