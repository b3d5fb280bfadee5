#include "engine/core/object.h"

#include <atomic>

#include "engine/core/clone_context.h"

namespace engine {
namespace {
std::atomic<std::int64_t> nextId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(nextId.fetch_add(1)), token_(std::make_shared<int>(0)) {}

Object::Object(const Object& other)
    : name_(other.name_), id_(nextId.fetch_add(1)), token_(std::make_shared<int>(0)) {}

Object::~Object() = default;

std::int64_t Object::NewestInstanceId() {
    return nextId.load(std::memory_order_relaxed) - 1;
}

HandleBase::HandleBase(Object* obj) {
    Reset(obj);
    if (obj) {
        if (auto* ctx = CloneContext::Active()) ctx->Track(this);
    }
}

HandleBase::HandleBase(const HandleBase& o) : obj_(o.obj_), token_(o.token_) {
    if (auto* ctx = CloneContext::Active()) ctx->Track(this);
}

// NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copying its own values is harmless.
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
