#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnalysisHost.h"
#include "core/FullFormLexicon.h"
#include "core/Letters.h"
#include "core/Lexicon.h"
#include "core/LexiconLayers.h"
#include "core/SettleRules.h"
#include "core/StemProposal.h"
#include "core/TextHash.h"
#include "core/VocabularyTable.h"

class PlainEngine;

// The record of one analysis run: the text, the vocabulary table, the length histogram, the decision
// summary and the figures, which the statistics window shows, and the operations that file a word into
// them (one more occurrence, or an answer of the host; while remembering, an answer or entry from
// memory). The engines fill it; it reaches its host only through AnalysisHost.
class RunRecord {
public:
    static constexpr std::size_t kHistogramSlots = 100;

    // `host` must outlive this object. `search` chooses how the table finds entries (see VocabularyTable).
    explicit RunRecord(AnalysisHost& host, VocabularyTable::Search search = VocabularyTable::Search::Hashed)
        : m_listWords(search), m_host(host) {}
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    // The row whose entry text equals `key` byte for byte, or -1; an empty key is never found.
    int FindEntry(std::string_view key) const;
    // The same, with `hash` = text_hash::Hash(key) already computed (the scan computes it for each word).
    int FindEntry(std::string_view key, std::uint32_t hash) const;
    // The same for the text of `stem`, looked up without joining its two parts; -1 for no proposal.
    int FindEntry(const stem::Proposal& stem) const;
    // The same, with `hash` = text_hash::Hash(stem.base, stem.ending) already computed.
    int FindEntry(const stem::Proposal& stem, std::uint32_t hash) const;

    // Counts one more occurrence on row `idx`: the row value and its frequency text go up together.
    void CountOccurrence(int idx);

    // Adds the request's word to the summary, asks the host, and files the answer as a new row or one
    // more occurrence of an existing one. An Artikel answer lands on "der/die/das" whatever its stem.
    // Returns false, filing nothing, when the host's answer stops the run.
    bool RecordDecision(const DecisionRequest& request);
    // The same for a request that names only the word and the proposal.
    bool RecordDecision(std::string_view word, std::string_view stem, WordClass wordClass) {
        return RecordDecision(DecisionRequest{word, stem, wordClass});
    }
    // RecordDecision for a request of the run's own rules, which ask only when no row (and no remembered
    // entry) holds the proposed stem: an answer filed under that stem makes its row without looking the
    // stem up again. `stemHash` is text_hash::Hash(request.stem), which the caller has made already.
    bool RecordAskedDecision(const DecisionRequest& request, std::uint32_t stemHash);
    bool RecordAskedDecision(const DecisionRequest& request) {
        return RecordAskedDecision(request, text_hash::Hash(request.stem));
    }

    // Remembering: while `memory` is set (its lexicons must outlive the run), every written form is settled once,
    // at its first occurrence inside a sentence and at its first occurrence at a sentence start, and every later
    // word of that form at such a place goes to the same entry: the one a record of this run or of `memory` names
    // for it there (or a decision of `memory` for the form anywhere), else the one the rules find (the entries of
    // `memory` are known to them as if they stood in the table from the start; a row appears when the run counts
    // one), else the decision remembered for the word as written, or, at a sentence start, for the word in lower
    // case, else the user's answer. Every answer, every form the rules settled other than as written on a
    // remembered entry and every entry the run creates goes into m_learned, with its source, never into `memory`:
    // the host merges m_learned into its own lexicon once the run has ended as it should (or keeps what a
    // cancelled run learned), so a repeated run leaves memory as it was. nullptr (the default) is the plain run,
    // which neither reads memory nor learns anything.
    void SetMemory(const LexiconLayers* memory) { m_memory = memory; }

    // The Wortschatz layer: while `lexicon` is set (it must outlive the run), a word that neither the table nor
    // memory holds as written (nor, at a sentence start, in lower case) is looked up there before the rules
    // propose a stem, as written, at a sentence start also in lower case, and, for a capitalised word found
    // nowhere as written, in lower case (line and heading starts): a form of one reading is filed on it without
    // asking, a form of several is asked about with the preferred reading as the proposal, unless its neighbours
    // decide (see reading_choice). A capitalised word that no layer knows is a compound of a noun of the Wortschatz
    // or, inside a sentence, a noun or a name (see SettleUnknown, SettleCapitals). While it is set, an answer
    // remembered for the word is used before the Wortschatz too. nullptr (the default) leaves the rules as they are.
    void SetWortschatz(const FullFormLexicon* lexicon) { m_wortschatz = lexicon; }

    // The length histogram as a report text: a heading, an empty line and one line per length with words.
    std::string HistogramReport() const;
    // Shows HistogramReport() through the host; changes nothing, so it can be shown any number of times.
    void ShowHistogram() const;

    std::string m_strSummary;
    std::vector<std::uint32_t> m_anLengths;
    std::string m_strAnalyse;
    VocabularyTable m_listWords;
    std::string m_strRelation;
    std::int32_t m_nTextLength = 0;
    std::int32_t m_nVocabulary = 0;
    std::int32_t m_nRemembered = 0; // words settled from memory, without asking; 0 in the plain run
    std::int32_t m_nShipped = 0;    // of m_nRemembered, those a shipped lexicon settled; the rest are own decisions
    std::int32_t m_nWortschatz = 0; // words settled from the Wortschatz, without asking; 0 without it
    Lexicon m_learned;              // what the run adds to memory (see SetMemory)

protected:
    // What the run is: the host, and whether it remembers (SetMemory) or has the Wortschatz (SetWortschatz).
    AnalysisHost& Host() const { return m_host; }
    bool Remembers() const { return m_memory != nullptr; }
    bool HasWortschatz() const { return m_wortschatz != nullptr; }

    // What filing needs of the word being settled, kept by the engine for the whole run.
    struct RunState {
        std::string lower;
        std::string stemText;        // the stem joined, for the decision request
        std::int64_t wordNumber = 0; // the current word's number, from 1
        std::int64_t decisions = 0;  // the requests made so far
        // The forms the run asked about through the Wortschatz (several readings, compounds), with the row each
        // answer went to: the next word of such a form is counted there without a question, as the rules find a
        // form again under the stem it was answered with.
        std::map<std::string, int, std::less<>> layerAnswers;
    };

private:
    // The plain engine settles words through the remembering and the layers below and reads m_settledRow.
    friend class PlainEngine;

    // Files the answer (stem, wordClass) as RecordDecision does after asking: a new row or one more
    // occurrence of the row of its entry. `noRowHolds` is a text known to be in no row and no remembered
    // entry, or empty, and `noRowHash` its text_hash::Hash. While remembering, a new row's entry goes into
    // m_learned with the source `learnAs`; with std::nullopt (a decision of a shipped lexicon) it does not.
    void FileAnswer(std::string_view stem, WordClass wordClass, std::optional<Lexicon::Source> learnAs,
                    std::string_view noRowHolds = {}, std::uint32_t noRowHash = 0);
    // RecordDecision, `stemHash` being text_hash::Hash(request.stem); with `stemHasNoRow`, the request's stem
    // is known to have no row before the host is asked.
    bool AskAndFile(const DecisionRequest& request, std::uint32_t stemHash, bool stemHasNoRow);

    // The row of `key` in the table; while remembering, else the remembered entry `key` brought into the
    // table as a row without occurrences (the caller counts it at once); -1 when neither holds it.
    template <typename... Key>
    int FindOrRecall(const Key&... key);
    int RecallEntry(std::string_view text);
    // While remembering: files `word` on its remembered answer (see SetMemory) and returns true, or
    // returns false when none is remembered.
    bool SettleRemembered(std::string_view word, bool sentenceStart, WordClass proposedClass, RunState& state);
    // The decision remembered for `form`, learned in this run or in memory; `*fromShipped` tells whether a shipped
    // lexicon gave it.
    const Lexicon::Answer* RememberedAnswer(std::string_view form, bool& fromShipped) const;
    // Counts one more word settled from memory, on the remembered entry brought into the table as row `row`.
    void CountRecalled(int row);
    // While remembering: files `word` on the entry recorded for it at its place, by this run or by memory (where a
    // decision for the form anywhere counts too), and returns true; false when there is no record with a class.
    bool SettleRecorded(std::string_view word, bool sentenceStart);
    // While remembering: records in m_learned that `word` at its place went to row `row`, settled by the rules;
    // nothing when it was found `asWritten` on an entry that is remembered (the rules find that one anywhere).
    void RecordSettled(std::string_view word, bool sentenceStart, int row, bool asWritten);
    // With the Wortschatz set: settles the word of `span` on what memory or the Wortschatz know of it (see
    // SetWortschatz); std::nullopt when neither knows it.
    std::optional<settle::Settled> SettleByLayers(const letters::WordSpan& span, bool sentenceStart, RunState& state);
    // With the Wortschatz set, at a sentence start: settles the word on its readings as written joined by those of its
    // lower-case form, else as SettleUnknown.
    std::optional<settle::Settled> SettleAtSentenceStart(const letters::WordSpan& span,
                                                         std::span<const FullFormLexicon::Reading> asWritten,
                                                         RunState& state);
    // With the Wortschatz set, away from a sentence start, for a capitalised word that no layer holds as written:
    // settled on its lower-case form where the table, memory or (at a line start) the Wortschatz know it, else as
    // SettleCapitals or SettleUnknown.
    std::optional<settle::Settled> SettleCapitalisedUnknown(const letters::WordSpan& span, RunState& state);
    // With the Wortschatz set, for a capitalised word that no layer holds as written: a compound whose end is a noun
    // form of the Wortschatz is filed on the compound of that noun's lemma when `insideLine` and the head is sure,
    // else asked with it as the proposal; a word that is no compound is filed as a noun inside a line where
    // word_shape::NounLemma gives its lemma. std::nullopt when none of this applies (the rules go on).
    std::optional<settle::Settled> SettleUnknown(const letters::WordSpan& span, bool insideLine, RunState& state);
    // With the Wortschatz set, for a word of capitals that no layer holds as written: settled on the readings of
    // its capitalised or lower-case form, else filed as a noun as written.
    std::optional<settle::Settled> SettleCapitals(const letters::WordSpan& span, RunState& state);
    // With the Wortschatz set, for a lower-case word that no layer holds: a word of letters without a vowel
    // (word_shape::WithoutVowel) is filed as written under Sonstiges, unless a dot follows it (an abbreviation) or
    // it is a piece of a longer token; std::nullopt for any other word.
    std::optional<settle::Settled> SettleToken(const letters::WordSpan& span);
    // Files `lemma` in `wordClass` as a reading of the Wortschatz's layer, counted in m_nWortschatz.
    void SettleSilently(std::string_view lemma, WordClass wordClass);
    // Asks `request` of the Wortschatz's layer and keeps the row of its answer for the next word of its form.
    settle::Settled AskThroughLayer(const DecisionRequest& request, RunState& state);
    // Files the word on the one reading, or on the verb of a participle in a clause of "werden" or "haben" (see
    // word_shape::InVerbalClause), or asks with the first of several; Stopped when the host stopped.
    settle::Settled SettleOnReadings(const letters::WordSpan& span, std::span<const FullFormLexicon::Reading> readings,
                                     RunState& state);

    AnalysisHost& m_host;
    const LexiconLayers* m_memory = nullptr;
    const FullFormLexicon* m_wortschatz = nullptr;
    bool m_wordAtStart = false; // whether the word being settled stands at a sentence start, for m_learned
    int m_settledRow = -1;      // the row the word settled last went to, for the observer
};
