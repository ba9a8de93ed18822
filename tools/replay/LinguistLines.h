#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Analysis.h"
#include "core/AnalysisHost.h"
#include "core/Corpus.h"
#include "core/Lexicon.h"
#include "replay/ReplayHost.h"

// The lines of analysis_replay's word-list views, written after a run, each TAB-separated with decimals after a dot.
namespace replay {

// One line "figure", name, value for each figure of the statistics window, in its order; Relation without " %".
void WriteFigures(ReplayHost& host, const Analysis& analysis);

// One line "collocate", entry, class label, words in the span, total words, log-likelihood for every collocate of
// `entry` (Windows-1252) within `span` words, highest score first; nothing for an entry without a row. The words'
// entries come from a rerun with `given`, `memory` (what the run remembered at its start; nullptr for none) and
// `wortschatz` (the run's full-form layer; nullptr for none).
void WriteCollocates(ReplayHost& host, const Analysis& analysis, const std::vector<Decision>& given,
                     const LexiconLayers* memory, const FullFormLexicon* wortschatz, std::string_view entry, int span);

// One line "keyword", entry, class label, frequency here, frequency in `reference`, log-likelihood, log ratio for
// every entry of the run or of `reference` (a word list saved by the statistics window, see saved_table::Parse, or
// the reference text's bytes, analysed with this run's decisions and the
// lexicons and Wortschatz it started from), highest log-likelihood first.
void WriteKeywords(ReplayHost& host, const Analysis& analysis, const std::vector<Decision>& given,
                   const LexiconLayers* memory, const FullFormLexicon* wortschatz, std::string reference);

// One line "file", name, entry, frequency for every part of the corpus (`parts`, named `names` in Windows-1252, in
// order) and every
// entry counted there, the entries in the table's display order; the words' entries come from a rerun as above.
void WriteFileCounts(ReplayHost& host, const Analysis& analysis, const std::vector<Decision>& given,
                     const LexiconLayers* memory, const FullFormLexicon* wortschatz,
                     const std::vector<corpus::Part>& parts, const std::vector<std::string>& names);

} // namespace replay
