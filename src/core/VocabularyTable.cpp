#include "core/VocabularyTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "core/GermanOrder.h"
#include "core/RunParts.h"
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
        return std::string(m_texts[row]);
    case 1:
        return std::string(m_labelTexts.Text(m_labels[row]));
    case 2:
        return m_data[row].isColumnText ? std::to_string(m_data[row].value)
                                        : std::string(m_frequencyTexts.Text(m_frequencies[row]));
    default:
        return {};
    }
}

void VocabularyTable::Reserve(std::size_t rows) {
    m_texts.reserve(rows);
    m_labels.reserve(rows);
    m_frequencies.reserve(rows);
    m_data.reserve(rows);
    m_index.Reserve(rows);
}

std::string_view VocabularyTable::Keep(std::string_view text) {
    // Blocks of this size hold most texts; a longer one gets a block of its own, so little room is lost.
    constexpr std::size_t kBlock = std::size_t{256} << 10;
    if (text.empty()) {
        return {};
    }
    if (text.size() > kBlock / 4) {
        auto& own = m_textBlocks.emplace_back(std::make_unique_for_overwrite<char[]>(text.size()));
        std::memcpy(own.get(), text.data(), text.size());
        return {own.get(), text.size()};
    }
    if (m_textLeft < text.size()) {
        m_textFree = m_textBlocks.emplace_back(std::make_unique_for_overwrite<char[]>(kBlock)).get();
        m_textLeft = kBlock;
    }
    char* const kept = m_textFree;
    std::memcpy(kept, text.data(), text.size());
    m_textFree += text.size();
    m_textLeft -= text.size();
    return {kept, text.size()};
}

int VocabularyTable::InsertItem(int /*item*/, std::string_view text) {
    return Append(text, text_hash::Hash(text), false);
}

int VocabularyTable::InsertNewItem(std::string_view text, std::uint32_t hash) {
    return Append(text, hash, true);
}

int VocabularyTable::Append(std::string_view text, std::uint32_t hash, bool isNew) {
    const auto row = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(Keep(text));
    m_labels.push_back(0);
    m_frequencies.push_back(0);
    m_data.emplace_back();
    if (text.empty()) {
        if (m_firstEmptyRow == -1) {
            m_firstEmptyRow = static_cast<int>(row);
        }
    } else if (isNew || FindItem(text, hash) == -1) {
        m_index.Add(hash, static_cast<int>(row)); // only the first row of a text is indexed
    }
    return static_cast<int>(row);
}

bool VocabularyTable::SetItemText(int item, int subItem, std::string_view text) {
    if (!IsValid(item) || (subItem != 1 && subItem != 2)) {
        return false;
    }
    const auto row = static_cast<std::size_t>(item);
    if (subItem == 1) {
        m_labels[row] = m_labelTexts.Id(text);
    } else {
        m_frequencies[row] = m_frequencyTexts.Id(text);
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
        m_frequencies[static_cast<std::size_t>(item)] = m_frequencyTexts.Id(std::to_string(data.value));
        data.isColumnText = false;
    }
    data.value = value;
    return true;
}

template <typename Matches>
int VocabularyTable::FindIndexed(std::uint32_t hash, Matches matches) const {
    return m_index.Find(hash, [this, matches](int row) { return matches(m_texts[static_cast<std::size_t>(row)]); });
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

int VocabularyTable::FindItem(std::string_view head, std::string_view tail, std::uint32_t hash) const {
    if (tail.empty() || m_search == Search::RowByRow) {
        return tail.empty() ? FindItem(head, hash) : FindItem(std::string(head).append(tail), hash);
    }
    const std::size_t size = head.size() + tail.size();
    return FindIndexed(hash, [head, tail, size](std::string_view entry) {
        return entry.size() == size && same_text::Same(entry.substr(0, head.size()), head) &&
               same_text::Same(entry.substr(head.size()), tail);
    });
}

namespace {

// A row's place in the sort, sixteen bytes: the first twelve bytes of its primary key as two big-endian
// integers, padded with zeros, and the row. The sort moves these often; where two of them are equal, it
// compares the texts.
struct Keyed {
    std::uint64_t prefix;
    std::uint32_t next;
    int row;
};
static_assert(sizeof(Keyed) == 16);

// The eight bytes at `p` as a big-endian integer.
std::uint64_t BigEndianAt(const char* p) {
    const auto word = unaligned::Load<std::uint64_t>(p);
    if constexpr (std::endian::native == std::endian::little) {
        return __builtin_bswap64(word);
    }
    return word;
}

using Counts = std::array<std::size_t, 256>;

// Each slice's rows per bucket: the rows are placed by the first byte of their keys.
using SliceCounts = std::vector<Counts>;
SliceCounts CountSlices(const std::vector<std::string_view>& texts, std::size_t parts) {
    const std::size_t rows = texts.size();
    SliceCounts slices(parts);
    run_parts::RunParts(parts, [&](std::size_t part) {
        const auto [begin, end] = run_parts::PartOf(rows, parts, part);
        Counts& count = slices[part];
        count.fill(0);
        for (std::size_t row = begin; row < end; ++row) {
            const std::string_view text = texts[row];
            std::array<char, 2> first{};
            if (!text.empty()) {
                german_order::WritePrimaryKey(first.data(), text.substr(0, 1));
            }
            ++count[static_cast<unsigned char>(first[0])];
        }
    });
    return slices;
}

// Where each bucket starts (bucketStart[256]: all rows), and where each slice's rows of it go.
struct Placement {
    std::array<std::size_t, 257> bucketStart{};
    std::vector<Counts> placeAt;
};
Placement PlaceBuckets(const SliceCounts& slices, std::size_t rows) {
    const std::size_t parts = slices.size();
    Placement placement{{}, std::vector<Counts>(parts)};
    for (std::size_t b = 0, at = 0; b < 256; ++b) {
        placement.bucketStart[b] = at;
        for (std::size_t part = 0; part < parts; ++part) {
            placement.placeAt[part][b] = at;
            at += slices[part][b];
        }
    }
    placement.bucketStart[256] = rows;
    return placement;
}

// The rows in bucket order with the first twelve bytes of their keys.
std::unique_ptr<Keyed[]> MakeKeys(const std::vector<std::string_view>& texts, std::size_t parts, Placement& placement) {
    // No key is kept whole: each text byte makes one key byte or two, so the first twelve text bytes make
    // the first twelve key bytes.
    const std::size_t rows = texts.size();
    auto keyed = std::make_unique_for_overwrite<Keyed[]>(rows);
    run_parts::RunParts(parts, [&](std::size_t part) {
        const auto [begin, end] = run_parts::PartOf(rows, parts, part);
        Counts& place = placement.placeAt[part];
        for (std::size_t row = begin; row < end; ++row) {
            std::array<char, 32> key{};
            german_order::WritePrimaryKey(key.data(), texts[row].substr(0, 12));
            keyed[place[static_cast<unsigned char>(key[0])]++] =
                Keyed{BigEndianAt(key.data()), static_cast<std::uint32_t>(BigEndianAt(key.data() + 8) >> 32),
                      static_cast<int>(row)};
        }
    });
    return keyed;
}

// Sorts each bucket on its own, `parts` runs of buckets of about equal rows side by side, and returns the
// rows in order.
std::vector<int> SortBuckets(const std::vector<std::string_view>& texts, std::size_t parts, const Placement& placement,
                             Keyed* const keyed) {
    const std::size_t rows = texts.size();
    const auto less = [&texts](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        if (a.next != b.next) {
            return a.next < b.next;
        }
        const int compared =
            german_order::Compare(texts[static_cast<std::size_t>(a.row)], texts[static_cast<std::size_t>(b.row)]);
        return compared != 0 ? compared < 0 : a.row < b.row;
    };
    // Part p sorts the buckets from firstBucket[p] on, the first whose rows reach p / parts of all.
    const std::array<std::size_t, 257>& bucketStart = placement.bucketStart;
    std::vector<std::size_t> firstBucket(parts + 1, 256);
    for (std::size_t p = 0, b = 0; p < parts; ++p) {
        while (b < 256 && bucketStart[b] * parts < rows * p) {
            ++b;
        }
        firstBucket[p] = b;
    }
    std::vector<int> order(rows);
    run_parts::RunParts(parts, [&](std::size_t p) {
        // A merge sort runs through the array in order, which is faster here than std::sort's jumps. Each
        // bucket is sorted on its own: its merge buffer is half the bucket, not half the part.
        for (std::size_t b = firstBucket[p]; b < firstBucket[p + 1]; ++b) {
            std::stable_sort(keyed + bucketStart[b], keyed + bucketStart[b + 1], less);
        }
        const std::size_t begin = bucketStart[firstBucket[p]];
        const std::size_t end = bucketStart[firstBucket[p + 1]];
        for (std::size_t i = begin; i < end; ++i) {
            order[i] = keyed[i].row;
        }
    });
    return order;
}

} // namespace

std::vector<int> VocabularyTable::SortedRows(unsigned threads) const {
    // The first twelve bytes of each row's primary key go into two integers. Two such pairs differ only
    // where their keys differ within the first twelve bytes (a key that ends there counting as the
    // smaller), so they order as the keys do and decide most comparisons alone; where they are equal, the
    // texts are compared as German order compares them, the keys read as they go. Equal texts are ordered by
    // their row index, insertion order, so no two rows compare equal.
    //
    // The rows are placed by the first byte of their keys, in byte order: such buckets order as their
    // first bytes do, so each one is sorted on its own. On several threads, each makes the keys of a
    // slice of the rows and places them, and then sorts the buckets of a run of about equal rows.
    constexpr std::size_t kRowsPerPart = 8192; // fewer rows are sorted sooner than a thread starts
    const std::size_t parts = run_parts::PartsFor(m_texts.size(), threads, kRowsPerPart, kLeastRowsShared);
    const SliceCounts slices = CountSlices(m_texts, parts);
    Placement placement = PlaceBuckets(slices, m_texts.size());
    const std::unique_ptr<Keyed[]> keyed = MakeKeys(m_texts, parts, placement);
    return SortBuckets(m_texts, parts, placement, keyed.get());
}
