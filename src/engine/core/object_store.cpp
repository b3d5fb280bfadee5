// The world's object store: creating, cloning and finding objects, the frame list of
// components, and the safe point that finally frees what was destroyed.
#include <algorithm>

#include "engine/core/clone_context.h"
#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {

GameObject& World::NewObject(std::string name, Transform* parent, bool isTemplate,
                             std::size_t components) {
    auto go = std::make_unique<GameObject>(*this, std::move(name), components);
    GameObject& ref = *go;
    ref.isTemplate_ = isTemplate;
    if (isTemplate) {
        ref.scene_ =
            parent ? parent->gameObject().scene_ : (building_ ? buildingScene_ : activeScene_);
        templates_.push_back(std::move(go));
        ++liveTemplates_;
    } else {
        objects_.push_back(std::move(go));
        ++liveObjects_;
        Register(ref.transform());
    }
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        ref.RefreshActiveInHierarchy();
    }
    if (building_ && !isTemplate) builtDuringLoad_.emplace_back(&ref);
    return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    if (parent && parent->gameObject().destroying_) {
        throw InvalidOperationException("Cannot create an object under a destroyed parent.");
    }
    bool isTemplate = parent && parent->gameObject().IsTemplate();
    GameObject& go = NewObject(std::move(name), parent, isTemplate);
    if (!isTemplate && !building_ && go.activeInHierarchy()) {
        go.transform_->awoken_ = true;
    }
    return go;
}

GameObject& World::CreateTemplate(std::string name) {
    return NewObject(std::move(name), nullptr, true);
}

void World::Register(Component& c) {
    const std::uint8_t calls = c.FrameCalls();
    c.frameCalls_ = calls;
    if (calls & Component::kUpdate) {
        c.updateOrder_ = c.UpdateOrder();
        // After the last component whose key is not above this one's: nearly always the end.
        std::size_t at = updaters_.size();
        while (at > 0 && (!updaters_[at - 1] || updaters_[at - 1]->updateOrder_ > c.updateOrder_))
            --at;
        while (at < updaters_.size() && !updaters_[at]) ++at;  // holes stay behind
        updaters_.insert(updaters_.begin() + static_cast<std::ptrdiff_t>(at), &c);
        for (std::size_t i = at; i < updaters_.size(); ++i)
            if (updaters_[i]) updaters_[i]->updateSlot_ = static_cast<std::uint32_t>(i);
        // Made by an Update running now: the one being called moves along with its place.
        if (updateCursor_ != kNoCursor && at <= updateCursor_) ++updateCursor_;
    }
    if (calls & Component::kFixedUpdate) {
        c.fixedSlot_ = static_cast<std::uint32_t>(fixedUpdaters_.size());
        fixedUpdaters_.push_back(&c);
    }
}

void World::Unregister(Component& c) {
    if (c.updateSlot_ != Component::kNoSlot) {
        updaters_[c.updateSlot_] = nullptr;
        c.updateSlot_ = Component::kNoSlot;
        framesListsHoles_ = true;
    }
    if (c.fixedSlot_ != Component::kNoSlot) {
        fixedUpdaters_[c.fixedSlot_] = nullptr;
        c.fixedSlot_ = Component::kNoSlot;
        framesListsHoles_ = true;
    }
}

void World::CompactFrameLists() {
    if (!framesListsHoles_) return;
    framesListsHoles_ = false;
    auto compact = [](std::vector<Component*>& list, std::uint32_t Component::*slot) {
        std::size_t w = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->*slot = static_cast<std::uint32_t>(w);
            list[w++] = c;
        }
        list.resize(w);
    };
    compact(updaters_, &Component::updateSlot_);
    compact(fixedUpdaters_, &Component::fixedSlot_);
}

GameObject& World::CloneTree(const GameObject& src, Transform* parent, CloneContext& ctx,
                             std::vector<GameObject*>& made) {
    GameObject& dst = NewObject(src.Name(), nullptr, false, src.components_.size());
    made.push_back(&dst);
    dst.activeSelf_ = src.activeSelf_;
    dst.tag = src.tag;
    dst.layer = src.layer;
    ctx.Map(&src, &dst);
    const Transform& st = *src.transform_;
    Transform& dt = *dst.transform_;
    dt.localPosition_ = st.localPosition_;
    dt.localRotation_ = st.localRotation_;
    dt.localScale_ = st.localScale_;
    dt.plainLocal_ = st.plainLocal_;
    ctx.Map(&st, &dt);
    if (parent) {
        dt.parent_ = parent;
        parent->children_.push_back(&dt);
    }
    dst.activeInHierarchy_ =
        dst.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (const auto& c : src.components_) {
        if (c.get() == src.transform_ || c->destroying_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        copy->gameObject_ = &dst;
        ctx.Map(c.get(), copy.get());
        Register(*copy);
        dst.components_.push_back(std::move(copy));
    }
    for (const Transform* child : st.children_) {
        if (!child->gameObject().destroying_) CloneTree(child->gameObject(), &dt, ctx, made);
    }
    return dst;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    if (parent && parent->gameObject().IsTemplate()) {
        throw InvalidOperationException("Cannot instantiate under a template.");
    }
    if (original.destroying_ || (parent && parent->gameObject().destroying_)) {
        throw MissingObjectException(
            "The object of type GameObject has been destroyed but you are still trying to access "
            "it.");
    }
    GameObject* root;
    {
        // The list of what it made is the world's own, kept from clone to clone; a clone made
        // by a component's copy (a clone inside a clone) gets a list of its own.
        std::vector<GameObject*> made = std::move(cloneMade_);
        made.clear();
        CloneContext ctx;
        root = &CloneTree(original, parent, ctx, made);
        ctx.RemapAll();
        if (building_)
            for (GameObject* g : made) builtDuringLoad_.emplace_back(g);
        cloneMade_ = std::move(made);
    }
    if (!original.IsTemplate()) root->SetName(original.Name() + "(Clone)");
    if (!building_) Awaken(*root);
    return *root;
}

// ---------------------------------------------------------------- queries

GameObject* World::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroying_ || !o->activeInHierarchy() || o->Name() != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform_->Find(nameOrPath.substr(slash + 1))) {
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->transform_->parent_ && !o->destroying_) out.push_back(o.get());
    }
    return out;
}

std::size_t World::ObjectCount() const {
    return liveObjects_;
}

std::size_t World::TemplateCount() const {
    return liveTemplates_;
}

std::size_t World::PendingReleaseCount() const {
    return destroyedObjects_ + releasedComponents_.size();
}

// ---------------------------------------------------------------- the safe point

void World::ReleaseDestroyed() {
    if (busy_ > 0) return;
    if (destroyedObjects_ == 0 && releasedComponents_.empty()) return;
    // Move out first, free after: a destructor must never see the lists half-edited.
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.reserve(destroyedObjects_);
    for (auto* list : {&objects_, &templates_}) {
        // The survivors close up in order; no working list is made.
        std::size_t kept = 0;
        for (auto& o : *list) {
            if (o->destroying_) {
                freed.push_back(std::move(o));
            } else {
                if (&(*list)[kept] != &o) (*list)[kept] = std::move(o);
                ++kept;
            }
        }
        list->resize(kept);
    }
    destroyedObjects_ = 0;
    std::vector<std::unique_ptr<Component>> components = std::move(releasedComponents_);
    releasedComponents_.clear();
    components.clear();
    freed.clear();
}

}  // namespace engine
