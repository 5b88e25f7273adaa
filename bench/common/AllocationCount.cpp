/*
 * Puts counting versions of the C allocation functions and of global operator new and delete in
 * front of glibc's own, and returns the totals on request. Allocations bump relaxed atomic
 * counters, and frees change neither. operator new gets its memory from malloc, so a C++
 * allocation raises both totals.
 */
#include "AllocationCount.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gNews{0};
std::atomic<long> gMallocs{0};
}  // namespace

namespace bench {

Allocations allocationsSoFar() {
    return {gNews.load(), gMallocs.load()};
}

}  // namespace bench

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* malloc(size_t n) {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t s) {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, s);
}
void* realloc(void* p, size_t n) {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
void free(void* p) {
    __libc_free(p);
}
}

void* operator new(size_t n) {
    gNews.fetch_add(1, std::memory_order_relaxed);
    // A request for no bytes asks for one, so a null result here means failure.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
