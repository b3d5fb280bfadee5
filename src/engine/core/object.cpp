#include "engine/core/object.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/clone_context.h"

namespace engine {
namespace {
std::atomic<std::int64_t> nextId{1};

detail::LifeCell* MadeLive(detail::LifeCell* cell) {
    cell->refs = 1;  // the object's own
    cell->alive = true;
    return cell;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // every cell its own block, so that a stale use is reported
#else
constexpr bool kPooled = true;
#endif

// Cells come in blocks and go back to a free list of the thread that lets them go; blocks are
// never given back (a cell may be let go on another thread, or after the thread that made it has
// ended), and the list of them keeps them reachable to the end of the process.
constexpr std::size_t kBlock = 512;
thread_local detail::LifeCell* freeCells = nullptr;

detail::LifeCell* NewBlock() {
    static std::mutex mutex;
    static auto* blocks = new std::vector<std::unique_ptr<detail::LifeCell[]>>;
    auto block = std::make_unique<detail::LifeCell[]>(kBlock);
    detail::LifeCell* cells = block.get();
    {
        std::lock_guard<std::mutex> lock(mutex);
        blocks->push_back(std::move(block));
    }
    for (std::size_t i = 1; i + 1 < kBlock; ++i) cells[i].nextFree = &cells[i + 1];
    cells[kBlock - 1].nextFree = nullptr;
    freeCells = &cells[1];
    return &cells[0];
}

}  // namespace

detail::LifeCell* detail::NewLifeCell() {
    if constexpr (!kPooled) return MadeLive(new LifeCell);
    LifeCell* cell = freeCells;
    if (!cell) return MadeLive(NewBlock());
    freeCells = cell->nextFree;
    return MadeLive(cell);
}

void detail::FreeLifeCell(LifeCell* cell) {
    if constexpr (!kPooled) {
        delete cell;
        return;
    }
    cell->nextFree = freeCells;
    freeCells = cell;
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(nextId.fetch_add(1)), life_(detail::NewLifeCell()) {}

Object::Object(const Object& other)
    : name_(other.name_), id_(nextId.fetch_add(1)), life_(detail::NewLifeCell()) {}

Object::~Object() {
    Kill();
}

std::int64_t Object::NewestInstanceId() {
    return nextId.load(std::memory_order_relaxed) - 1;
}

void detail::TrackHandle(HandleBase* h) {
    activeClone->Track(h);
}

void detail::UntrackHandle(HandleBase* h) {
    activeClone->Untrack(h);
}

}  // namespace engine
