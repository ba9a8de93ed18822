/*
 * Turns an analysis that has already run into lines of fields handed to the host, which escapes
 * them and adds the tabs. Collocates and file counts both go through the text's settled words
 * again and use row numbers of the vocabulary table to get back to its entries. Keywords compare
 * that table with a second one, taken from the reference. The analysis itself is only read.
 */
#include "replay/LinguistLines.h"

#include <utility>

#include "core/Collocates.h"
#include "core/Keywords.h"
#include "core/SavedTable.h"
#include "core/Scores.h"
#include "core/SettledWords.h"
#include "core/TextFigures.h"

namespace replay {

void WriteFigures(ReplayHost& host, const Analysis& analysis) {
    std::string relation = analysis.m_strRelation;
    // Cuts the two characters of the suffix, so "12.5 %" becomes "12.5"; a value without it is
    // written as it stands.
    if (relation.ends_with(" %")) {
        relation.resize(relation.size() - 2);
    }
    // The name is given in Windows-1252, as the host converts each byte to UTF-8 itself. The hex
    // escape ends before the "n", which is no hex digit.
    host.WriteLine({"figure", "Textl\xE4nge", std::to_string(analysis.m_nTextLength)});
    host.WriteLine({"figure", "Wortschatz", std::to_string(analysis.m_nVocabulary)});
    host.WriteLine({"figure", "Relation", relation});
    host.WriteLine({"figure", "Gemerkt", std::to_string(analysis.m_nRemembered)});
    const text_figures::Figures figures =
        text_figures::Compute(analysis.m_strAnalyse, analysis.m_listWords.GetItemCount());
    for (const text_figures::NamedFigure& figure : text_figures::Named(figures, '.')) {
        host.WriteLine({"figure", figure.name, figure.value});
    }
}

void WriteCollocates(ReplayHost& host, const Analysis& analysis, const std::vector<Decision>& given,
                     const LexiconLayers* memory, const FullFormLexicon* wortschatz, std::string_view entry, int span) {
    // Looked up first, so an entry without a row costs no second pass over the text.
    const int row = analysis.FindEntry(entry);
    if (row < 0) {
        return;
    }
    const VocabularyTable& table = analysis.m_listWords;
    const std::vector<settled_words::Word> words = settled_words::All(analysis.m_strAnalyse, given, memory, wortschatz);
    for (const collocates::Collocate& found : collocates::Of(words, row, span, table)) {
        host.WriteLine({"collocate", table.EntryText(found.row), table.LabelText(found.row),
                        std::to_string(found.inSpan), std::to_string(found.total),
                        scores::ScoreText(found.logLikelihood)});
    }
}

void WriteKeywords(ReplayHost& host, const Analysis& analysis, const std::vector<Decision>& given,
                   const LexiconLayers* memory, const FullFormLexicon* wortschatz, std::string reference) {
    // A word list saved by the statistics window stands for its text; any other file is a text to analyse.
    std::optional<VocabularyTable> there = saved_table::Parse(reference);
    // `reference` is moved from only here, after Parse has looked at it. A null `memory` gives an
    // empty list of shipped lexicons.
    if (!there) {
        const Lexicon decisions = keywords::Decisions(analysis.m_strAnalyse, given, memory, wortschatz);
        there =
            keywords::AnalyseReference(std::move(reference), decisions,
                                       memory != nullptr ? memory->shipped : std::vector<const Lexicon*>{}, wortschatz);
    }
    for (const keywords::Keyword& found : keywords::Compare(analysis.m_listWords, *there)) {
        host.WriteLine({"keyword", found.entry, found.label, std::to_string(found.here), std::to_string(found.there),
                        scores::ScoreText(found.logLikelihood), scores::ScoreText(found.logRatio)});
    }
}

void WriteFileCounts(ReplayHost& host, const Analysis& analysis, const std::vector<Decision>& given,
                     const LexiconLayers* memory, const FullFormLexicon* wortschatz,
                     const std::vector<corpus::Part>& parts, const std::vector<std::string>& names) {
    const VocabularyTable& table = analysis.m_listWords;
    const std::vector<settled_words::Word> words = settled_words::All(analysis.m_strAnalyse, given, memory, wortschatz);
    const std::vector<std::vector<std::int64_t>> counts = corpus::CountsPerPart(words, parts, table.GetItemCount());
    // The display order is the same for every part, so it is worked out once.
    const std::vector<int> sorted = table.SortedRows();
    // Counts and names are paired by position, and the loop ends with the shorter list.
    for (std::size_t part = 0; part < counts.size() && part < names.size(); ++part) {
        for (const int row : sorted) {
            // Counts are indexed by table row, not by display position: with `sorted` as {2, 0,
            // 1}, the first line comes from index 2.
            const std::int64_t count = counts[part][static_cast<std::size_t>(row)];
            // An entry that does not occur in a part gets no line for it.
            if (count > 0) {
                host.WriteLine({"file", names[part], table.EntryText(row), std::to_string(count)});
            }
        }
    }
}

} // namespace replay
