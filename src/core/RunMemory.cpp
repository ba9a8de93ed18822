// Remembering, in one place: the records of where each form went, the remembered entries the rules fall back
// on, and the remembered decisions a word the run would ask about is filed on.

#include "core/Letters.h"
#include "core/RunRecord.h"
#include "core/WordClass.h"

namespace {

Lexicon::Place PlaceOf(bool sentenceStart) {
    return sentenceStart ? Lexicon::Place::AtStart : Lexicon::Place::InSentence;
}

} // namespace

int RunRecord::RecallEntry(std::string_view text) {
    // The run's own entries all stand in the table, so only the memory it started with is looked at.
    const std::optional<WordClass> wordClass = text.empty() ? std::nullopt : m_memory->EntryClass(text);
    if (!wordClass) {
        return -1;
    }
    const int idx = m_listWords.InsertNewItem(text); // the caller found no row for it
    m_listWords.SetItemText(idx, 2, "0");
    m_listWords.SetItemData(idx, 0);
    m_listWords.SetItemText(idx, 1, ClassLabel(*wordClass));
    return idx;
}

const Lexicon::Answer* RunRecord::RememberedAnswer(std::string_view form, bool& fromShipped) const {
    fromShipped = false;
    if (const Lexicon::Answer* learned = m_learned.AnswerFor(form)) {
        return learned;
    }
    if (m_memory->own != nullptr) {
        if (const Lexicon::Answer* own = m_memory->own->AnswerFor(form)) {
            return own;
        }
    }
    // The own lexicon was looked at above, so only the shipped ones are left.
    for (const Lexicon* layer : m_memory->shipped) {
        if (const Lexicon::Answer* shipped = layer->AnswerFor(form)) {
            fromShipped = true;
            return shipped;
        }
    }
    return nullptr;
}

void RunRecord::CountRecalled(int row) {
    ++m_nRemembered;
    // RecallEntry looks at the own lexicon first, so an entry it does not hold came from a shipped one.
    const std::string_view entry = m_listWords.EntryText(row);
    if (m_memory != nullptr && (m_memory->own == nullptr || !m_memory->own->EntryClass(entry))) {
        ++m_nShipped;
    }
}

bool RunRecord::SettleRemembered(std::string_view word, bool sentenceStart, WordClass proposedClass, RunState& state) {
    bool fromShipped = false;
    const Lexicon::Answer* answer = RememberedAnswer(word, fromShipped);
    if (answer == nullptr && sentenceStart) {
        answer = RememberedAnswer(letters::LowerCased(word, state.lower), fromShipped);
    }
    if (answer == nullptr) {
        return false;
    }
    // Filing only adds entries to m_learned, so the answer stays where it is meanwhile.
    FileAnswer(answer->stem, answer->wordClass.value_or(proposedClass), Lexicon::Source::Rule);
    ++m_nRemembered;
    m_nShipped += fromShipped ? 1 : 0;
    return true;
}

bool RunRecord::SettleRecorded(std::string_view word, bool sentenceStart) {
    const Lexicon::Place place = PlaceOf(sentenceStart);
    const Lexicon::Answer* record = m_learned.Recorded(word, place);
    const bool fromMemory = record == nullptr;
    bool fromShipped = false;
    if (fromMemory) {
        record = m_memory->SettledAt(word, place, &fromShipped);
    }
    if (record == nullptr || !record->wordClass) {
        return false; // a record without class is used where the run would ask, with the class it proposes
    }
    // Filing only adds entries to m_learned, never records, so the record stays where it is meanwhile. What a
    // shipped lexicon decides stays there: the row it makes is made again by the next run.
    FileAnswer(record->stem, *record->wordClass,
               fromShipped ? std::nullopt : std::optional<Lexicon::Source>(Lexicon::Source::Rule));
    if (fromMemory || record->source != Lexicon::Source::Rule) {
        ++m_nRemembered; // the rules would not have settled it, or not there
        m_nShipped += fromShipped ? 1 : 0;
    }
    return true;
}

void RunRecord::RecordSettled(std::string_view word, bool sentenceStart, int row, bool asWritten) {
    const std::string_view entry = m_listWords.EntryText(row);
    if (asWritten && (m_learned.EntryClass(entry) || m_memory->EntryClass(entry))) {
        return;
    }
    m_learned.RememberAnswer(
        word, Lexicon::Answer{std::string(entry), ClassFromLabel(m_listWords.LabelText(row)), Lexicon::Source::Rule},
        PlaceOf(sentenceStart));
}
