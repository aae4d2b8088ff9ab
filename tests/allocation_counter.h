#pragma once
// Every heap allocation of the test program goes through the counting
// operator new below. The replacements belong to the whole program: include
// this header from one source file of a test program only.
#include <cstdlib>
#include <new>

inline long gAllocations = 0;

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
