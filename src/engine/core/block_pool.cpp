#include "engine/core/block_pool.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;     // every class's blocks keep the heap's alignment
constexpr std::size_t kClasses = 64;  // up to 1 KiB; larger ones come from the heap
constexpr std::size_t kChunk = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* freeLists[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

void Refill(std::size_t c) {
    static std::mutex mutex;
    static auto* chunks = new std::vector<std::unique_ptr<unsigned char[]>>;
    const std::size_t blockSize = (c + 1) * kStep;
    const std::size_t count = kChunk / blockSize;
    auto chunk = std::make_unique<unsigned char[]>(count * blockSize);
    unsigned char* bytes = chunk.get();
    {
        std::lock_guard<std::mutex> lock(mutex);
        chunks->push_back(std::move(chunk));
    }
    FreeBlock* list = freeLists[c];
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(bytes + i * blockSize);
        b->next = list;
        list = b;
    }
    freeLists[c] = list;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    if (!freeLists[c]) Refill(c);
    FreeBlock* b = freeLists[c];
    freeLists[c] = b->next;
    return b;
}

void PoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[c];
    freeLists[c] = b;
}

}  // namespace engine::detail
