#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Lexicon.h"
#include "toolkit/CListCtrl.h"

// Shows the form records of a lexicon (the own decisions) in a list control: one row per written form and place,
// with the columns 0 the form, 1 the entry, 2 the class label, 3 the source and place ("bestätigt im Satz"). The rows
// stand in German dictionary order of the forms until they are sorted by a column; a filter shows only the rows whose
// form or entry contains a given text.
class DecisionRows final : public CListCtrl::RowSource {
public:
    static constexpr int kColumns = 4;

    // One record: its form and place in the lexicon.
    struct Key {
        std::string form;
        Lexicon::Place place = Lexicon::Place::Anywhere;
    };

    // `lexicon` must outlive this object.
    explicit DecisionRows(const Lexicon& lexicon) : m_lexicon(lexicon) {}

    // Takes the lexicon's current records, in the current sort and filter; call after the lexicon changed, before the
    // list is refreshed.
    void Rebuild();
    // Orders the rows by `column`, ties in German dictionary order of the forms; a column outside 0..3 restores it.
    void SortBy(int column, bool descending);
    // Shows only the rows whose form or entry contains `text` (Windows-1252); an empty text shows every row.
    void SetFilter(std::string_view text);

    int RowCount() const override { return static_cast<int>(m_shown.size()); }
    std::string_view CellText(int row, int column) const override;

    // The record of the shown `row`; nullptr outside 0..RowCount()-1.
    const Key* KeyOf(int row) const;

private:
    struct Row {
        Key key;
        const Lexicon::Answer* answer = nullptr;
        std::string source; // the text of column 3
    };
    // The text of `column` (0..3; any other: the form) of `row`.
    static std::string_view Cell(const Row& row, int column);
    void Order();
    void Filter();

    const Lexicon& m_lexicon;
    std::vector<Row> m_rows;
    std::vector<std::size_t> m_shown; // indexes into m_rows, in display order
    int m_sortColumn = -1;
    bool m_descending = false;
    std::string m_filter;
};
