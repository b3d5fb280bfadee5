#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic: a software GL and the libraries allocate from threads of their own.
std::atomic<long> gCount{0};
std::atomic<bool> gCounting{false};

void* Allocate(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t n) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace test_support::allocations {

void Start() {
    gCount.store(0, std::memory_order_relaxed);
    gCounting.store(true, std::memory_order_relaxed);
}

void Stop() {
    gCounting.store(false, std::memory_order_relaxed);
}

long Count() {
    return gCount.load(std::memory_order_relaxed);
}

}  // namespace test_support::allocations

// Every plain form goes through the counter (and the sanitizer's malloc and free).
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return AllocateOrNull(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return AllocateOrNull(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
