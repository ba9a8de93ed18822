#pragma once

#include <optional>
#include <string_view>

#include "core/VocabularyTable.h"

// Reading back a word list the statistics window saved as CSV or TSV, so that it can stand for the reference text of
// a comparison without analysing that text again.
namespace saved_table {

// The table in `bytes`: UTF-8 (a byte-order mark allowed), a heading line whose first three cells are "Wort",
// "Wortart" and "H\u00E4ufigkeit" (TAB- or comma-separated, RFC 4180 quoting, further columns ignored), then one
// line per entry with its text, class label and frequency. std::nullopt for anything else: another first line, a
// cell that is not UTF-8 Windows-1252 can hold, an unknown class label, a frequency that is no number.
std::optional<VocabularyTable> Parse(std::string_view bytes);

} // namespace saved_table
