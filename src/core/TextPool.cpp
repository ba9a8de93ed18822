/*
 * Tries the ring of recent ids first, whose unfilled slots hold 0, the empty text, then the map.
 */
#include "core/TextPool.h"

std::uint32_t TextPool::Id(std::string_view text) {
    for (const std::uint32_t id : m_recent) {
        if (m_texts[id] == text) {
            return id;
        }
    }
    // The size is the new text's index, so its append must follow.
    const auto [found, added] = m_ids.try_emplace(std::string(text), static_cast<std::uint32_t>(m_texts.size()));
    if (added) {
        m_texts.emplace_back(text);
    }
    m_recent[m_nextRecent] = found->second;
    m_nextRecent = (m_nextRecent + 1) % kRecent;
    return found->second;
}
