#include "core/VocabularyTable.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "core/GermanOrder.h"

namespace {

std::uint64_t Mix(std::uint64_t h) {
    h *= 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}

} // namespace

std::uint64_t VocabularyTable::Hash(std::string_view text) {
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
    if (n >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + n - 4, 4);
        h = Mix(h ^ ((std::uint64_t{head} << 32) | tail));
    } else if (n > 0) {
        const auto first = static_cast<unsigned char>(p[0]);
        const auto middle = static_cast<unsigned char>(p[n / 2]);
        const auto last = static_cast<unsigned char>(p[n - 1]);
        h = Mix(h ^ ((std::uint64_t{first} << 16) | (std::uint64_t{middle} << 8) | last));
    }
    return h;
}

std::string_view VocabularyTable::GetItemText(int item, int subItem) const {
    if (!IsValid(item)) {
        return {};
    }
    const Row& row = m_rows[static_cast<std::size_t>(item)];
    switch (subItem) {
    case 0:
        return row.text;
    case 1:
        return row.label;
    case 2:
        return row.frequency;
    default:
        return {};
    }
}

int VocabularyTable::InsertItem(int /*item*/, std::string_view text) {
    const auto row = static_cast<std::uint32_t>(m_rows.size());
    m_rows.push_back(Row{std::string(text), {}, {}, 0});
    if (text.empty()) {
        if (m_firstEmptyRow == -1) {
            m_firstEmptyRow = static_cast<int>(row);
        }
    } else if (FindItem(text) == -1) {
        if (2 * (m_indexed + 1) > m_index.size()) {
            GrowIndex();
        }
        AddToIndex(row, Hash(text));
        ++m_indexed;
    }
    return static_cast<int>(row);
}

bool VocabularyTable::SetItemText(int item, int subItem, std::string_view text) {
    if (!IsValid(item) || (subItem != 1 && subItem != 2)) {
        return false;
    }
    Row& row = m_rows[static_cast<std::size_t>(item)];
    (subItem == 1 ? row.label : row.frequency).assign(text);
    return true;
}

std::uint32_t VocabularyTable::GetItemData(int item) const {
    return IsValid(item) ? m_rows[static_cast<std::size_t>(item)].data : 0;
}

bool VocabularyTable::SetItemData(int item, std::uint32_t value) {
    if (!IsValid(item)) {
        return false;
    }
    m_rows[static_cast<std::size_t>(item)].data = value;
    return true;
}

int VocabularyTable::FindItem(std::string_view text) const {
    if (text.empty()) {
        return m_firstEmptyRow;
    }
    const std::uint64_t hash = Hash(text);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = m_index.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot slot = m_index[i];
        if (slot.rowPlusOne == 0) {
            return -1;
        }
        if (slot.hashTag == tag && m_rows[slot.rowPlusOne - 1].text == text) {
            return static_cast<int>(slot.rowPlusOne - 1);
        }
    }
}

void VocabularyTable::AddToIndex(std::uint32_t row, std::uint64_t hash) {
    const std::size_t mask = m_index.size() - 1;
    std::size_t i = hash & mask;
    while (m_index[i].rowPlusOne != 0) {
        i = (i + 1) & mask;
    }
    m_index[i] = Slot{row + 1, static_cast<std::uint32_t>(hash >> 32)};
}

void VocabularyTable::GrowIndex() {
    m_index.assign(m_index.size() * 2, Slot{});
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const std::string& text = m_rows[row].text;
        if (!text.empty() && FindItem(text) == -1) {
            AddToIndex(static_cast<std::uint32_t>(row), Hash(text));
        }
    }
}

std::vector<int> VocabularyTable::SortedRows() const {
    struct Keyed {
        std::string key;
        int row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_rows.size());
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        keyed.push_back({german_order::PrimaryKey(m_rows[row].text), static_cast<int>(row)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [this](const Keyed& a, const Keyed& b) {
        if (const int primary = a.key.compare(b.key); primary != 0) {
            return primary < 0;
        }
        return m_rows[static_cast<std::size_t>(a.row)].text < m_rows[static_cast<std::size_t>(b.row)].text;
    });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        order.push_back(k.row);
    }
    return order;
}
