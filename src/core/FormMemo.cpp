/*
 * Remembers on which table row a written form was counted, and drops or replaces that knowledge
 * when the vocabulary gains an entry that changes it. Note files a form in the index and its
 * record, and registers the texts its road depends on; BecameEntry follows those watches back.
 * Counts gather in the records, so whatever changes a road's row first passes them to the table
 * through HandOver. CountPending has to run before the table's figures are complete.
 */
#include "core/FormMemo.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// About one index slot for every 64 bytes of text, which leaves a book of ten MB room for its forms without
// growing (it holds some 70,000).
std::size_t IndexSlots(std::size_t textSize) {
    constexpr std::size_t kLeast = 1024;
    constexpr std::size_t kMost = std::size_t{1} << 18;
    return std::bit_ceil(std::clamp<std::size_t>(textSize / 64, kLeast, kMost));
}

} // namespace

// The slots are worked out twice because m_forms is declared, and so built, before m_index.
FormMemo::FormMemo(VocabularyTable& table, std::size_t textSize)
    : m_table(table), m_forms(IndexSlots(textSize) / 2, sizeof(Form)), m_index(IndexSlots(textSize)) {}

void FormMemo::Note(std::string_view form, std::uint32_t hash, int row, Road road,
                    std::span<const std::uint32_t> watched) {
    if (form.empty() || form.size() > kLongestForm || row < 0) {
        return;
    }
    // Once the memo is full, a form it already knows gets no further road either; its words are
    // then settled the long way.
    if (!m_index.HasRoomForOneMore()) {
        if (m_index.Used() >= kMostForms) {
            return;
        }
        Grow();
    }
    Entry& entry = Probe(form, hash);
    if (entry.Free()) {
        // The number of forms so far is the next free place; it is read before Fill adds the new
        // one.
        const std::size_t place = m_index.Used();
        Form& added = m_forms[place];
        added.hash = hash;
        added.size = static_cast<std::uint8_t>(form.size() & 0x7F); // at most kLongestForm
        if (form.size() <= kLongestInRecord) {
            std::memcpy(added.text, form.data(), form.size());
        } else {
            const auto start = static_cast<std::uint32_t>(m_longTexts.size());
            std::memcpy(added.text, &start, sizeof start);
            m_longTexts.append(form);
        }
        // For hash 0xABCDE123 at place 4 the slot holds 0xABC00005: the top 12 bits of the hash,
        // then the place plus one, which keeps a used slot from reading as free.
        m_index.Fill(entry, Entry{Entry::Tag(hash) | static_cast<std::uint32_t>(place + 1)});
    }
    Form& known = m_forms[entry.PlacePlusOne() - 1];
    if (known.isEntry) {
        return;
    }
    if (road == Road::AsWritten) {
        MakeEntry(known, row);
        return;
    }
    const std::size_t slot = road == Road::AtStart ? kAtStart : kInSentence;
    SetRoad(known, slot, row);
    // Place 4 at a sentence start gives 9, which ForgetWatchingRoads splits again into 9 / 2 = 4
    // and 9 % 2 = 1.
    const std::uint32_t watch = (entry.PlacePlusOne() - 1) * 2 + static_cast<std::uint32_t>(slot);
    for (const std::uint32_t text : watched) {
        m_watches.emplace(text, watch);
        m_watchedTops[WatchTop(text) / 64] |= std::uint64_t{1} << (WatchTop(text) % 64);
    }
}

void FormMemo::BecameEntry(std::string_view text, std::uint32_t hash, int row) {
    // This comes before the length test because a road may watch a text too long to be noted
    // itself. Bits are never cleared, so a set one may only cost a lookup that finds nothing.
    if ((m_watchedTops[WatchTop(hash) / 64] >> (WatchTop(hash) % 64) & 1) != 0) {
        ForgetWatchingRoads(hash);
    }
    if (text.empty() || text.size() > kLongestForm || row < 0) {
        return;
    }
    if (const std::uint32_t place = Probe(text, hash).PlacePlusOne(); place != 0) {
        if (Form& known = m_forms[place - 1]; known.isEntry == 0) {
            MakeEntry(known, row);
        }
    }
}

void FormMemo::ForgetWatchingRoads(std::uint32_t hash) {
    const auto [first, last] = m_watches.equal_range(hash);
    for (auto watch = first; watch != last; ++watch) {
        // A form that became an entry meanwhile finds its own row; a watch may outlast the road it was made
        // for, and then forgets a later one, which only costs that form the long way once more.
        if (Form& known = m_forms[watch->second / 2]; known.isEntry == 0) {
            const std::size_t road = watch->second % 2;
            // The counts go first: HandOver needs the row that the next line wipes.
            HandOver(known, road);
            known.rowPlusOne[road] = 0;
        }
    }
    m_watches.erase(first, last);
}

void FormMemo::CountPending() {
    // HandOver leaves each count at zero, so a second call adds nothing twice.
    for (std::size_t i = 0; i < m_index.Used(); ++i) {
        HandOver(m_forms[i], kInSentence);
        HandOver(m_forms[i], kAtStart);
    }
}

void FormMemo::HandOver(Form& known, std::size_t road) {
    if (known.pending[road] != 0) {
        m_table.CountItem(static_cast<int>(known.rowPlusOne[road]) - 1, known.pending[road]);
        known.pending[road] = 0;
    }
}

void FormMemo::SetRoad(Form& known, std::size_t road, int row) {
    // Words counted so far belong to the earlier row and must reach it before the row changes.
    HandOver(known, road);
    known.rowPlusOne[road] = static_cast<std::uint32_t>(row) + 1;
}

void FormMemo::MakeEntry(Form& known, int row) {
    SetRoad(known, kInSentence, row);
    SetRoad(known, kAtStart, row);
    known.isEntry = 1;
}

void FormMemo::Grow() {
    // The index grows first, while m_forms still holds the full hashes; a slot keeps only the top
    // bits, too few to place it anew.
    m_index.MakeRoom([this](const Entry& entry) { return m_forms[entry.PlacePlusOne() - 1].hash; });
    ZeroedArray<Form> forms(m_index.Size() / 2, sizeof(Form));
    // Each form keeps its place, since index slots and watches refer to forms by place.
    std::copy_n(m_forms.data(), m_index.Used(), forms.data());
    m_forms = std::move(forms);
}
