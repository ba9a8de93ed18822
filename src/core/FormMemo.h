#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/SameText.h"
#include "core/ZeroedArray.h"

// What the plain loop has learned about the written forms it settled: the row each one was counted on,
// inside a sentence and at a sentence start, so that the next word of the same form is settled by one
// lookup.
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
    // Room for the forms a text of `textSize` bytes is likely to hold, up to a few hundred thousand; the
    // memo grows past that when it has to.
    explicit FormMemo(std::size_t textSize = 0);

    // How the rules found a form's row.
    enum class Road { AsWritten, UnderStemInSentence, LowerCasedAtStart };

    // Forms longer than this are not noted; they are rare and settled the long way.
    static constexpr std::size_t kLongestForm = 18;

    // The row noted for `form` (with `hash` = text_hash::Hash(form)) at a sentence start or inside a
    // sentence, or -1.
    [[gnu::always_inline]] int Find(std::string_view form, std::uint32_t hash, bool sentenceStart) const {
        if (form.size() > kLongestForm) {
            return -1;
        }
        const Slot& slot = m_slots[IndexOf(form, hash)];
        return static_cast<int>(slot.rowPlusOne[sentenceStart ? kAtStart : kInSentence]) - 1; // -1 in a free slot
    }

    // Notes that `form` was counted on `row`, found by `road`; what was noted for it before stays.
    void Note(std::string_view form, std::uint32_t hash, int row, Road road);

    // `text` has just become an entry on `row`: a form noted before is now found as itself at any place.
    void BecameEntry(std::string_view text, std::uint32_t hash, int row);

    // The row noted inside a sentence in the slot where a form with `hash` would be looked up first, or -1:
    // a guess for fetching that row ahead, which reads no further slot and compares no text.
    int Peek(std::uint32_t hash) const {
        const Slot& slot = m_slots[hash & (m_size - 1)];
        return slot.hash == hash ? static_cast<int>(slot.rowPlusOne[kInSentence]) - 1 : -1;
    }

    // Hints that a form with this hash will be looked up soon; changes nothing.
    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&m_slots[hash & (m_size - 1)]); }

private:
    static constexpr std::size_t kInSentence = 0;
    static constexpr std::size_t kAtStart = 1;

    // Half a cache line: the hash, the row plus one (0: none noted) inside a sentence and at a sentence
    // start, the form's length (0 for a free slot), whether the form is an entry, and the form.
    struct Slot {
        std::uint32_t hash = 0;
        std::array<std::uint32_t, 2> rowPlusOne = {};
        std::uint8_t size = 0;
        bool isEntry = false;
        char text[kLongestForm] = {};
    };
    static_assert(sizeof(Slot) == 32);

    // The index of the slot holding `form`, or of the free slot where it would go.
    [[gnu::always_inline]] std::size_t IndexOf(std::string_view form, std::uint32_t hash) const {
        const std::size_t mask = m_size - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.size == 0 ||
                (slot.hash == hash && same_text::Same(std::string_view(slot.text, slot.size), form))) {
                return i;
            }
        }
    }
    // Makes the form of `slot` an entry on `row`, found as itself at any place.
    static void MakeEntry(Slot& slot, int row);
    void Grow();

    // `size` free slots (a zero slot is a free one, so none is constructed), starting on a 32-byte
    // boundary: no slot straddles a cache line.
    static ZeroedArray<Slot> FreeSlots(std::size_t size) { return ZeroedArray<Slot>(size, sizeof(Slot)); }

    // A memo this full stops noting new forms: a text of ever new forms must not make it grow without end.
    static constexpr std::size_t kMostForms = std::size_t{1} << 19;

    ZeroedArray<Slot> m_slots;
    std::size_t m_size = 0; // a power of two, the slots at most half full
    std::size_t m_used = 0;
};
