#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FormTable.h"
#include "core/WordClass.h"

// The keys under which the rules of a run may look a written form up, computed once per form.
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

// Makes the keys of form `id` (interned with `hash`) unless they are ready or another thread makes them; in that case
// the id is added to `pending`, and WaitFor(pending) waits for all such forms at once. `buffer` is scratch space of the
// caller.
void Start(FormTable& table, std::uint32_t id, std::uint32_t hash, std::string& buffer,
           std::vector<std::uint32_t>& pending);
void WaitFor(const FormTable& table, const std::vector<std::uint32_t>& pending);

} // namespace form_keys
