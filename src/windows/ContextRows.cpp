/*
 * Keeps the occurrences of an entry and presents them as rows, filtered by written form and sorted
 * by one column or by up to three keys. m_found is never reordered: m_order holds indexes into it,
 * one for each row shown, and m_lines and m_fileOf run parallel to m_found. SortBy, SortByKeys and
 * ShowOnly just store the new setting and call Apply, which rebuilds m_order from it. The
 * accessors taking a row go through m_order and give an empty or zero result for a row out of
 * range.
 */
#include "windows/ContextRows.h"

#include <algorithm>
#include <map>

#include "core/GermanOrder.h"
#include "core/Letters.h"

namespace {

// The words of `text` (runs of letters), one space between them; the nearest word to the occurrence first when
// `nearestLast` (a left context is read from the word outwards).
std::string WordsOf(std::string_view text, bool nearestLast) {
    std::vector<std::string_view> words;
    letters::ForEachWord(text, [&words](std::string_view word) { words.push_back(word); });
    if (nearestLast) {
        std::reverse(words.begin(), words.end());
    }
    std::string joined;
    for (const std::string_view word : words) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += word;
    }
    return joined;
}

// Which neighbour a key reads (see occurrences::NeighbourWord).
int NeighbourOf(ContextRows::Key key) {
    switch (key) {
    case ContextRows::Key::Right1:
        return 1;
    case ContextRows::Key::Right2:
        return 2;
    case ContextRows::Key::Right3:
        return 3;
    case ContextRows::Key::Left1:
        return -1;
    case ContextRows::Key::Left2:
        return -2;
    case ContextRows::Key::Left3:
        return -3;
    default:
        return 0;
    }
}

// A text key with its German primary key made once, for sorting.
struct TextKey {
    std::string primary;
    std::string text;
};

int CompareKeys(const TextKey& a, const TextKey& b) {
    return german_order::CompareKeyed(a.primary, a.text, b.primary, b.text);
}

TextKey MakeKey(std::string text) {
    // Made before `text` is moved into the result, since afterwards the string could no longer be
    // read.
    std::string primary = german_order::PrimaryKey(text);
    return {std::move(primary), std::move(text)};
}

} // namespace

ContextRows::ContextRows(std::string_view text, std::vector<occurrences::Occurrence> found)
    : m_text(text), m_found(std::move(found)), m_lines(occurrences::LineNumbers(m_text, m_found)) {
    Apply();
}

void ContextRows::SortBy(int column, bool descending) {
    m_sortColumn = column;
    m_descending = descending;
    // Apply lets keys take precedence over a column, so keys left standing would make the click on
    // a heading have no effect.
    m_keys.clear();
    Apply();
}

void ContextRows::SortByKeys(std::vector<Key> keys) {
    // A fourth key and those after it are dropped without notice. An empty list is allowed and
    // brings back text order, as the column is cleared too.
    keys.resize(std::min<std::size_t>(keys.size(), 3));
    m_keys = std::move(keys);
    m_sortColumn = -1;
    Apply();
}

// Sets the filter alone; the column or the keys stay and are applied to the lines that remain.
// nullopt shows every form.
void ContextRows::ShowOnly(std::optional<std::string> form) {
    m_form = std::move(form);
    Apply();
}

// Counts over all occurrences, whatever form is being shown. Forms are told apart byte for byte,
// so "Haus" and "haus" are two entries.
std::vector<ContextRows::Form> ContextRows::Forms() const {
    std::map<std::string, std::int64_t, std::less<>> counts;
    for (const occurrences::Occurrence& occurrence : m_found) {
        ++counts[std::string(m_text.substr(occurrence.offset, occurrence.length))];
    }
    std::vector<Form> forms;
    for (auto& [word, count] : counts) {
        forms.push_back({word, count});
    }
    // The most frequent form comes first, and equal counts follow German order. Forms that compare
    // equal even then keep the map's byte order, so the result is the same on every call.
    std::stable_sort(forms.begin(), forms.end(), [](const Form& a, const Form& b) {
        return a.count != b.count ? a.count > b.count : german_order::Compare(a.word, b.word) < 0;
    });
    return forms;
}

void ContextRows::Apply() {
    // Row n may be another occurrence after this, so the text kept for CellText no longer counts.
    m_cachedRow = -1;
    m_order.clear();
    // The order is built afresh in the sequence of m_found, not from the previous sort. As the
    // sorts below are stable, lines with equal keys always fall back to that sequence, however
    // often the user has sorted before.
    for (std::size_t i = 0; i < m_found.size(); ++i) {
        if (!m_form || m_text.substr(m_found[i].offset, m_found[i].length) == *m_form) {
            m_order.push_back(i);
        }
    }
    if (!m_keys.empty()) {
        ApplyKeySort();
    } else if (m_sortColumn >= 0 && m_sortColumn < kColumns) {
        ApplyColumnSort();
    }
}

void ContextRows::ApplyColumnSort() {
    const int column = m_sortColumn;
    if (column == 3) {
        std::stable_sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) {
            // The comparison is turned round instead of the finished list, so lines with equal
            // numbers keep their sequence in both directions.
            return m_descending ? m_lines[a] > m_lines[b] : m_lines[a] < m_lines[b];
        });
        return;
    }
    // Indexed by occurrence, not by row, because the comparison receives values of m_order.
    // Occurrences filtered out keep empty keys that are never read. Making the keys beforehand
    // costs one context per line instead of two per comparison.
    std::vector<TextKey> keys(m_found.size());
    for (const std::size_t i : m_order) {
        const occurrences::ContextLine line = occurrences::Context(m_text, m_found[i]);
        keys[i] = MakeKey(column == 0   ? WordsOf(line.left, true)
                          : column == 1 ? line.word
                                        : WordsOf(line.right, false));
    }
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        const int compared = CompareKeys(keys[a], keys[b]);
        return m_descending ? compared > 0 : compared < 0;
    });
}

void ContextRows::ApplyKeySort() {
    // keys[level][occurrence]
    std::vector<std::vector<TextKey>> keys(m_keys.size(), std::vector<TextKey>(m_found.size()));
    for (std::size_t level = 0; level < m_keys.size(); ++level) {
        if (m_keys[level] == Key::Line) {
            continue;
        }
        for (const std::size_t i : m_order) {
            keys[level][i] =
                MakeKey(std::string(occurrences::NeighbourWord(m_text, m_found[i], NeighbourOf(m_keys[level]))));
        }
    }
    // The first level that differs decides, and later levels only settle ties. With the keys "1.
    // rechts" and "Zeile", lines followed by the same word stand in the order of their line
    // numbers. Keys always sort upwards; m_descending applies to columns alone.
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t level = 0; level < m_keys.size(); ++level) {
            const int compared = m_keys[level] == Key::Line ? (m_lines[a] < m_lines[b]   ? -1
                                                               : m_lines[a] > m_lines[b] ? 1
                                                                                         : 0)
                                                            : CompareKeys(keys[level][a], keys[level][b]);
            if (compared != 0) {
                return compared < 0;
            }
        }
        return false;
    });
}

occurrences::ContextLine ContextRows::Line(int row) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    return occurrences::Context(m_text, m_found[m_order[static_cast<std::size_t>(row)]]);
}

void ContextRows::SetFiles(std::vector<corpus::Part> parts, std::vector<std::string> names) {
    m_parts = std::move(parts);
    m_names = std::move(names);
    // A file's lines count from its own first line: the line its first byte stands on in the whole text is line 1.
    std::vector<occurrences::Occurrence> starts;
    // Each file's beginning is passed off as an occurrence of length 0, so that the same function
    // finds the line it stands on.
    for (const corpus::Part& part : m_parts) {
        starts.push_back({part.begin, 0});
    }
    const std::vector<std::int64_t> firstLines = occurrences::LineNumbers(m_text, starts);
    // Counted anew from the whole text instead of read from m_lines, which may already hold
    // numbers within files; a second call would otherwise subtract a file's first line twice.
    const std::vector<std::int64_t> lines = occurrences::LineNumbers(m_text, m_found);
    m_fileOf.clear();
    for (std::size_t i = 0; i < m_found.size(); ++i) {
        const std::size_t part = corpus::PartOf(m_parts, m_found[i].offset);
        m_fileOf.push_back(part);
        if (part < firstLines.size()) {
            m_lines[i] = lines[i] - firstLines[part] + 1;
        }
    }
    m_cachedRow = -1;
}

// m_fileOf is empty until SetFiles has run, so without files every name is empty. A part without a
// name gives an empty text too.
std::string_view ContextRows::FileName(int row) const {
    if (row < 0 || row >= RowCount() || m_fileOf.empty()) {
        return {};
    }
    const std::size_t part = m_fileOf[m_order[static_cast<std::size_t>(row)]];
    return part < m_names.size() ? std::string_view(m_names[part]) : std::string_view();
}

std::int64_t ContextRows::LineNumber(int row) const {
    return row >= 0 && row < RowCount() ? m_lines[m_order[static_cast<std::size_t>(row)]] : 0;
}

// The view for columns 0 to 2 points into m_cached and holds only until another row is asked for
// or the rows change; that for column 3 points into m_lineText and holds until the next line
// number is made. Copy the text to keep it longer. Keeping one row means that its three context
// cells cost a single call of Line.
std::string_view ContextRows::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    if (row != m_cachedRow) {
        m_cached = Line(row);
        m_cachedRow = row;
    }
    switch (column) {
    case 0:
        return m_cached.left;
    case 1:
        return m_cached.word;
    case 2:
        return m_cached.right;
    case 3:
        m_lineText = std::to_string(LineNumber(row));
        return m_lineText;
    case 4:
        return FileName(row);
    default:
        return {};
    }
}

// Goes over all occurrences, not just those shown, and counts bytes, which in Windows-1252 are
// characters. It is 0 when there are none.
std::size_t ContextRows::LongestWord() const {
    std::size_t longest = 0;
    for (const occurrences::Occurrence& occurrence : m_found) {
        longest = std::max(longest, occurrence.length);
    }
    return longest;
}
