/*
 * Folds a text into 32 bits, block by block, from a state seeded with its length.
 */
#include "core/TextHash.h"

#include <cstring>

namespace text_hash {
namespace {

std::uint64_t Mix(std::uint64_t h) {
    h *= 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}

} // namespace

std::uint32_t Hash(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = Mix(n + 0x632BE59BD9B4E019ULL);
    while (n >= 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, 8);
        h = Mix(h ^ chunk);
        p += 8;
        n -= 8;
    }
    // With five bytes left, `head` takes bytes 0 to 3 and `tail` 1 to 4, so no byte is missed.
    if (n >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + n - 4, 4);
        h = Mix(h ^ ((std::uint64_t{head} << 32) | tail));
    } else if (n > 0) {
        // "a" and "aa" give the same block here; only the length in the seed differs.
        const auto first = static_cast<unsigned char>(p[0]);
        const auto middle = static_cast<unsigned char>(p[n / 2]);
        const auto last = static_cast<unsigned char>(p[n - 1]);
        h = Mix(h ^ ((std::uint64_t{first} << 16) | (std::uint64_t{middle} << 8) | last));
    }
    // Brings the high half into the bits kept.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

} // namespace text_hash
