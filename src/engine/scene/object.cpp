#include "engine/scene/object.h"

#include <atomic>

#include "engine/scene/clone_context.h"

namespace engine {
namespace {
std::atomic<std::int64_t> nextId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(nextId.fetch_add(1)), token_(std::make_shared<int>(0)) {}

// With a shared token, handles to the original would still read as live after its Kill for as long
// as the copy existed.
Object::Object(const Object& other)
    : name_(other.name_), id_(nextId.fetch_add(1)), token_(std::make_shared<int>(0)) {}

Object::~Object() = default;

thread_local CloneContext* CloneContext::active_ = nullptr;

CloneContext::CloneContext() : previous_(active_) {
    active_ = this;
}
CloneContext::~CloneContext() {
    active_ = previous_;
}

void CloneContext::RemapAll() {
    // Stop tracking first: reassigning below must not register anything again.
    active_ = previous_;
    for (HandleBase* h : handles_) {
        Object* target = h->GetObject();
        if (!target) continue;
        auto it = map_.find(target);
        if (it != map_.end()) h->Reset(it->second);
    }
    handles_.clear();
    active_ = this;
}

HandleBase::HandleBase(const HandleBase& o) : obj_(o.obj_), token_(o.token_) {
    if (auto* ctx = CloneContext::Active()) ctx->Track(this);
}

HandleBase& HandleBase::operator=(const HandleBase& o) {
    obj_ = o.obj_;
    token_ = o.token_;
    if (auto* ctx = CloneContext::Active()) ctx->Track(this);
    return *this;
}

HandleBase::~HandleBase() {
    if (auto* ctx = CloneContext::Active()) ctx->Untrack(this);
}

}  // namespace engine
