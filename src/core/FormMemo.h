#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ProbingTable.h"
#include "core/SameText.h"
#include "core/VocabularyTable.h"
#include "core/ZeroedArray.h"

// What the plain loop has learned about the written forms it settled: the row each one was counted on,
// inside a sentence and at a sentence start, so that the next word of the same form is settled by one
// lookup. The memo counts such a word itself, beside the row it names, and hands the counts to the table
// later (CountPending): the word then costs no access to the table at all.
//
// What the memo may keep of a word is what the rules' trail allows (settle::WhatToKeep): a form found as
// written is counted on its own row at any place; a form found under another key is counted on that row at
// the same place until the form itself becomes an entry, or one of the texts the rules looked up in vain
// before that key does: the loop reports both (BecameEntry), and the memo then makes the form's own row its
// row, or forgets that road, so that the next word of the form goes the long way again.
class FormMemo {
public:
    // Counts on the rows of `table`, which must outlive the memo. Room for the forms a text of `textSize`
    // bytes is likely to hold, up to a few hundred thousand; the memo grows past that when it has to.
    explicit FormMemo(VocabularyTable& table, std::size_t textSize = 0);

    // Where a noted row settles a form: anywhere (the form's own row), inside a sentence, at a sentence start.
    enum class Road { AsWritten, InSentence, AtStart };

    // Forms longer than this are not noted; they are rare and settled the long way.
    static constexpr std::size_t kLongestForm = 127;
    // A form up to this long is kept in its record; a longer one in m_longTexts.
    static constexpr std::size_t kLongestInRecord = 17; // the most same_text::SameAsPadded compares

    // Counts a word of `form` (with `hash` = text_hash::Hash(form)) at a sentence start or inside a
    // sentence on the row noted for it there and returns that row; -1, counting nothing, when none is
    // noted. The count stays in the memo until CountPending, unless the memo's count is full. `readable`:
    // the bytes that may be read from form.data() on (the form and what follows it).
    [[gnu::always_inline]] int Count(std::string_view form, std::uint32_t hash, bool sentenceStart,
                                     std::size_t readable) {
        if (form.size() > kLongestForm) {
            return -1;
        }
        const std::uint32_t place = Probe(form, hash, readable).PlacePlusOne();
        if (place == 0) {
            return -1;
        }
        Form& known = m_forms[place - 1];
        const std::size_t road = sentenceStart ? kAtStart : kInSentence;
        const int row = static_cast<int>(known.rowPlusOne[road]) - 1; // -1 on a road not noted
        if (row != -1 && ++known.pending[road] == 0) {
            m_table.CountItem(row, kMostPending + 1); // the memo's count was full
        }
        return row;
    }

    // Notes that `form` was counted on `row` at `road`; what was noted for it before stays. `watched` holds
    // the hashes (text_hash::Hash) of the texts other than the form that the road holds only while they
    // have no row.
    void Note(std::string_view form, std::uint32_t hash, int row, Road road,
              std::span<const std::uint32_t> watched = {});

    // `text` has just become an entry on `row`: a form noted before is now found as itself at any place,
    // and a road that watches `text` is forgotten.
    void BecameEntry(std::string_view text, std::uint32_t hash, int row);

    // Adds the counts the memo holds to the table's rows, as though each word had been counted there.
    void CountPending();

private:
    static constexpr std::size_t kInSentence = 0;
    static constexpr std::size_t kAtStart = 1;

    // The words a road counts before they go to the table.
    static constexpr std::uint32_t kMostPending = 255;

    // A form the memo knows, half a cache line: for inside a sentence and at a sentence start the row plus
    // one (0: none noted) and the words counted there that the table has not been given yet; the form's
    // length, whether the form is an entry, and the form, zero past its length (for a form longer than
    // kLongestInRecord, where it starts in m_longTexts).
    struct Form {
        std::array<std::uint32_t, 2> rowPlusOne = {};
        std::array<std::uint8_t, 2> pending = {};
        std::uint8_t size : 7 = 0;
        std::uint8_t isEntry : 1 = 0;
        char text[kLongestInRecord] = {};
        std::uint32_t hash = 0;
    };
    static_assert(sizeof(Form) == 32);

    // A slot of the hash index, four bytes, so that the index of a book's forms takes few pages: the place
    // of a form in m_forms plus one (0: a free slot) in the low bits, and the top bits of its hash above.
    struct Entry {
        static constexpr unsigned kPlaceBits = 20; // room for kMostForms
        static constexpr std::uint32_t kPlaces = (std::uint32_t{1} << kPlaceBits) - 1;
        static std::uint32_t Tag(std::uint32_t hash) { return hash & ~kPlaces; }
        std::uint32_t value = 0;
        std::uint32_t PlacePlusOne() const { return value & kPlaces; }
        bool Names(std::uint32_t hash) const { return (value & ~kPlaces) == Tag(hash); }
        bool Free() const { return value == 0; }
    };
    static_assert(sizeof(Entry) == 4);

    // The slot naming `form` (`readable` bytes readable from its start), or the free slot where it would go.
    [[gnu::always_inline]] Entry& Probe(std::string_view form, std::uint32_t hash, std::size_t readable = 0) const {
        return m_index.Probe(hash, [this, form, hash, readable](const Entry& entry) {
            return entry.Names(hash) && Holds(m_forms[entry.PlacePlusOne() - 1], form, readable);
        });
    }
    // Whether `known` is `form`; a short form with 16 bytes readable from its start is compared without a
    // branch on its length.
    [[gnu::always_inline]] bool Holds(const Form& known, std::string_view form, std::size_t readable) const {
        if (form.size() > kLongestInRecord) {
            return known.size == form.size() && same_text::Same(LongText(known), form);
        }
        if (readable < 16) {
            return same_text::Same(std::string_view(known.text, known.size), form);
        }
        return same_text::SameAsPadded(known.text, known.size, form);
    }
    // The text of `known`, a form longer than kLongestInRecord.
    std::string_view LongText(const Form& known) const {
        std::uint32_t start = 0;
        std::memcpy(&start, known.text, sizeof start);
        return std::string_view(m_longTexts).substr(start, known.size);
    }
    // Gives the table the counts `known` holds on `road`, and leaves the road with none.
    void HandOver(Form& known, std::size_t road);
    // Notes `row` on `road` of `known`, whose counts go to the row noted before.
    void SetRoad(Form& known, std::size_t road, int row);
    // Makes `known` an entry on `row`, found as itself at any place.
    void MakeEntry(Form& known, int row);
    // Forgets the roads that watch a text with `hash`, which has just become an entry.
    void ForgetWatchingRoads(std::uint32_t hash);
    // Doubles the index and the room for forms.
    void Grow();

    // A memo this full stops noting new forms: a text of ever new forms must not make it grow without end.
    static constexpr std::size_t kMostForms = std::size_t{1} << 19;
    static_assert(kMostForms <= Entry::kPlaces && 2 * kMostForms <= std::size_t{1} << Entry::kPlaceBits);
    static_assert(kMostForms * kLongestForm <= UINT32_MAX); // where a long form starts in m_longTexts

    VocabularyTable& m_table;
    // The forms in the order they were first noted, which puts the frequent ones of a text close together
    // at the front: they stay in the cache, and in few pages. Room for one per two index slots, each on a
    // 32-byte boundary (none straddles a cache line); zero until used, so none is constructed.
    ZeroedArray<Form> m_forms;
    ProbingTable<Entry> m_index; // its number of entries is the number of forms
    std::string m_longTexts;     // the forms longer than kLongestInRecord, one after the other
    // The roads that watch texts: the hash of each text, with the place of the form in m_forms times two plus
    // the road (kInSentence, kAtStart); and for each value of a hash's top bits whether any watch has it, so that most
    // new entries are passed by one bit.
    std::unordered_multimap<std::uint32_t, std::uint32_t> m_watches;
    std::vector<std::uint64_t> m_watchedTops = std::vector<std::uint64_t>((std::size_t{1} << 16) / 64);
    static std::size_t WatchTop(std::uint32_t hash) { return hash >> 16; }
};
