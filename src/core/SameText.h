#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/Unaligned.h"

// Byte-for-byte equality, inline for the short texts that words are: two overlapping loads from each end
// decide a text of up to 16 bytes without a library call, which would cost more than the comparison.
namespace same_text {

[[gnu::always_inline]] inline bool Same(std::string_view a, std::string_view b) {
    using unaligned::Load;
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    if (n >= 8) {
        if (n > 16) {
            return std::memcmp(a.data(), b.data(), n) == 0;
        }
        return Load<std::uint64_t>(a.data()) == Load<std::uint64_t>(b.data()) &&
               Load<std::uint64_t>(a.data() + n - 8) == Load<std::uint64_t>(b.data() + n - 8);
    }
    if (n >= 4) {
        return Load<std::uint32_t>(a.data()) == Load<std::uint32_t>(b.data()) &&
               Load<std::uint32_t>(a.data() + n - 4) == Load<std::uint32_t>(b.data() + n - 4);
    }
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

} // namespace same_text
