#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Corpus.h"
#include "core/Occurrences.h"
#include "toolkit/CListCtrl.h"

// The occurrences of an entry as the lines of a keyword-in-context list (columns 0 "Links", 1 "Wort", 2 "Rechts",
// 3 "Zeile", the line of the text the word stands on; for a corpus 4 "Datei", the file), in text order until sorted. A
// line is made from the text only when the list asks for it, so a list of any length opens at once. The list can show
// only the lines of one written form, and sorts by a column or by up to three keys one after the other.
class ContextRows final : public CListCtrl::RowSource {
public:
    static constexpr int kColumns = 4;
    // A key of a sort by several levels: the word, the first to third word to its right or to its left, the line.
    enum class Key { Word, Right1, Right2, Right3, Left1, Left2, Left3, Line };

    // `text` (the analysed text) must outlive this object; `found` are occurrences in it, in text order.
    ContextRows(std::string_view text, std::vector<occurrences::Occurrence> found);

    // Orders the lines by `column`: 0 the words of the left context from the nearest one outwards, 1 the word, 2 the
    // words of the right context from the nearest one on, in German dictionary order, separators disregarded; 3 the
    // line. Equal keys stay in text order; `descending` reverses the order of the keys. Another column gives text
    // order.
    void SortBy(int column, bool descending);
    // Orders the lines by `keys` (up to three are used), the first deciding, the next where it ties, and so on, all
    // in ascending German dictionary order (a missing word first); what they all tie on stays in text order. No keys:
    // text order.
    void SortByKeys(std::vector<Key> keys);

    // One written form of the lines, with the number of its lines.
    struct Form {
        std::string word;
        std::int64_t count = 0;
    };
    // Every distinct written form (byte for byte), the most frequent first, equal counts in German dictionary order.
    std::vector<Form> Forms() const;
    // Shows only the lines whose word is `form`, byte for byte, in the current order; std::nullopt shows all.
    void ShowOnly(std::optional<std::string> form);

    int RowCount() const override { return static_cast<int>(m_order.size()); }
    std::string_view CellText(int row, int column) const override;

    // The line of `row` as shown; empty parts outside 0..RowCount()-1.
    occurrences::ContextLine Line(int row) const;
    // The line of the text that `row` stands on, from 1; 0 outside 0..RowCount()-1.
    std::int64_t LineNumber(int row) const;

    // For a corpus: where each file stands in the text (see corpus::Join) and its name (Windows-1252); column 4
    // "Datei" then names the file of each line, and the line numbers count within that file.
    void SetFiles(std::vector<corpus::Part> parts, std::vector<std::string> names);
    bool HasFiles() const { return !m_parts.empty(); }
    // The name of the file `row` stands in; empty without files or outside 0..RowCount()-1.
    std::string_view FileName(int row) const;
    // The longest word of the lines, in characters.
    std::size_t LongestWord() const;

private:
    // Makes m_order from the filter and the current sort.
    void Apply();
    void ApplyColumnSort();
    void ApplyKeySort();

    std::string_view m_text;
    std::vector<occurrences::Occurrence> m_found;
    std::vector<std::int64_t> m_lines; // per occurrence
    std::vector<std::size_t> m_order;  // indexes into m_found: the lines shown, in order
    int m_sortColumn = -1;             // the column of a heading sort, -1 for none
    bool m_descending = false;
    std::vector<Key> m_keys;           // the keys of a sort by levels; empty for none
    std::optional<std::string> m_form; // the only form shown
    mutable int m_cachedRow = -1;      // the row whose line m_cached holds
    mutable occurrences::ContextLine m_cached;
    mutable std::string m_lineText; // the text of column 3 last returned
    std::vector<corpus::Part> m_parts;
    std::vector<std::string> m_names;
    std::vector<std::size_t> m_fileOf; // per occurrence: its part
};
