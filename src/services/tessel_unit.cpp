#include "services/tessel_unit.h"

#include "engine/core/system.h"
#include "engine/platform/log.h"
#include "services/achievements/achievements_manager.h"
#include "services/identity/identity_manager.h"
#include "services/initializer.h"
#include "services/leaderboards/leaderboards_manager.h"
#include "services/storage/storage_manager.h"

namespace TesselEntity {

bool TesselUnit::applicationIsQuitting = false;
engine::Handle<TesselUnit> TesselUnit::instance;
engine::Handle<engine::Component> TesselUnit::achievements;
engine::Handle<engine::Component> TesselUnit::ads;
engine::Handle<engine::Component> TesselUnit::identity;
engine::Handle<engine::Component> TesselUnit::leaderboards;
engine::Handle<engine::Component> TesselUnit::storage;
engine::World* TesselUnit::boundWorld = nullptr;

// Drops the binding when its world shuts down, so the accessors never search a world that is gone.
class TesselUnit::WorldLink : public engine::System {
  public:
    // Another world may have been bound since, so a world that shuts down clears the binding just
    // when it still owns it.
    void Shutdown(engine::World& world) override {
        if (boundWorld == &world) boundWorld = nullptr;
    }
};

void TesselUnit::UseWorld(engine::World& world) {
    if (boundWorld == &world) return;
    boundWorld = &world;
    // The result is not needed: the call makes the world hold a WorldLink, whose Shutdown later
    // clears boundWorld.
    world.GetSystem<WorldLink>();
}

void TesselUnit::ResetForTests() {
    applicationIsQuitting = false;
    instance = nullptr;
    achievements = nullptr;
    ads = nullptr;
    identity = nullptr;
    leaderboards = nullptr;
    storage = nullptr;
    boundWorld = nullptr;
}

TesselUnit* TesselUnit::Instance() {
    // Checked before the search, so that another unit in the world does not take the place of the
    // destroyed one.
    if (applicationIsQuitting) {
        engine::Log::Warning(kQuittingWarning);
        return nullptr;
    }
    if (!instance && boundWorld) {
        std::vector<TesselUnit*> found = boundWorld->FindObjectsOfType<TesselUnit>();
        if (!found.empty()) {
            instance = found.front();
            boundWorld->DontDestroyOnLoad(found.front()->gameObject());
            std::vector<engine::Handle<engine::GameObject>> others;
            // Starts at 1 because found[0] is the unit kept. With A, B and C found, A is
            // registered, then C and B are destroyed in that order.
            for (std::size_t i = 1; i < found.size(); ++i)
                others.emplace_back(&found[i]->gameObject());
            for (auto it = others.rbegin(); it != others.rend(); ++it) {
                // An earlier destruction may already have taken this object (a unit below another).
                if (engine::GameObject* object = it->Get()) boundWorld->DestroyImmediate(*object);
            }
        }
    }
    return instance.Get();
}

AchievementsManager* TesselUnit::Achievements() {
    return CachedManager<AchievementsManager>(achievements);
}
IdentityManager* TesselUnit::Identity() {
    return CachedManager<IdentityManager>(identity);
}
LeaderboardsManager* TesselUnit::Leaderboards() {
    return CachedManager<LeaderboardsManager>(leaderboards);
}
StorageManager* TesselUnit::Storage() {
    return CachedManager<StorageManager>(storage);
}

void TesselUnit::Awake() {
    UseWorld(world());
    if (!instance) {
        instance = this;
        world().DontDestroyOnLoad(gameObject());
    } else if (instance.Get() != this) {
        world().Destroy(gameObject());
    }
    // Also a duplicate that has just scheduled its own destruction runs its initializers.
    std::vector<engine::Handle<Initializer>> initializers;
    // Handles are gathered first, since one Initialize may destroy an initializer further down the
    // list.
    for (Initializer* initializer : gameObject().GetComponents<Initializer>()) {
        initializers.emplace_back(initializer);
    }
    for (auto& h : initializers) {
        if (Initializer* initializer = h.Get()) initializer->Initialize();
    }
}

void TesselUnit::OnDestroy() {
    // Destroying a duplicate leaves the flag alone. Once set, it stays set until ResetForTests,
    // even if a later unit registers in Awake.
    if (instance.Get() == this) applicationIsQuitting = true;
}

}  // namespace TesselEntity
