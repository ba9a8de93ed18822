#include "core/VocabularyTable.h"

#include <algorithm>
#include <bit>

#include "core/GermanOrder.h"
#include "core/SameText.h"
#include "core/TextHash.h"
#include "core/Unaligned.h"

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

void VocabularyTable::Reserve(std::size_t rows) {
    m_texts.reserve(rows);
    m_labels.reserve(rows);
    m_frequencies.reserve(rows);
    m_data.reserve(rows);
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

namespace {

// A row's place in the sort: the first sixteen bytes of its primary key as two big-endian integers,
// padded with zeros, the whole key and the row.
struct Keyed {
    std::uint64_t prefix;
    std::uint64_t next;
    std::string_view key;
    int row;
};

constexpr char kSharpS = '\xDF';

// The eight bytes at `p` as a big-endian integer.
std::uint64_t BigEndianAt(const char* p) {
    const auto word = unaligned::Load<std::uint64_t>(p);
    if constexpr (std::endian::native == std::endian::little) {
        return __builtin_bswap64(word);
    }
    return word;
}

} // namespace

std::vector<int> VocabularyTable::SortedRows() const {
    // The primary keys of all rows go into one buffer, and the first sixteen bytes of each into two
    // integers. Two such pairs differ only where their keys differ within the first sixteen bytes (a key
    // that ends there counting as the smaller), so they order as the keys do and decide most comparisons
    // alone; where they are equal, the whole keys and then the texts decide. Equal texts are ordered by
    // their row index, insertion order, so no two rows compare equal.
    const std::size_t rows = m_texts.size();
    // Room for every key (as long as its text, but for a byte more per sharp s) and zeros after the last
    // one: the bytes after a key are still zero when its first sixteen are read. Fresh memory costs a page
    // fault per page touched, so no more is made than that.
    std::size_t keyBytes = 0;
    for (const std::string& text : m_texts) {
        keyBytes += text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), kSharpS));
    }
    std::string keys(keyBytes + 16, '\0');
    std::vector<Keyed> keyed;
    keyed.reserve(rows);
    std::size_t at = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        const char* key = keys.data() + at;
        const std::size_t size = german_order::WritePrimaryKey(keys.data() + at, m_texts[row]);
        keyed.push_back(
            Keyed{BigEndianAt(key), BigEndianAt(key + 8), std::string_view(key, size), static_cast<int>(row)});
        at += size;
    }
    // A merge sort runs through the array in order, which is faster here than std::sort's jumps.
    std::stable_sort(keyed.begin(), keyed.end(), [this](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        if (a.next != b.next) {
            return a.next < b.next;
        }
        const int compared = german_order::CompareKeyed(a.key, m_texts[static_cast<std::size_t>(a.row)], b.key,
                                                        m_texts[static_cast<std::size_t>(b.row)]);
        return compared != 0 ? compared < 0 : a.row < b.row;
    });
    std::vector<int> order;
    order.reserve(rows);
    for (const Keyed& k : keyed) {
        order.push_back(k.row);
    }
    return order;
}
