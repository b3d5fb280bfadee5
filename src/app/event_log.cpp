#include "app/event_log.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "gameplay/block.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/player.h"

namespace rowfall {

std::unique_ptr<EventLog> EventLog::Open(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        if (error) *error = "cannot write the event log " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<EventLog>(new EventLog(f, path, true));
}

EventLog::EventLog(std::FILE* stream) : EventLog(stream, {}, false) {}

EventLog::EventLog(std::FILE* stream, std::string path, bool owned)
    : stream_(stream), owned_(owned), path_(std::move(path)), flow_(this) {
    flow_.onBall = [this](Player& ball) {
        if (LevelFlowWatch::IsRestart(levelFrames_, level_)) {
            ++retries_;
            Write("retry", std::initializer_list<engine::GameEventField>{{"level", level_ + 1},
                                                                         {"retries", retries_}});
        }
        AttachBall(ball);
        Write("levelStarted", std::initializer_list<engine::GameEventField>{
                                  {"level", GameplayManager::currentLevel + 1},
                                  {"points", GameplayManager::points}});
    };
    flow_.onContinue = [this] {
        ++continues_;
        Write("continue", std::initializer_list<engine::GameEventField>{{"level", level_ + 1},
                                                                        {"continues", continues_}});
    };
}

EventLog::~EventLog() {
    Close();
}

void EventLog::Attach(engine::World& world) {
    world_ = &world;
    world.GetSystem<engine::GameEvents>().SetSink(this);
}

bool EventLog::Close() {
    flow_.Stop();
    if (world_) {
        if (auto* events = world_->FindSystem<engine::GameEvents>();
            events && events->sink() == this)
            events->SetSink(nullptr);
        world_ = nullptr;
    }
    if (stream_) {
        if (std::fflush(stream_) != 0) failed_ = true;
        if (owned_ && std::fclose(stream_) != 0) failed_ = true;
        stream_ = nullptr;
    }
    return !failed_;
}

void EventLog::OnGameEvent(std::string_view kind, std::span<const engine::GameEventField> fields) {
    Write(kind, fields);
}

void EventLog::Write(std::string_view kind, std::span<const engine::GameEventField> fields) {
    if (!stream_ || !world_) return;
    nlohmann::ordered_json line;
    line["frame"] = world_->time().frameCount();
    line["time"] = world_->time().time();
    line["kind"] = kind;
    for (const engine::GameEventField& f : fields) {
        std::visit([&](const auto& v) { line[std::string(f.name)] = v; }, f.value);
    }
    const std::string text = line.dump() + "\n";
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) failed_ = true;
    ++lines_;
    dirty_ = true;
}

void EventLog::AttachBall(Player& ball) {
    Player* p = &ball;
    // A bounce that marks its block is written once the points for it are counted (the colour
    // change comes right after the bounce, in the same contact).
    auto bounce = [this, p](bool colours) {
        Write("bounce",
              std::initializer_list<engine::GameEventField>{{"row", p->CurrentRow()},
                                                            {"colours", colours},
                                                            {"points", GameplayManager::points}});
    };
    ball.OnBounce.Add(
        [p, bounce] {
            const Block* block = p->contactBlock.Get();
            if (block && block->IsSafe()) bounce(false);
        },
        this);
    ball.OnBlockColorChange.Add([bounce] { bounce(true); }, this);
    ball.OnBoost.Add(
        [this, p] {
            Write("boost", std::initializer_list<engine::GameEventField>{
                               {"row", p->CurrentRow()}, {"boost", p->CurrentBoost()}});
        },
        this);
    ball.OnHitHard.Add(
        [this, p] {
            Write("smash", std::initializer_list<engine::GameEventField>{
                               {"row", p->CurrentRow()}, {"points", GameplayManager::points}});
        },
        this);
    ball.OnDeath.Add(
        [this, p] {
            ++deaths_;
            const Block* block = p->contactBlock.Get();
            const char* cause = !block           ? "unknown"
                                : block->bounced ? "bounced block"
                                                 : "deadly block";
            Write("death", std::initializer_list<engine::GameEventField>{{"row", p->CurrentRow()},
                                                                         {"cause", cause},
                                                                         {"level", level_ + 1},
                                                                         {"deaths", deaths_}});
        },
        this);
}

void EventLog::Observe(engine::World& world) {
    if (!stream_) return;
    if (!started_) {
        started_ = true;
        level_ = GameplayManager::currentLevel;
    }
    ++levelFrames_;
    flow_.Observe(world);
    // A completion is what the manager reports: with one level in the list the index stays.
    if (flow_.TakeCompleted()) {
        Write("levelCompleted",
              std::initializer_list<engine::GameEventField>{{"level", level_ + 1},
                                                            {"points", GameplayManager::points},
                                                            {"deaths", deaths_},
                                                            {"continues", continues_},
                                                            {"retries", retries_},
                                                            {"frames", levelFrames_}});
        level_ = GameplayManager::currentLevel;
        deaths_ = continues_ = retries_ = 0;
        levelFrames_ = 0;
        Write("levelStarted", std::initializer_list<engine::GameEventField>{
                                  {"level", level_ + 1}, {"points", GameplayManager::points}});
    }
    if (dirty_) {
        dirty_ = false;
        if (std::fflush(stream_) != 0) failed_ = true;
    }
}

}  // namespace rowfall
