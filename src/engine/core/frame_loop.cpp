// The world's frame loop: clocks, physics steps, frame calls, routines, systems, end-of-frame
// destruction and scene loads, and the safe point that ends every frame.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/world.h"
#include "engine/platform/preference_flush.h"

namespace engine {

World::World() {
    // Every world keeps the preference store on the disk, with a backend or without.
    GetSystem<PreferenceFlush>();
}

World::~World() {
    Shutdown();
    ReleaseDestroyed();
    objects_.clear();
    templates_.clear();
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::Step() {
    ++busy_;
    struct Leave {
        World& w;
        ~Leave() {
            --w.busy_;
            w.ReleaseDestroyed();
        }
    } leave{*this};

    double realDt = backend_ ? backend_->NextFrameDelta() : fixedRealStep_;
    if (realDt < 0) realDt = 0;
    time_.unscaledDeltaTime_ = static_cast<float>(realDt);
    time_.realTime_ += realDt;
    const double scale = suspended_ ? 0.0 : time_.timeScale_;
    double scaled = std::min(realDt * scale, static_cast<double>(time_.maximumDeltaTime_));
    time_.deltaTime_ = static_cast<float>(scaled);
    time_.frameCount_ += 1;

    // Physics steps for the game time accumulated.
    RunPendingStarts();
    const double step = time_.fixedDeltaTime_;
    physicsAccumulator_ += scaled;
    double frameEndTime = time_.time_ + scaled;
    double stepTime = time_.time_;
    lastSteps_ = 0;
    while (physicsAccumulator_ >= step - 1e-9 && lastSteps_ < maxStepsPerFrame_) {
        physicsAccumulator_ -= step;
        stepTime += step;
        time_.time_ = std::min(stepTime, frameEndTime);
        time_.inFixedStep_ = true;
        // By index: components may be added or destroyed by the calls.
        for (std::size_t i = 0; i < fixedUpdaters_.size(); ++i) {
            Component* c = fixedUpdaters_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        RunSystemsFixedStep(static_cast<float>(step));
        time_.inFixedStep_ = false;
        ++lastSteps_;
    }
    // A huge lag is not caught up: the rest is dropped.
    if (physicsAccumulator_ >= step) physicsAccumulator_ = std::fmod(physicsAccumulator_, step);
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    time_.time_ = frameEndTime;

    // Input.
    if (backend_) backend_->PollInput(*this);
    RunSystems(Phase::BeginFrame);

    // Frame calls.
    RunPendingStarts();
    for (updateCursor_ = 0; updateCursor_ < updaters_.size(); ++updateCursor_) {
        Component* c = updaters_[updateCursor_];
        if (c && c->started_ && c->isActiveAndEnabled() && (!suspended_ || c->RunsWhileSuspended()))
            c->Update();
    }
    updateCursor_ = kNoCursor;

    // Waiting routines.
    routines_.Resume();

    RunSystems(Phase::LateFrame);

    // Drawing.
    if (backend_) backend_->Render(*this);

    EndOfFrame();
    RunSystems(Phase::EndFrame);
}

std::size_t detail::NextSystemTypeNumber() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::AddSystem(std::size_t typeNumber, int rank, std::uint8_t hooks,
                      std::unique_ptr<System> system) {
    if (typeNumber >= systemsByType_.size()) systemsByType_.resize(typeNumber + 1, nullptr);
    systemsByType_[typeNumber] = system.get();
    auto at = std::upper_bound(systems_.begin(), systems_.end(), rank,
                               [](int r, const SystemEntry& e) { return r < e.rank; });
    auto index = static_cast<std::size_t>(at - systems_.begin());
    systems_.insert(at, SystemEntry{rank, std::move(system), hooks});
    // Made by a hook of the part running now: the one being called moves along with its place.
    if (systemCursor_ != static_cast<std::size_t>(-1) && index <= systemCursor_) ++systemCursor_;
    for (std::size_t part = 0; part < kHookParts; ++part) {
        std::vector<std::uint32_t>& list = partSystems_[part];
        list.clear();
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (systems_[i].hooks & (1u << part)) list.push_back(static_cast<std::uint32_t>(i));
        }
    }
    ++systemsAdded_;
}

template <typename F>
void World::RunPart(std::size_t part, F&& call) {
    // Only the systems whose class takes part, in frame order, by index: a system made by a
    // hook takes its place at once (partSystems_ is made again), and the part goes on after the
    // one just called, wherever that now stands.
    const std::vector<std::uint32_t>& list = partSystems_[part];
    for (std::size_t k = 0; k < list.size(); ++k) {
        systemCursor_ = list[k];
        const std::uint64_t added = systemsAdded_;
        call(*systems_[systemCursor_].system);
        if (added != systemsAdded_) {
            k = static_cast<std::size_t>(
                std::lower_bound(list.begin(), list.end(),
                                 static_cast<std::uint32_t>(systemCursor_)) -
                list.begin());
        }
    }
    systemCursor_ = static_cast<std::size_t>(-1);
}

void World::RunSystems(Phase phase) {
    switch (phase) {
        case Phase::BeginFrame:
            RunPart(1, [this](System& s) { s.BeginFrame(*this); });
            break;
        case Phase::LateFrame:
            RunPart(2, [this](System& s) { s.LateFrame(*this); });
            break;
        case Phase::EndFrame:
            RunPart(3, [this](System& s) { s.EndFrame(*this); });
            break;
        case Phase::Shutdown:
            RunPart(4, [this](System& s) { s.Shutdown(*this); });
            break;
    }
}

void World::RunSystemsFixedStep(float dt) {
    RunPart(0, [this, dt](System& s) { s.FixedStep(*this, dt); });
}

void World::EndOfFrame() {
    auto due = [this](auto& delayed, auto& now) {
        std::erase_if(delayed, [&](auto& entry) {
            if (!entry.first) return true;
            if (time_.time_ < entry.second - 1e-6) return false;
            now.push_back(entry.first);
            return true;
        });
    };
    due(delayedObjects_, destroyObjects_);
    due(delayedComponents_, destroyComponents_);
    // OnDestroy may ask for more destruction; it happens in this same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : comps) {
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objs) {
            if (GameObject* g = h.Get()) DestroyNow(*g);
        }
    }
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        pendingScene_ = -1;
        DoLoadScene(index);
    }
    CompactFrameLists();
}

void World::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    ++busy_;
    // Application close: every live object is destroyed, then the systems are told.
    std::vector<Handle<GameObject>> roots;
    for (GameObject* g : RootObjects()) roots.emplace_back(g);
    for (const auto& h : roots) {
        if (GameObject* g = h.Get()) DestroyNow(*g);
    }
    RunSystems(Phase::Shutdown);
    --busy_;
    ReleaseDestroyed();
}

}  // namespace engine
