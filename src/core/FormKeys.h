#pragma once

#include <cstdint>
#include <string>

#include "core/FormTable.h"
#include "core/WordClass.h"

// The keys under which the rules of a run may look a written form up: its lower-cased form and its stem
// proposals, each made once per form, when the rules first ask for it.
namespace form_keys {

// The slot of a guessed class among the keys of the word as written or of the lower-cased word
// (Substantiv 0, Verb 1, Adjektiv 2, Artikel 3).
inline std::size_t ClassSlot(WordClass wordClass) {
    switch (wordClass) {
    case WordClass::Substantiv:
        return 0;
    case WordClass::Verb:
        return 1;
    case WordClass::Adjektiv:
        return 2;
    default:
        return 3;
    }
}

// The id of key `slot` of form `form` (FormTable::kLowerCased, or kAsWritten or kFromLowerCased plus a
// ClassSlot): 0 for no proposal. Made and interned on first use, then kept in the form's entry; safe
// from any thread (two threads that make the same key at once store the same id). `buffer` is scratch
// space of the caller.
std::uint32_t KeyOf(FormTable& table, std::uint32_t form, std::size_t slot, std::string& buffer);

} // namespace form_keys
