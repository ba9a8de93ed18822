#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

#include "core/ZeroedArray.h"

// Occurrences per vocabulary row that many threads add to at once, kept apart from the table until
// they are moved into it. One thread (the walk) makes room for each row before any thread may learn of
// the row; adding and taking back are safe from any thread.
class RowCounts {
public:
    RowCounts() = default;
    RowCounts(const RowCounts&) = delete;
    RowCounts& operator=(const RowCounts&) = delete;

    // Makes room for `row` (0 or more); call before the row is published to other threads.
    void Reserve(int row) {
        const auto index = static_cast<std::uint32_t>(row);
        const std::uint32_t segment = SegmentOf(index);
        if (m_segments[segment].load(std::memory_order_relaxed) != nullptr) {
            return;
        }
        m_owned[segment] = ZeroedArray<std::uint32_t>(std::size_t{1} << (kFirstSegmentBits + segment));
        m_segments[segment].store(m_owned[segment].data(), std::memory_order_release);
    }

    void Add(int row, std::uint32_t count) { std::atomic_ref(At(row)).fetch_add(count, std::memory_order_relaxed); }
    void Subtract(int row, std::uint32_t count) {
        std::atomic_ref(At(row)).fetch_sub(count, std::memory_order_relaxed);
    }
    // The count of `row` (reserved), set to 0.
    std::uint32_t Take(int row) { return std::atomic_ref(At(row)).exchange(0, std::memory_order_relaxed); }

private:
    static constexpr unsigned kFirstSegmentBits = 10;
    static constexpr std::size_t kSegmentCount = 22;
    static std::uint32_t SegmentOf(std::uint32_t index) {
        return static_cast<std::uint32_t>(std::bit_width((index >> kFirstSegmentBits) + 1u) - 1);
    }
    std::uint32_t& At(int row) const {
        const auto index = static_cast<std::uint32_t>(row);
        const std::uint32_t segment = SegmentOf(index);
        return m_segments[segment].load(
            std::memory_order_acquire)[index - (((1u << segment) - 1u) << kFirstSegmentBits)];
    }

    std::array<std::atomic<std::uint32_t*>, kSegmentCount> m_segments{};
    std::array<ZeroedArray<std::uint32_t>, kSegmentCount> m_owned;
};
