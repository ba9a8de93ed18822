/*
 * Turns a form id and a slot into the id of the lower-cased text or of a stem proposal, kept in
 * the form's entry once made. KeyOf reads the kept value and calls MakeKey when there is none;
 * MakeKey goes back through KeyOf for the lower-cased form, so that key is kept as well.
 */
#include "core/FormKeys.h"

#include <array>
#include <atomic>

#include "core/Letters.h"
#include "core/StemProposal.h"

namespace form_keys {
namespace {

// The classes by their ClassSlot.
constexpr std::array<WordClass, 4> kSlotClasses = {WordClass::Substantiv, WordClass::Verb, WordClass::Adjektiv,
                                                   WordClass::Artikel};

std::uint32_t MakeKey(FormTable& table, std::uint32_t form, std::size_t slot, std::string& buffer) {
    const std::string_view word = table.At(form).Text(); // stays put while other texts are interned
    if (slot == FormTable::kLowerCased) {
        return table.Intern(letters::LowerCased(word, buffer));
    }
    const bool fromLower = slot >= FormTable::kFromLowerCased;
    // Slot 6 gives 6 - 5 = 1, the verb proposal of the lower-cased word.
    const WordClass wordClass = kSlotClasses[slot - (fromLower ? FormTable::kFromLowerCased : FormTable::kAsWritten)];
    const std::string_view of = fromLower ? table.At(KeyOf(table, form, FormTable::kLowerCased, buffer)).Text() : word;
    const stem::Proposal proposal = stem::Propose(of, wordClass);
    if (proposal.empty()) {
        return 0;
    }
    proposal.AssignTo(buffer);
    return table.Intern(buffer);
}

} // namespace

std::uint32_t KeyOf(FormTable& table, std::uint32_t form, std::size_t slot, std::string& buffer) {
    const std::atomic_ref key(table.At(form).keys[slot]);
    std::uint32_t made = key.load(std::memory_order_acquire);
    if (made == 0) {
        // Kept plus one: a form without a proposal (id 0) is stored as 1 and not tried again.
        made = MakeKey(table, form, slot, buffer) + 1;
        key.store(made, std::memory_order_release);
    }
    return made - 1;
}

} // namespace form_keys
