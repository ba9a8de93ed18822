#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

// `size` elements of T in zeroed memory straight from the system, the first on an `alignment` boundary
// (at least alignof(T)): only the pages of the elements in use are ever touched. All zero bytes must be a
// valid T (an aggregate of numbers, say), or the caller constructs each element in place before use.
template <typename T>
class ZeroedArray {
public:
    ZeroedArray() = default;
    explicit ZeroedArray(std::size_t size, std::size_t alignment = alignof(T)) {
        const std::size_t spare = (alignment + sizeof(T) - 1) / sizeof(T); // room to move the start in
        m_memory.reset(std::calloc(size + spare, sizeof(T)));
        if (!m_memory) {
            throw std::bad_alloc();
        }
        void* start = m_memory.get();
        std::size_t space = (size + spare) * sizeof(T);
        m_first = static_cast<T*>(std::align(alignment, size * sizeof(T), start, space));
    }

    T* data() const { return m_first; }
    T& operator[](std::size_t i) const { return m_first[i]; }

private:
    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };
    std::unique_ptr<void, FreeMemory> m_memory;
    T* m_first = nullptr;
};
