#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Unaligned.h"

// A fast 32-bit hash of a short text for the analysis' open-addressing tables; not for security. It
// reads the text eight bytes at a time, so that a word of up to eight letters costs one multiplication
// before the final mix, and never reads a byte outside the text.
namespace text_hash {

namespace detail {

inline constexpr std::uint64_t kSeed = 0xCBF29CE484222325ULL;
inline constexpr std::uint64_t kBlockFactor = 0x9E3779B97F4A7C15ULL;

inline std::uint64_t Load8(const char* p) {
    return unaligned::Load<std::uint64_t>(p);
}

inline std::uint64_t Load4(const char* p) {
    return unaligned::Load<std::uint32_t>(p);
}

// The `n` bytes at `p` (0 < n < 8) as a little-endian number, read without touching p[n].
inline std::uint64_t LoadShort(const char* p, std::size_t n) {
    if (n >= 4) {
        return Load4(p) | Load4(p + n - 4) << (8 * (n - 4)); // two overlapping loads, the overlap equal
    }
    const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    return byte(0) | byte(n / 2) << (8 * (n / 2)) | byte(n - 1) << (8 * (n - 1));
}

inline std::uint64_t Block(std::uint64_t state, std::uint64_t block) {
    return (state ^ block) * kBlockFactor;
}

inline std::uint32_t Finish(std::uint64_t state, std::size_t size) {
    state ^= size;
    state ^= state >> 29;
    state *= 0xBF58476D1CE4E5B9ULL;
    state ^= state >> 32;
    return static_cast<std::uint32_t>(state);
}

} // namespace detail

// The hash of `text`.
[[gnu::always_inline]] inline std::uint32_t Hash(std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::uint64_t state = detail::kSeed;
    std::size_t at = 0;
    for (; at + 8 <= n; at += 8) {
        state = detail::Block(state, detail::Load8(p + at));
    }
    if (at < n) {
        state = detail::Block(state, detail::LoadShort(p + at, n - at));
    }
    return detail::Finish(state, n);
}

// Hash(text) for a text followed by readable bytes, `readable` bytes from its start in all: a text of up to
// eight bytes is then read by one load.
[[gnu::always_inline]] inline std::uint32_t HashReadable(std::string_view text, std::size_t readable) {
    const std::size_t n = text.size();
    if (n - 1 < 8 && readable >= 8) {
        const std::uint64_t block = detail::Load8(text.data()) & (~std::uint64_t{0} >> (64 - 8 * n));
        return detail::Finish(detail::Block(detail::kSeed, block), n);
    }
    return Hash(text);
}

// The hash of `head` followed by `tail`, as Hash of the two joined.
inline std::uint32_t Hash(std::string_view head, std::string_view tail) {
    if (tail.empty()) {
        return Hash(head);
    }
    constexpr std::size_t kJoinedOnStack = 64;
    if (head.size() + tail.size() <= kJoinedOnStack) {
        char joined[kJoinedOnStack];
        if (!head.empty()) {
            std::memcpy(joined, head.data(), head.size());
        }
        std::memcpy(joined + head.size(), tail.data(), tail.size());
        return Hash(std::string_view(joined, head.size() + tail.size()));
    }
    return Hash(std::string(head).append(tail));
}

} // namespace text_hash
