#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Texts kept once each and named by dense ids, for a table column whose rows share a few values (a class
// label, a frequency): each row then holds four bytes instead of a string of its own. Id 0 is the empty
// text. A text once added keeps its id for the pool's lifetime.
class TextPool {
public:
    // The id of `text`, added when it is new.
    std::uint32_t Id(std::string_view text);

    // The text of `id`, which came from Id(); valid until the next Id() adds a text.
    std::string_view Text(std::uint32_t id) const { return m_texts[id]; }

private:
    // The ids handed out last: a column is mostly set to one of a few texts in turn, found here without
    // hashing.
    static constexpr std::size_t kRecent = 8;

    std::vector<std::string> m_texts{std::string()};
    std::unordered_map<std::string, std::uint32_t> m_ids{{std::string(), 0}};
    std::array<std::uint32_t, kRecent> m_recent{};
    std::size_t m_nextRecent = 0;
};
