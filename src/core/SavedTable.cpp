#include "core/SavedTable.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "codepage/Windows1252Utf8.h"
#include "core/WordClass.h"

namespace saved_table {

namespace {

// Cuts the next record off `rest`: its cells, unquoted (a quoted cell may hold the separator, line breaks and
// doubled quotes). A record ends at a line feed outside quotes; a carriage return before it is dropped.
std::vector<std::string> NextRecord(std::string_view& rest, char separator) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    std::size_t at = 0;
    for (; at < rest.size(); ++at) {
        const char c = rest[at];
        if (quoted) {
            if (c == '"' && at + 1 < rest.size() && rest[at + 1] == '"') {
                cells.back() += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            cells.emplace_back();
        } else if (c == '\n') {
            break;
        } else if (c != '\r' || at + 1 >= rest.size() || rest[at + 1] != '\n') {
            cells.back() += c;
        }
    }
    rest.remove_prefix(std::min(rest.size(), at + 1));
    return cells;
}

// A row of the table from `cells`; false when they do not make one.
bool AddRow(VocabularyTable& table, const std::vector<std::string>& cells) {
    if (cells.size() < 3) {
        return false;
    }
    windows1252::FromUtf8Result entry = windows1252::FromUtf8(cells[0]);
    const windows1252::FromUtf8Result label = windows1252::FromUtf8(cells[1]);
    const std::optional<WordClass> wordClass = ClassFromLabel(label.bytes);
    std::uint32_t frequency = 0;
    const auto [end, failure] = std::from_chars(cells[2].data(), cells[2].data() + cells[2].size(), frequency);
    if (entry.failure != windows1252::FromUtf8Result::Failure::None || !wordClass || failure != std::errc() ||
        end != cells[2].data() + cells[2].size() || cells[2].empty()) {
        return false;
    }
    const int row = table.InsertItem(0, entry.bytes);
    table.SetItemText(row, 1, ClassLabel(*wordClass));
    table.CountItem(row, frequency);
    return true;
}

} // namespace

std::optional<VocabularyTable> Parse(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    const char separator = bytes.starts_with("Wort\t") ? '\t' : bytes.starts_with("Wort,") ? ',' : '\0';
    if (separator == '\0') {
        return std::nullopt;
    }
    const std::vector<std::string> heading = NextRecord(bytes, separator);
    if (heading.size() < 3 || heading[1] != "Wortart" || heading[2] != "H\xC3\xA4ufigkeit") {
        return std::nullopt;
    }
    VocabularyTable table;
    while (!bytes.empty()) {
        const std::vector<std::string> cells = NextRecord(bytes, separator);
        if (cells.size() == 1 && cells[0].empty()) {
            continue; // an empty line
        }
        if (!AddRow(table, cells)) {
            return std::nullopt;
        }
    }
    return table;
}

} // namespace saved_table
