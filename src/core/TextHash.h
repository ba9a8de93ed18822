#pragma once

#include <cstdint>
#include <string_view>

// A fast 32-bit hash of a short text for the analysis' open-addressing table; not for security. It is
// built byte by byte (Step from kSeed, then Finish), so a word's hash can be computed while the word
// is being scanned, at no extra cost; Hash does the same for a whole text.
namespace text_hash {

inline constexpr std::uint64_t kSeed = 0xCBF29CE484222325ULL;

inline std::uint64_t Step(std::uint64_t state, unsigned char byte) {
    return (state ^ byte) * 0x100000001B3ULL;
}

inline std::uint32_t Finish(std::uint64_t state) {
    state ^= state >> 29;
    state *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::uint32_t>(state >> 32);
}

// The hash of `head` followed by `tail`, without joining them.
inline std::uint32_t Hash(std::string_view head, std::string_view tail = {}) {
    std::uint64_t state = kSeed;
    for (const char c : head) {
        state = Step(state, static_cast<unsigned char>(c));
    }
    for (const char c : tail) {
        state = Step(state, static_cast<unsigned char>(c));
    }
    return Finish(state);
}

} // namespace text_hash
