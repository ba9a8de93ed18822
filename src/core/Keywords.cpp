/*
 * Scores the entries of two vocabulary tables by how their frequencies differ. The reference's
 * table comes from a second analysis: Decisions reruns the text and gathers its answers and entry
 * classes in a lexicon, AnalyseReference runs the reference over such a lexicon, and Compare joins
 * both tables by entry text and class label.
 */
#include "core/Keywords.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/GermanOrder.h"
#include "core/Letters.h"
#include "core/LexiconLayers.h"
#include "core/Rerun.h"
#include "core/Scores.h"
#include "core/StemProposal.h"
#include "core/WordClass.h"
#include "core/WordList.h"

namespace keywords {

namespace {

// Notes every answer of a rerun for the word it was given for, as remembering would.
class AnswerNotes final : public rerun::AnswerObserver {
public:
    explicit AnswerNotes(Lexicon& lexicon) : m_lexicon(lexicon) {}
    void OnAnswered(const DecisionRequest& request, const Decision& answer) override {
        const std::string_view key = stem::EntryFor(answer.stem, answer.wordClass);
        m_lexicon.RememberAnswer(request.word, Lexicon::Answer{std::string(key), answer.wordClass});
    }

private:
    Lexicon& m_lexicon;
};

using Key = std::pair<std::string, std::string>; // entry text, class label

std::map<Key, std::int64_t> Counts(const VocabularyTable& table) {
    std::map<Key, std::int64_t> counts;
    for (int row = 0; row < table.GetItemCount(); ++row) {
        counts[{std::string(table.EntryText(row)), std::string(table.LabelText(row))}] += table.GetItemData(row);
    }
    return counts;
}

} // namespace

std::vector<Keyword> Compare(const VocabularyTable& here, const VocabularyTable& there) {
    const std::int64_t wordsHere = word_list::Words(here);
    const std::int64_t wordsThere = word_list::Words(there);
    // A new key starts as a pair of zeros, so an entry found in one table alone still gets scored,
    // with 0 on the other side.
    std::map<Key, std::pair<std::int64_t, std::int64_t>> joined;
    for (const auto& [key, count] : Counts(here)) {
        joined[key].first = count;
    }
    for (const auto& [key, count] : Counts(there)) {
        joined[key].second = count;
    }
    std::vector<Keyword> found;
    found.reserve(joined.size());
    for (const auto& [key, counts] : joined) {
        const auto [a, b] = counts;
        // With 5 of 100 words here and 2 of 200 there, the log-likelihood gets 5, 2, 95 and 198.
        found.push_back({key.first, key.second, a, b, scores::LogLikelihood(a, b, wordsHere - a, wordsThere - b),
                         scores::LogRatio(a, wordsHere, b, wordsThere)});
    }
    std::sort(found.begin(), found.end(), [](const Keyword& x, const Keyword& y) {
        if (x.logLikelihood != y.logLikelihood) {
            return x.logLikelihood > y.logLikelihood;
        }
        // Joined keys are distinct and this comparison is zero just for equal texts, so ties
        // cannot remain and the unstable sort gives one fixed order.
        const int compared = german_order::Compare(x.entry, y.entry);
        return compared != 0 ? compared < 0 : german_order::Compare(x.label, y.label) < 0;
    });
    return found;
}

Lexicon Decisions(std::string_view text, const std::vector<Decision>& answers, const LexiconLayers* memory,
                  const FullFormLexicon* wortschatz) {
    Lexicon learned;
    AnswerNotes notes(learned);
    const VocabularyTable table = rerun::Run(text, answers, memory, {.answered = &notes}, wortschatz);
    for (int row = 0; row < table.GetItemCount(); ++row) {
        // RememberEntry keeps a class it already holds, so of two rows with the same entry text
        // the first decides.
        learned.RememberEntry(table.EntryText(row),
                              ClassFromLabel(table.LabelText(row)).value_or(WordClass::Sonstiges));
    }
    Lexicon decisions = memory != nullptr && memory->own != nullptr ? *memory->own : Lexicon{};
    // Merged last, this run's outcome replaces what the copied lexicon held for the same entry or
    // form.
    decisions.Merge(learned);
    return decisions;
}

VocabularyTable AnalyseReference(std::string reference, const Lexicon& decisions,
                                 const std::vector<const Lexicon*>& shipped, const FullFormLexicon* wortschatz) {
    // The empty test comes first because back() needs a character.
    if (!reference.empty() && letters::IsLetter(static_cast<unsigned char>(reference.back()))) {
        reference += '\n';
    }
    const LexiconLayers layers{&decisions, shipped};
    return rerun::Run(reference, {}, &layers, {}, wortschatz);
}

} // namespace keywords
