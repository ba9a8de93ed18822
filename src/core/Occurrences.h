#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnalysisHost.h"

class FullFormLexicon;
struct LexiconLayers;

// The occurrences of one entry, found by running the analysis again: a run is determined by its text, its answers
// and what it remembered, so a second run with the answers of the first settles every word on the same row, and an
// observer notes the words of one row. No position is kept for the words of other rows.
namespace occurrences {

// One word of the text that was settled on the entry: its byte offset and its length (the word as written).
struct Occurrence {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Every word of `text` that a run with `answers` (the answers of the first run, in the order given) and `memory`
// (what the first run remembered at its start; nullptr for the plain run) and `wortschatz` (the first run's, or
// nullptr) settles on table row `row`, in text order.
// `text` is the analysed text as the first run had it (its last byte not a letter). Empty for a row the run does not
// reach. An answer beyond `answers` keeps the proposal.
std::vector<Occurrence> OfRow(std::string_view text, const std::vector<Decision>& answers, int row,
                              const LexiconLayers* memory = nullptr, const FullFormLexicon* wortschatz = nullptr);

// One line of a keyword-in-context list: up to `width` characters before the word and after it, line breaks (CR,
// LF) and TABs shown as spaces, and the word as written.
struct ContextLine {
    std::string left;
    std::string word;
    std::string right;
};
ContextLine Context(std::string_view text, const Occurrence& occurrence, std::size_t width = 40);

// The `n`th word of `text` to the right of the occurrence (n > 0) or to its left (n < 0; -1 the nearest), or the
// occurrence's own word for 0; empty where the text has no such word.
std::string_view NeighbourWord(std::string_view text, const Occurrence& occurrence, int n);

// The line of `text` (from 1; a line feed ends a line) on which each of `found` (in text order) begins.
std::vector<std::int64_t> LineNumbers(std::string_view text, const std::vector<Occurrence>& found);

} // namespace occurrences
