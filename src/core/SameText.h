#pragma once

#include <algorithm>
#include <array>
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

namespace detail {

// For each length up to 16, the bits of the first and of the second eight bytes of a text that lie within
// it (read in the machine's order, the first byte lowest).
inline constexpr std::array<std::array<std::uint64_t, 2>, 17> kKeptBytes = [] {
    std::array<std::array<std::uint64_t, 2>, 17> kept{};
    for (std::size_t n = 0; n <= 16; ++n) {
        for (std::size_t i = 0; i < n; ++i) {
            kept[n][i / 8] |= std::uint64_t{0xFF} << (8 * (i % 8));
        }
    }
    return kept;
}();

} // namespace detail

// Same(std::string_view(padded, paddedSize), text) for a text kept in 17 bytes at `padded`, zero past its
// size, and a `text` of at most 17 bytes with 16 bytes readable from its start (what follows it may be
// anything): the first 16 bytes are compared at once, without a branch on the size.
[[gnu::always_inline]] inline bool SameAsPadded(const char* padded, std::size_t paddedSize, std::string_view text) {
    using unaligned::Load;
    const std::size_t n = text.size();
    const std::array<std::uint64_t, 2>& keep = detail::kKeptBytes[std::min<std::size_t>(n, 16)];
    std::uint64_t differ = ((Load<std::uint64_t>(text.data()) & keep[0]) ^ Load<std::uint64_t>(padded)) |
                           ((Load<std::uint64_t>(text.data() + 8) & keep[1]) ^ Load<std::uint64_t>(padded + 8));
    if (n > 16) {
        differ |= static_cast<unsigned char>(text[16] ^ padded[16]);
    }
    return (differ | (paddedSize ^ n)) == 0;
}

} // namespace same_text
