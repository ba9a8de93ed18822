/*
 * Hands out part numbers under one mutex and counts those still running, so that Close() knows
 * when to return.
 */
#include "core/RunParts.h"

namespace run_parts {

std::optional<std::size_t> Parts::Take() {
    const std::lock_guard lock(m_mutex);
    if (m_next >= m_count) {
        return std::nullopt;
    }
    ++m_running;
    return m_next++;
}

void Parts::End() {
    bool last = false;
    {
        const std::lock_guard lock(m_mutex);
        // Close() raises m_next to m_count before waiting, so this holds for it too.
        last = --m_running == 0 && m_next >= m_count;
    }
    if (last) {
        m_ended.notify_all();
    }
}

void Parts::Close() {
    std::unique_lock lock(m_mutex);
    m_next = m_count;
    m_ended.wait(lock, [this] { return m_running == 0; });
}

} // namespace run_parts
