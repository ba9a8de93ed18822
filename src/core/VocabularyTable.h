#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/HashIndex.h"
#include "core/TextHash.h"
#include "core/TextPool.h"

// The vocabulary table: one row per entry with three text columns (0 entry text, 1 class label,
// 2 frequency) and a numeric row value (the frequency). It offers the operations of a sorted list
// control, so the statistics window's list shows this very object as its rows.
//
// Row indexes are handles in insertion order: an index stays valid for the table's lifetime (a
// sorted list control only promises validity until the next insertion). The display order, German
// dictionary order of the entry texts (see GermanOrder.h) with equal texts in insertion order, is
// built on request by SortedRows(). Finding a row by its entry text costs the same however many
// rows there are.
class VocabularyTable {
public:
    // How FindItem searches: through the hash index, or row by row from the first (the plain design,
    // kept for comparing the two).
    enum class Search { Hashed, RowByRow };

    explicit VocabularyTable(Search search = Search::Hashed) : m_search(search) {}

    // Number of rows.
    int GetItemCount() const { return static_cast<int>(m_texts.size()); }

    // Text of column `subItem` of row `item`; empty for an item or column out of range.
    std::string GetItemText(int item, int subItem) const;

    // Columns 0 (the entry text) and 1 (the class label) of row `item` without a copy, valid until the table
    // changes; empty for an item out of range.
    std::string_view EntryText(int item) const {
        return IsValid(item) ? m_texts[static_cast<std::size_t>(item)] : std::string_view();
    }
    std::string_view LabelText(int item) const {
        return IsValid(item) ? m_labelTexts.Text(m_labels[static_cast<std::size_t>(item)]) : std::string_view();
    }

    // Makes room for `rows` rows in all, so that neither the columns nor the index move while they grow to
    // that. The columns' room is only claimed from the system, untouched until rows fill it; the index is
    // cleared at once, at the size it would have grown to.
    void Reserve(std::size_t rows);

    // Appends a row with entry text `text` and empty other columns; the `item` position is ignored
    // because rows are ordered by their text. Returns the new row's index.
    int InsertItem(int item, std::string_view text);

    // The same for a text that no row holds yet, which is indexed without being looked up first.
    int InsertNewItem(std::string_view text) { return InsertNewItem(text, text_hash::Hash(text)); }
    // The same with `hash` = text_hash::Hash(text) already computed.
    int InsertNewItem(std::string_view text, std::uint32_t hash);

    // Sets column 1 or 2 of row `item`; false (and nothing changed) for an item out of range or for
    // column 0, the entry text, which is fixed when the row is inserted.
    bool SetItemText(int item, int subItem, std::string_view text);

    // The row value of `item`; 0 for an item out of range.
    std::uint32_t GetItemData(int item) const;
    // Sets the row value of `item`; false for an item out of range.
    bool SetItemData(int item, std::uint32_t value);

    // The first row whose entry text equals `text` byte for byte, or -1 when there is none.
    int FindItem(std::string_view text) const { return FindItem(text, text_hash::Hash(text)); }
    // The same, with `hash` = text_hash::Hash(text) already computed.
    int FindItem(std::string_view text, std::uint32_t hash) const;
    // The first row whose entry text is `head` followed by `tail`, or -1, without joining the two.
    int FindItem(std::string_view head, std::string_view tail) const {
        return FindItem(head, tail, text_hash::Hash(head, tail));
    }
    // The same, with `hash` = text_hash::Hash(head, tail) already computed.
    int FindItem(std::string_view head, std::string_view tail, std::uint32_t hash) const;

    // Hints that a text with `hash` (text_hash::Hash) will be looked up or inserted soon, so its index
    // slot is fetched into the cache; changes nothing.
    void PrefetchItem(std::uint32_t hash) const { m_index.Prefetch(hash); }
    // Fetches the columns of row `item` (valid) into the cache ahead of reading them: a walk in another
    // order than the rows' own, as in display order, otherwise waits for memory on every row.
    void PrefetchRow(int item) const {
        const auto row = static_cast<std::size_t>(item);
        __builtin_prefetch(m_texts.data() + row);
        __builtin_prefetch(m_labels.data() + row);
        __builtin_prefetch(m_frequencies.data() + row);
        __builtin_prefetch(m_data.data() + row);
    }

    // Adds one to the row value of `item` and makes column 2 its decimal text, so that the frequency
    // value and its text change together; false for an item out of range. Cheap: the text is only made
    // when it is read.
    bool CountItem(int item) { return CountItem(item, 1); }
    // The same for `times` more at once.
    bool CountItem(int item, std::uint32_t times) {
        if (!IsValid(item)) {
            return false;
        }
        RowValue& data = m_data[static_cast<std::size_t>(item)];
        data.value += times;
        data.isColumnText = true;
        return true;
    }

    // All row indexes in display order (German dictionary order; equal texts in insertion order). Up to
    // `threads` threads share the sort of a table of kLeastRowsShared rows or more; the order is the same
    // on any number.
    std::vector<int> SortedRows(unsigned threads = 1) const;
    // Fewer rows than this are sorted, or written out, on one thread: they take a few milliseconds, less
    // than a helper thread may be kept waiting on a busy machine.
    static constexpr std::size_t kLeastRowsShared = std::size_t{32} << 10;

private:
    // Appends a row of `text` (with `hash` = text_hash::Hash(text)); `isNew`: no row holds `text` yet.
    int Append(std::string_view text, std::uint32_t hash, bool isNew);
    bool IsValid(int item) const { return item >= 0 && static_cast<std::size_t>(item) < m_texts.size(); }
    // The first row whose entry text `matches`, among the rows indexed under `hash`; -1 when none.
    template <typename Matches>
    int FindIndexed(std::uint32_t hash, Matches matches) const;

    // Copies `text` into the blocks of the entry texts and returns the copy, which never moves.
    std::string_view Keep(std::string_view text);

    // The columns, one element per row. Lookups read only the entry texts, so they are kept apart. The
    // texts' bytes lie one after the other in blocks, a string of its own per row would cost twice as much
    // for a short text and a heap block of its own for a long one.
    std::vector<std::string_view> m_texts;
    std::vector<std::unique_ptr<char[]>> m_textBlocks;
    char* m_textFree = nullptr;
    std::size_t m_textLeft = 0;
    // Columns 1 and 2 hold few distinct texts (the class labels; "1" on most rows), each kept once in a pool.
    std::vector<std::uint32_t> m_labels;
    std::vector<std::uint32_t> m_frequencies; // column 2 as last set, unless the row value stands for it
    TextPool m_labelTexts;
    TextPool m_frequencyTexts;
    struct RowValue {
        std::uint32_t value = 0;
        bool isColumnText = false; // column 2 is the decimal text of `value` (after CountItem)
    };
    std::vector<RowValue> m_data;
    Search m_search;
    HashIndex m_index;        // the first row of every non-empty entry text, under its text_hash::Hash
    int m_firstEmptyRow = -1; // empty texts are not indexed
};
