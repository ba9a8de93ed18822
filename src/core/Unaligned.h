#pragma once

#include <cstring>

// Reading a number from bytes at any address, as the word-at-a-time text routines do.
namespace unaligned {

// The `sizeof(T)` bytes at `p` as a T, in the machine's byte order.
template <typename T>
T Load(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

} // namespace unaligned
