#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// Work split into parts that run side by side, each on a thread of its own.
namespace run_parts {

// Part `part` of `parts` (at least 1) equal parts of [0, size): the last one takes the remainder.
struct Range {
    std::size_t begin;
    std::size_t end;
};
inline Range PartOf(std::size_t size, std::size_t parts, std::size_t part) {
    return Range{size / parts * part, part + 1 == parts ? size : size / parts * (part + 1)};
}

// The number of parts for `size` items on up to `threads` threads, with at least `leastPerPart` items in
// each part: fewer items are done sooner than a thread starts.
inline std::size_t PartsFor(std::size_t size, unsigned threads, std::size_t leastPerPart) {
    return std::clamp<std::size_t>(size / std::max<std::size_t>(leastPerPart, 1), 1, std::max(threads, 1u));
}

// Runs work(0) ... work(parts - 1) and returns when all have ended: work(0) on the calling thread, every
// other part on a thread of its own, or on the calling thread too when no thread can be started.
template <typename Work>
void RunParts(std::size_t parts, const Work& work) {
    std::vector<std::jthread> helpers;
    helpers.reserve(parts > 0 ? parts - 1 : 0);
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back([&work, part] { work(part); });
        } catch (const std::system_error&) {
            work(part);
        }
    }
    if (parts > 0) {
        work(0);
    }
}

} // namespace run_parts
