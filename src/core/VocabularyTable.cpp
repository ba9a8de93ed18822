#include "core/VocabularyTable.h"

#include <algorithm>

#include "core/GermanOrder.h"
#include "core/SameText.h"
#include "core/TextHash.h"

std::string VocabularyTable::GetItemText(int item, int subItem) const {
    if (!IsValid(item)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(item);
    switch (subItem) {
    case 0:
        return m_texts[row];
    case 1:
        return m_labels[row];
    case 2:
        return m_data[row].isColumnText ? std::to_string(m_data[row].value) : m_frequencies[row];
    default:
        return {};
    }
}

int VocabularyTable::InsertItem(int /*item*/, std::string_view text) {
    const auto row = static_cast<std::uint32_t>(m_texts.size());
    m_texts.emplace_back(text);
    m_labels.emplace_back();
    m_frequencies.emplace_back();
    m_data.emplace_back();
    if (text.empty()) {
        if (m_firstEmptyRow == -1) {
            m_firstEmptyRow = static_cast<int>(row);
        }
    } else if (const std::uint32_t hash = text_hash::Hash(text); FindItem(text, hash) == -1) {
        m_index.Add(hash, static_cast<int>(row));
    }
    return static_cast<int>(row);
}

bool VocabularyTable::SetItemText(int item, int subItem, std::string_view text) {
    if (!IsValid(item) || (subItem != 1 && subItem != 2)) {
        return false;
    }
    const auto row = static_cast<std::size_t>(item);
    if (subItem == 1) {
        m_labels[row].assign(text);
    } else {
        m_frequencies[row].assign(text);
        m_data[row].isColumnText = false;
    }
    return true;
}

std::uint32_t VocabularyTable::GetItemData(int item) const {
    return IsValid(item) ? m_data[static_cast<std::size_t>(item)].value : 0;
}

bool VocabularyTable::SetItemData(int item, std::uint32_t value) {
    if (!IsValid(item)) {
        return false;
    }
    RowValue& data = m_data[static_cast<std::size_t>(item)];
    if (data.isColumnText) {
        // Column 2 keeps the text it showed; only the value changes.
        m_frequencies[static_cast<std::size_t>(item)] = std::to_string(data.value);
        data.isColumnText = false;
    }
    data.value = value;
    return true;
}

template <typename Matches>
int VocabularyTable::FindIndexed(std::uint32_t hash, Matches matches) const {
    return m_index.Find(
        hash, [this, matches](int row) { return matches(std::string_view(m_texts[static_cast<std::size_t>(row)])); });
}

int VocabularyTable::FindItem(std::string_view text, std::uint32_t hash) const {
    if (m_search == Search::RowByRow) {
        const auto found = std::find(m_texts.begin(), m_texts.end(), text);
        return found == m_texts.end() ? -1 : static_cast<int>(found - m_texts.begin());
    }
    if (text.empty()) {
        return m_firstEmptyRow;
    }
    return FindIndexed(hash, [text](std::string_view entry) { return same_text::Same(entry, text); });
}

int VocabularyTable::FindItem(std::string_view head, std::string_view tail) const {
    if (tail.empty() || m_search == Search::RowByRow) {
        return tail.empty() ? FindItem(head) : FindItem(std::string(head).append(tail));
    }
    const std::size_t size = head.size() + tail.size();
    return FindIndexed(text_hash::Hash(head, tail), [head, tail, size](std::string_view entry) {
        return entry.size() == size && same_text::Same(entry.substr(0, head.size()), head) &&
               same_text::Same(entry.substr(head.size()), tail);
    });
}

std::vector<int> VocabularyTable::SortedRows() const {
    // The primary keys of all rows go into one buffer, and the first eight bytes of each, big-endian and
    // padded with zeros, into an integer. Two such integers differ only where their keys differ within the
    // first eight bytes (a key that ends there counting as the smaller), so they order as the keys do and
    // decide most comparisons alone; where they are equal, the whole keys and then the texts decide. Equal
    // texts are ordered by their row index, insertion order, so the sort needs not be stable.
    std::size_t textBytes = 0;
    for (const std::string& text : m_texts) {
        textBytes += text.size();
    }
    std::string keys;
    keys.reserve(textBytes); // a key is as long as its text, but for a byte more per sharp s
    std::vector<std::size_t> keyEnds;
    keyEnds.reserve(m_texts.size());
    for (const std::string& text : m_texts) {
        german_order::AppendPrimaryKey(keys, text);
        keyEnds.push_back(keys.size());
    }
    struct Keyed {
        std::uint64_t prefix;
        std::string_view key;
        int row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_texts.size());
    for (std::size_t row = 0, begin = 0; row < m_texts.size(); begin = keyEnds[row++]) {
        const std::string_view key = std::string_view(keys).substr(begin, keyEnds[row] - begin);
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
        }
        keyed.push_back({prefix, key, static_cast<int>(row)});
    }
    std::sort(keyed.begin(), keyed.end(), [this](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        const int compared = german_order::CompareKeyed(a.key, m_texts[static_cast<std::size_t>(a.row)], b.key,
                                                        m_texts[static_cast<std::size_t>(b.row)]);
        return compared != 0 ? compared < 0 : a.row < b.row;
    });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        order.push_back(k.row);
    }
    return order;
}
