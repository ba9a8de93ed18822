#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnalysisHost.h"
#include "core/Lexicon.h"
#include "core/LexiconLayers.h"
#include "core/VocabularyTable.h"

class FullFormLexicon;

// Keywords: the entries of a text that are more or less frequent there than in a reference text, the reference's
// entries found with the same decisions and lexicons.
namespace keywords {

struct Keyword {
    std::string entry; // Windows-1252
    std::string label; // the class label
    std::int64_t here = 0;
    std::int64_t there = 0;
    double logLikelihood = 0; // scores::LogLikelihood of this text against the reference, the entry's words
                              // against all other words
    double logRatio = 0;      // scores::LogRatio of the relative frequencies here and there
};

// Every entry (entry text and class label) with words in `here` or in `there`, highest log-likelihood first, equal
// scores in German dictionary order of the entries, then of the labels. The words of a table are the sum of its
// frequencies.
std::vector<Keyword> Compare(const VocabularyTable& here, const VocabularyTable& there);

// What a run of `text` with `answers`, `memory` (what it remembered at its start; nullptr for none) and `wortschatz`
// (its full-form layer, or nullptr) decided, as a lexicon: `memory`'s own lexicon, then every answer it was given,
// for the word asked about, and every entry of its table with its class.
Lexicon Decisions(std::string_view text, const std::vector<Decision>& answers, const LexiconLayers* memory,
                  const FullFormLexicon* wortschatz = nullptr);

// The table of `reference` analysed with `decisions` remembered over the `shipped` lexicons and with the same
// `wortschatz` layer (or nullptr): a word they settle is settled so, every other word the analysis would ask about
// takes its proposal without asking. A missing last line end is added.
VocabularyTable AnalyseReference(std::string reference, const Lexicon& decisions,
                                 const std::vector<const Lexicon*>& shipped = {},
                                 const FullFormLexicon* wortschatz = nullptr);

} // namespace keywords
