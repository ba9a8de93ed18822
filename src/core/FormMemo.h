#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/SameText.h"
#include "core/VocabularyTable.h"
#include "core/ZeroedArray.h"

// What the plain loop has learned about the written forms it settled: the row each one was counted on,
// inside a sentence and at a sentence start, so that the next word of the same form is settled by one
// lookup. The memo counts such a word itself, beside the row it names, and hands the counts to the table
// later (CountPending): the word then costs no access to the table at all.
//
// Such a row stays what the rules find for as long as the table only grows (the first row of a text
// stays the first):
// - a form that is an entry finds its own row at any place;
// - a form that is no entry, found under a stem proposal inside a sentence, finds that row again inside
//   a sentence, and one found under its lower-cased form at a sentence start finds that row again at a
//   sentence start, until the form itself becomes an entry, which the loop reports (BecameEntry).
// Other roads depend on entries that may still be made, so they are not noted.
class FormMemo {
public:
    // Counts on the rows of `table`, which must outlive the memo. Room for the forms a text of `textSize`
    // bytes is likely to hold, up to a few hundred thousand; the memo grows past that when it has to.
    explicit FormMemo(VocabularyTable& table, std::size_t textSize = 0);

    // How the rules found a form's row.
    enum class Road { AsWritten, UnderStemInSentence, LowerCasedAtStart };

    // Forms longer than this are not noted; they are rare and settled the long way.
    static constexpr std::size_t kLongestForm = 17; // the most same_text::SameAsPadded compares

    // Counts a word of `form` (with `hash` = text_hash::Hash(form)) at a sentence start or inside a
    // sentence on the row noted for it there and returns that row; -1, counting nothing, when none is
    // noted. The count stays in the memo until CountPending, unless the memo's count is full. `readable`:
    // the bytes that may be read from form.data() on (the form and what follows it).
    [[gnu::always_inline]] int Count(std::string_view form, std::uint32_t hash, bool sentenceStart,
                                     std::size_t readable) {
        if (form.size() > kLongestForm) {
            return -1;
        }
        Slot& slot = m_slots[IndexOf(form, hash, readable)];
        const std::size_t road = sentenceStart ? kAtStart : kInSentence;
        const int row = static_cast<int>(slot.rowPlusOne[road]) - 1; // -1 in a free slot
        if (row != -1 && ++slot.pending[road] == 0) {
            m_table.CountItem(row, kMostPending + 1); // the memo's count was full
        }
        return row;
    }

    // Notes that `form` was counted on `row`, found by `road`; what was noted for it before stays.
    void Note(std::string_view form, std::uint32_t hash, int row, Road road);

    // `text` has just become an entry on `row`: a form noted before is now found as itself at any place.
    void BecameEntry(std::string_view text, std::uint32_t hash, int row);

    // Adds the counts the memo holds to the table's rows, as though each word had been counted there.
    void CountPending();

    // Whether the slot where a form with `hash` would be looked up first holds a form with that hash: a
    // guess, which reads no further slot and compares no text.
    bool MayKnow(std::uint32_t hash) const { return m_slots[hash & (m_size - 1)].hash == hash; }

    // Hints that a form with this hash will be looked up soon; changes nothing.
    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&m_slots[hash & (m_size - 1)]); }

private:
    static constexpr std::size_t kInSentence = 0;
    static constexpr std::size_t kAtStart = 1;

    // The words a road counts before they go to the table.
    static constexpr std::uint32_t kMostPending = 255;

    // Half a cache line: the hash; for inside a sentence and at a sentence start the row plus one (0: none
    // noted) and the words counted there that the table has not been given yet; the form's length (0 for
    // a free slot), whether the form is an entry, and the form.
    struct Slot {
        std::uint32_t hash = 0;
        std::array<std::uint32_t, 2> rowPlusOne = {};
        std::array<std::uint8_t, 2> pending = {};
        std::uint8_t size : 7 = 0;
        std::uint8_t isEntry : 1 = 0;
        char text[kLongestForm] = {};
    };
    static_assert(sizeof(Slot) == 32);

    // The index of the slot holding `form` (`readable` bytes readable from its start), or of the free slot
    // where it would go.
    [[gnu::always_inline]] std::size_t IndexOf(std::string_view form, std::uint32_t hash,
                                               std::size_t readable = 0) const {
        const std::size_t mask = m_size - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.size == 0 || Holds(slot, form, hash, readable)) {
                return i;
            }
        }
    }
    // Whether `slot` (in use) holds `form`; with 16 bytes readable from the form's start, compared without a
    // branch on the form's length (a slot's text is zero past its length).
    [[gnu::always_inline]] static bool Holds(const Slot& slot, std::string_view form, std::uint32_t hash,
                                             std::size_t readable) {
        if (readable < 16) {
            return slot.hash == hash && same_text::Same(std::string_view(slot.text, slot.size), form);
        }
        return same_text::SameAsPadded(slot.text, slot.size, form);
    }
    // Gives the table the counts `slot` holds on `road`, and leaves the road with none.
    void HandOver(Slot& slot, std::size_t road);
    // Notes `row` on `road` of `slot`, whose counts go to the row noted before.
    void SetRoad(Slot& slot, std::size_t road, int row);
    // Makes the form of `slot` an entry on `row`, found as itself at any place.
    void MakeEntry(Slot& slot, int row);
    void Grow();

    // `size` free slots (a zero slot is a free one, so none is constructed), starting on a 32-byte
    // boundary: no slot straddles a cache line.
    static ZeroedArray<Slot> FreeSlots(std::size_t size) { return ZeroedArray<Slot>(size, sizeof(Slot)); }

    // A memo this full stops noting new forms: a text of ever new forms must not make it grow without end.
    static constexpr std::size_t kMostForms = std::size_t{1} << 19;

    VocabularyTable& m_table;
    ZeroedArray<Slot> m_slots;
    std::size_t m_size = 0; // a power of two, the slots at most half full
    std::size_t m_used = 0;
};
