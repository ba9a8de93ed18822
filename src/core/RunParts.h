#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

// Work split into parts that run side by side: the calling thread and helper threads take the parts in
// turn, so the caller never waits for a helper to start.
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
// each part: fewer items are done sooner than a thread starts. Fewer than `leastShared` items in all stay
// one part: a helper that has begun a part can be held up for a scheduler's time slice on a busy machine,
// longer than such work takes on one thread.
inline std::size_t PartsFor(std::size_t size, unsigned threads, std::size_t leastPerPart, std::size_t leastShared = 0) {
    if (size < leastShared) {
        return 1;
    }
    return std::clamp<std::size_t>(size / std::max<std::size_t>(leastPerPart, 1), 1, std::max(threads, 1u));
}

// The parts of one RunParts() call, handed out one at a time to whichever thread asks first.
class Parts {
public:
    explicit Parts(std::size_t count) : m_count(count) {}

    // The next part to run, counted as begun; std::nullopt once every part is taken or Close() was called.
    std::optional<std::size_t> Take();
    // A part from Take() has ended.
    void End();
    // Hands out no further part, then waits until every part begun has ended.
    void Close();

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::size_t m_count;
    std::size_t m_next = 0;
    std::size_t m_running = 0;
};

// Runs work(part) for every part from `parts` and returns when none of them is running any more.
template <typename Work>
void TakeParts(Parts& parts, const Work& work) {
    while (const std::optional<std::size_t> part = parts.Take()) {
        struct EndPart {
            Parts& parts;
            ~EndPart() { parts.End(); }
        } end{parts};
        work(*part);
    }
}

// Runs work(0) ... work(parts - 1), each once, and returns when all have ended. The calling thread takes
// parts itself while up to parts - 1 helper threads start; it waits only for parts a helper has begun,
// never for a helper that has not started yet (on a busy machine, starting can take longer than all the
// work). Helpers are detached: one that starts late finds nothing left, ends, and touches nothing of the
// caller's, since `work` is called only for a part taken before the call returned.
template <typename Work>
void RunParts(std::size_t parts, const Work& work) {
    if (parts <= 1) {
        if (parts == 1) {
            work(0);
        }
        return;
    }
    const auto shared = std::make_shared<Parts>(parts);
    struct CloseParts {
        Parts& parts;
        ~CloseParts() { parts.Close(); } // also when `work` throws on this thread
    } close{*shared};
    for (std::size_t helper = 1; helper < parts; ++helper) {
        try {
            std::thread([shared, &work] { TakeParts(*shared, work); }).detach();
        } catch (const std::system_error&) {
            break; // no more threads: the caller takes what is left
        }
    }
    TakeParts(*shared, work);
}

} // namespace run_parts
