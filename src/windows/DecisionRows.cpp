/*
 * Turns the lexicon's records into list rows in stages: Rebuild collects them in m_rows, Order
 * sorts them, and Filter notes in m_shown the indexes of those to display. Each stage ends by
 * running the next, so a new sort also renews the filter, while a new filter leaves the sort
 * alone. Row numbers from the list are looked up through m_shown.
 */
#include "windows/DecisionRows.h"

#include <algorithm>

#include "core/GermanOrder.h"
#include "core/WordClass.h"

void DecisionRows::Rebuild() {
    m_rows.clear();
    for (const Lexicon::Place place : {Lexicon::Place::Anywhere, Lexicon::Place::InSentence, Lexicon::Place::AtStart}) {
        for (const auto& [form, answer] : m_lexicon.Forms(place)) {
            std::string source(SourceLabel(answer.source));
            if (place == Lexicon::Place::InSentence) {
                source += " im Satz";
            } else if (place == Lexicon::Place::AtStart) {
                source += " am Satzanfang";
            }
            // The row keeps the address of the answer, not a copy, so the record must stay in
            // place while the row is in use.
            m_rows.push_back({Key{form, place}, &answer, std::move(source)});
        }
    }
    Order();
}

void DecisionRows::SortBy(int column, bool descending) {
    m_sortColumn = column >= 0 && column < kColumns ? column : -1;
    m_descending = descending;
    Order();
}

void DecisionRows::SetFilter(std::string_view text) {
    m_filter = text;
    Filter();
}

std::string_view DecisionRows::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) {
        return {};
    }
    return Cell(m_rows[m_shown[static_cast<std::size_t>(row)]], column);
}

std::string_view DecisionRows::Cell(const Row& row, int column) {
    switch (column) {
    case 1:
        return row.answer->stem;
    case 2:
        return row.answer->wordClass ? ClassLabel(*row.answer->wordClass) : std::string_view{};
    case 3:
        return row.source;
    default:
        return row.key.form;
    }
}

const DecisionRows::Key* DecisionRows::KeyOf(int row) const {
    return row >= 0 && row < RowCount() ? &m_rows[m_shown[static_cast<std::size_t>(row)]].key : nullptr;
}

void DecisionRows::Order() {
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        const int column = m_sortColumn < 0 ? 0 : m_sortColumn;
        int order = german_order::Compare(Cell(a, column), Cell(b, column));
        if (m_descending) {
            order = -order;
        }
        // The tie-break is not reversed: sorted descending by class, the rows of one class still
        // run upwards by form.
        if (order == 0) {
            order = german_order::Compare(a.key.form, b.key.form);
        }
        return order != 0 ? order < 0 : a.key.place < b.key.place;
    });
    // Sorting moved the rows, so the old indexes in m_shown no longer fit.
    Filter();
}

void DecisionRows::Filter() {
    m_shown.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Compared byte for byte: "tier" does not find "Tier".
        if (m_filter.empty() || m_rows[i].key.form.find(m_filter) != std::string::npos ||
            m_rows[i].answer->stem.find(m_filter) != std::string::npos) {
            m_shown.push_back(i);
        }
    }
}
