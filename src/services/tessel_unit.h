#pragma once
// The service unit: the root of the service framework, one component on a scene object that
// survives scene loads, with the managers on that object or below it. Its static accessors hand
// any code the unit and each manager without holding references.
//
// The unit's state is process-wide. The accessors search the world the framework is bound to:
// the world of the last unit created, or one named with UseWorld (the application does this once,
// so that Instance() also works before any unit has been created).
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "services/type_name.h"

namespace TesselEntity {

class AchievementsManager;
class AdsManager;
class IdentityManager;
class LeaderboardsManager;
class StorageManager;

class TesselUnit : public engine::ComponentOf<TesselUnit> {
  public:
    TESSEL_TYPE_NAME(TesselUnit, "TesselEntity.TesselUnit");

    // The warning logged by Instance() once the registered unit has been destroyed.
    static constexpr const char* kQuittingWarning =
        "El cierre de la aplicación ha eliminado TesselSingleton. No se creará de nuevo, "
        "devolviendo null.";

    // The registered unit, or nullptr. When none is registered yet, the first active unit of the
    // world is registered and marked to survive scene loads, and the objects of the others are
    // destroyed at once. Never creates a unit. After the registered unit was destroyed (the
    // application is closing): logs kQuittingWarning and yields nullptr, on every call.
    static TesselUnit* Instance();

    // The first manager of each kind on the unit's object or its active descendants, depth first,
    // or nullptr. A live manager found once is cached and yielded without consulting Instance().
    static AchievementsManager* Achievements();
    static IdentityManager* Identity();
    static LeaderboardsManager* Leaderboards();
    static StorageManager* Storage();
    // The advertising manager belongs to the advertising layer; a caller that includes its header
    // gets it through the same cached search.
    template <class T = AdsManager>
    static T* Ads() {
        return CachedManager<T>(ads);
    }

    // Binds the accessors to a world. The binding is dropped when that world shuts down.
    static void UseWorld(engine::World& world);
    static bool IsApplicationQuitting() { return applicationIsQuitting; }

    // Back to a fresh process: no unit, empty caches, no quitting flag, no bound world.
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

  private:
    template <class T>
    static T* CachedManager(engine::Handle<engine::Component>& cache) {
        if (engine::Component* cached = cache.Get()) {
            if (T* manager = dynamic_cast<T*>(cached)) return manager;
        }
        TesselUnit* unit = Instance();
        if (!unit) return nullptr;
        T* found = unit->gameObject().GetComponentInChildren<T>();
        cache = engine::Handle<engine::Component>(found);
        return found;
    }

    class WorldLink;

    static bool applicationIsQuitting;
    static engine::Handle<TesselUnit> instance;
    static engine::Handle<engine::Component> achievements;
    static engine::Handle<engine::Component> ads;
    static engine::Handle<engine::Component> identity;
    static engine::Handle<engine::Component> leaderboards;
    static engine::Handle<engine::Component> storage;
    static engine::World* boundWorld;
};

}  // namespace TesselEntity
