// The world's scene loading: registered build functions, loads at the end of a frame or at
// once, and what survives a load.
#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {
namespace {

[[noreturn]] void ThrowUnknownScene(int index) {
    throw ArgumentException(
        "Scene with build index " + std::to_string(index) + " could not be loaded.",
        "sceneBuildIndex");
}

}  // namespace

void World::DontDestroyOnLoad(GameObject& object) {
    object.transform().root().gameObject().persistent_ = true;
}

void World::RegisterScene(int index, std::function<void(World&)> build) {
    scenes_[index] = std::move(build);
}

void World::LoadScene(int index) {
    if (!scenes_.count(index)) ThrowUnknownScene(index);
    pendingScene_ = index;
}

void World::LoadSceneNow(int index) {
    if (!scenes_.count(index)) ThrowUnknownScene(index);
    DoLoadScene(index);
}

void World::DestroyTemplatesOfScene(int scene) {
    std::vector<Handle<GameObject>> roots;
    for (const auto& t : templates_) {
        if (!t->destroying_ && !t->persistent_ && t->scene_ == scene && !t->transform_->parent_)
            roots.emplace_back(t.get());
    }
    for (const auto& h : roots) {
        if (GameObject* g = h.Get()) DestroyNow(*g);
    }
}

void World::DoLoadScene(int index) {
    // Handles, not addresses: an OnDestroy may take another root with it.
    std::vector<Handle<GameObject>> old;
    for (auto& o : objects_) {
        if (!o->destroying_ && !o->transform_->parent_ && !o->persistent_)
            old.emplace_back(o.get());
    }
    for (const auto& h : old) {
        if (GameObject* o = h.Get()) DestroyNow(*o);
    }
    // The old scene's templates go with it.
    if (activeScene_ >= 0) DestroyTemplatesOfScene(activeScene_);
    activeScene_ = index;
    time_.levelLoadTime_ = time_.time_;
    time_.levelLoadRealTime_ = time_.realTime_;
    building_ = true;
    buildingScene_ = index;
    builtDuringLoad_.clear();
    try {
        scenes_[index](*this);
    } catch (...) {
        building_ = false;
        buildingScene_ = -1;
        throw;
    }
    building_ = false;
    buildingScene_ = -1;
    // Every object of the scene exists before the first creation step runs.
    std::vector<Handle<GameObject>> built = std::move(builtDuringLoad_);
    builtDuringLoad_.clear();
    for (auto& h : built) {
        GameObject* go = h.Get();
        if (go && !go->transform_->parent_) Awaken(*go);
    }
}

}  // namespace engine
