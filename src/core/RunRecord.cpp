/*
 * Turns decisions into rows of the vocabulary table. A request goes through AskAndFile() to the
 * host, and its answer through FileAnswer(), which counts it on an existing row, on one recalled
 * from memory, or on a new one. Each of these ways leaves the row in m_settledRow. While
 * remembering, new entries and the answers given also go into m_learned. The histogram report only
 * reads the lengths already counted.
 */
#include "core/RunRecord.h"

#include <array>
#include <cstdio>
#include <optional>

#include "core/Letters.h"
#include "core/WordClass.h"

namespace {

constexpr std::string_view kHistogramHeading = "Wortschatz-Histogramm:\n\n";

// The entry text a lookup key stands for, for the lookup in memory.
std::string_view EntryText(std::string_view key, std::uint32_t /*hash*/ = 0) {
    return key;
}
// Joins the two parts only when memory has to be asked; the table lookup before it takes them
// separately.
std::string EntryText(const stem::Proposal& stem, std::uint32_t /*hash*/ = 0) {
    return stem.str();
}

} // namespace

int RunRecord::FindEntry(std::string_view key) const {
    if (key.empty()) {
        return -1;
    }
    return m_listWords.FindItem(key);
}

int RunRecord::FindEntry(std::string_view key, std::uint32_t hash) const {
    if (key.empty()) {
        return -1;
    }
    return m_listWords.FindItem(key, hash);
}

int RunRecord::FindEntry(const stem::Proposal& stem) const {
    return FindEntry(stem, text_hash::Hash(stem.base, stem.ending));
}

int RunRecord::FindEntry(const stem::Proposal& stem, std::uint32_t hash) const {
    if (stem.empty()) {
        return -1;
    }
    return m_listWords.FindItem(stem.base, stem.ending, hash);
}

void RunRecord::CountOccurrence(int idx) {
    m_listWords.CountItem(idx);
    m_settledRow = idx;
}

bool RunRecord::RecordDecision(const DecisionRequest& request) {
    return AskAndFile(request, text_hash::Hash(request.stem), false);
}

bool RunRecord::RecordAskedDecision(const DecisionRequest& request, std::uint32_t stemHash) {
    return AskAndFile(request, stemHash, true);
}

bool RunRecord::AskAndFile(const DecisionRequest& request, std::uint32_t stemHash, bool stemHasNoRow) {
    // The word stays in the summary even when the host's answer then stops the run.
    m_strSummary += request.word;
    m_strSummary += ", ";
    const int rowsBefore = m_listWords.GetItemCount();
    // The answer is most often filed under the proposed stem: its index slot is fetched while the host
    // decides.
    m_listWords.PrefetchItem(stemHash);
    const Decision answer = m_host.RequestDecision(request);
    if (answer.stopRun) {
        return false;
    }
    // The host makes no rows; should one appear all the same, the stem is looked up after all.
    const bool stillNoRow = stemHasNoRow && m_listWords.GetItemCount() == rowsBefore;
    // Confirmed needs both stem and class unchanged: the proposed stem with another class counts
    // as Changed. An answer marked takenOver is TakenOver even if it equals the proposal.
    const Lexicon::Source source = answer.takenOver ? Lexicon::Source::TakenOver
                                   : answer.stem == request.stem && answer.wordClass == request.wordClass
                                       ? Lexicon::Source::Confirmed
                                       : Lexicon::Source::Changed;
    FileAnswer(answer.stem, answer.wordClass, source, stillNoRow ? request.stem : std::string_view{}, stemHash);
    if (m_memory != nullptr) {
        // The answer is remembered under its entry text, the same key FileAnswer() files it on,
        // not under the stem the host returned.
        const std::string_view key = stem::EntryFor(answer.stem, answer.wordClass);
        m_learned.RememberAnswer(request.word, Lexicon::Answer{std::string(key), answer.wordClass, source},
                                 m_wordAtStart ? Lexicon::Place::AtStart : Lexicon::Place::InSentence);
    }
    return true;
}

void RunRecord::FileAnswer(std::string_view stem, WordClass wordClass, std::optional<Lexicon::Source> learnAs,
                           std::string_view noRowHolds, std::uint32_t noRowHash) {
    const std::string_view key = stem::EntryFor(stem, wordClass);
    // The shortcut holds only for the very text known to have no row. If the host changed the
    // stem, or EntryFor() turned it into another key, the full lookup must run, or a second row
    // for an existing entry could appear; noRowHash would not fit that key either.
    const bool keyHasNoRow = !noRowHolds.empty() && key == noRowHolds;
    int idx = keyHasNoRow ? -1 : FindOrRecall(key);
    if (idx == -1) {
        // Neither the table nor memory holds the key.
        idx = keyHasNoRow ? m_listWords.InsertNewItem(key, noRowHash) : m_listWords.InsertNewItem(key);
        // The frequency is kept twice, as text in column 2 and as the row's value, and both must
        // start at 1 for this occurrence.
        m_listWords.SetItemText(idx, 2, "1");
        m_listWords.SetItemData(idx, 1);
        m_listWords.SetItemText(idx, 1, ClassLabel(wordClass));
        m_settledRow = idx;
        if (m_memory != nullptr && learnAs) {
            m_learned.RememberEntry(key, wordClass, *learnAs);
        }
    } else {
        // A row just made by RecallEntry() starts at 0, so this count brings it to 1.
        CountOccurrence(idx);
    }
}

// The lookups of the rules fall back on the remembered entries (see RunMemory.cpp for the rest of remembering).

template <typename... Key>
int RunRecord::FindOrRecall(const Key&... key) {
    const int idx = FindEntry(key...);
    if (idx != -1 || m_memory == nullptr) {
        return idx;
    }
    // A string joined by EntryText() lives until this full expression ends, so the view given to
    // RecallEntry() stays valid during the call.
    return RecallEntry(EntryText(key...));
}
// The lookups of the engines and of filing.
template int RunRecord::FindOrRecall(const std::string_view&);
// The template's body is in this file alone, so a call from another source file with other key
// types needs its own instantiation here.
template int RunRecord::FindOrRecall(const std::string_view&, const std::uint32_t&);
template int RunRecord::FindOrRecall(const stem::Proposal&, const std::uint32_t&);

std::string RunRecord::HistogramReport() const {
    std::string report(kHistogramHeading);
    // The index is the word length; lengths of kHistogramSlots or more are left out of the report.
    for (std::size_t length = 0; length < m_anLengths.size() && length < kHistogramSlots; ++length) {
        if (m_anLengths[length] == 0) {
            continue;
        }
        std::array<char, 64> line{};
        // With 12 words of length 5 the line reads "  5 Buchstaben  12mal". A length below 100
        // takes 3 characters, a count at most 10 and the fixed text 16, so 64 are enough and
        // nothing is cut off.
        const int written = std::snprintf(line.data(), line.size(), "%3u Buchstaben %3umal\n",
                                          static_cast<unsigned>(length), static_cast<unsigned>(m_anLengths[length]));
        report.append(line.data(), static_cast<std::size_t>(written));
    }
    return report;
}

void RunRecord::ShowHistogram() const {
    m_host.ShowMessage(HistogramReport());
}
