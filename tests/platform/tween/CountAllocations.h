// Counts heap allocations by replacing the global allocation functions of the program that
// includes this header (from exactly one source file). Read g_allocations before and after
// the code under watch.
#pragma once

#include <cstdlib>
#include <new>

namespace zuno::test {
inline long g_allocations = 0;

inline void* CountedAllocate(std::size_t size, std::size_t align) {
    ++g_allocations;
    void* p = align <= alignof(std::max_align_t) ? std::malloc(size ? size : 1)
                                                 : std::aligned_alloc(align, (size + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace zuno::test

void* operator new(std::size_t n) { return zuno::test::CountedAllocate(n, 0); }
void* operator new[](std::size_t n) { return zuno::test::CountedAllocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return zuno::test::CountedAllocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) {
    return zuno::test::CountedAllocate(n, static_cast<std::size_t>(a));
}
// The non-throwing forms too: the standard library uses them (temporary buffers), and their
// memory comes back through the operator delete below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return zuno::test::CountedAllocate(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return zuno::test::CountedAllocate(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
