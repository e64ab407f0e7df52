#include "HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

// glibc's own allocator under the names this file takes over.
extern "C" {
void* __libc_malloc(std::size_t size);
void __libc_free(void* pointer);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_held{0};
std::atomic<std::int64_t> g_peak{0};

// A sanitizer's runtime owns malloc: there the programs only run once, to prove they do, and
// count nothing. GCC names the sanitizers by macro, clang by feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLX_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PLX_SANITIZER_OWNS_MALLOC 1
#endif
#endif
#ifndef PLX_SANITIZER_OWNS_MALLOC
void took(std::int64_t bytes) {
    const auto now = g_held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    auto peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void allocated(void* pointer) {
    if (pointer && g_counting.load(std::memory_order_relaxed))
        took(std::int64_t(malloc_usable_size(pointer)));
}

void released(void* pointer) {
    if (pointer && g_counting.load(std::memory_order_relaxed))
        g_held.fetch_sub(std::int64_t(malloc_usable_size(pointer)), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    void* pointer = __libc_malloc(size);
    allocated(pointer);
    return pointer;
}

void free(void* pointer) noexcept {
    released(pointer);
    __libc_free(pointer);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    void* pointer = __libc_calloc(count, size);
    allocated(pointer);
    return pointer;
}

void* realloc(void* pointer, std::size_t size) noexcept {
    const bool counting = g_counting.load(std::memory_order_relaxed);
    const std::int64_t before = counting && pointer ? std::int64_t(malloc_usable_size(pointer)) : 0;
    void* moved = __libc_realloc(pointer, size);
    // A failed realloc keeps the old block; a size of 0 frees it.
    if (counting && (moved || size == 0))
        took((moved ? std::int64_t(malloc_usable_size(moved)) : 0) - before);
    return moved;
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    void* pointer = __libc_memalign(alignment, size);
    allocated(pointer);
    return pointer;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* pointer = memalign(alignment, size);
    if (!pointer) return ENOMEM;
    *result = pointer;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    void* pointer = __libc_valloc(size);
    allocated(pointer);
    return pointer;
}

void* pvalloc(std::size_t size) noexcept {
    void* pointer = __libc_pvalloc(size);
    allocated(pointer);
    return pointer;
}

}  // extern "C"
#else
}  // namespace
#endif

namespace heappeak {

Measurement::Measurement() {
    g_held.store(0);
    g_peak.store(0);
    g_counting.store(true);
}

Measurement::~Measurement() {
    g_counting.store(false);
}

std::size_t Measurement::peakBytes() const {
    return std::size_t(g_peak.load());
}

std::size_t Measurement::heldBytes() const {
    const auto held = g_held.load();
    return held > 0 ? std::size_t(held) : 0;
}

}  // namespace heappeak
