#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/Lexicon.h"
#include "core/WordClass.h"

// What a remembering run knows before it starts, in layers: the user's own lexicon, which wins over every other,
// then shipped lexicons in their order, which are read in place and never changed or copied. The lexicons are
// borrowed: each must outlive every run that uses the layers. A further shipped lexicon is one more pointer in
// `shipped`, at its place in the order.
struct LexiconLayers {
    const Lexicon* own = nullptr;        // may be nullptr: no own decisions
    std::vector<const Lexicon*> shipped; // read only, the first one wins

    // The class of the entry `text` in the first layer that holds it, or std::nullopt.
    std::optional<WordClass> EntryClass(std::string_view text) const;
    // The record for `form` at `place` in the first layer that holds one, or nullptr.
    const Lexicon::Answer* Recorded(std::string_view form, Lexicon::Place place) const;
    // A decision for `form` (see Lexicon::AnswerFor) in the first layer that holds one, or nullptr.
    const Lexicon::Answer* AnswerFor(std::string_view form) const;
    // Where `form` goes at `place` by the first layer that says: its record for that place, else its decision for
    // the form anywhere; nullptr when no layer holds either. `*fromShipped` (when given) tells whether a shipped
    // layer said it.
    const Lexicon::Answer* SettledAt(std::string_view form, Lexicon::Place place, bool* fromShipped = nullptr) const;

    // Calls `visit` with each layer in order, own first, until it returns a value; returns that, or an empty one.
    template <typename Visit>
    auto FirstOf(Visit visit) const -> decltype(visit(*own)) {
        if (own != nullptr) {
            if (auto found = visit(*own)) {
                return found;
            }
        }
        for (const Lexicon* layer : shipped) {
            if (auto found = visit(*layer)) {
                return found;
            }
        }
        return {};
    }
};

inline std::optional<WordClass> LexiconLayers::EntryClass(std::string_view text) const {
    return FirstOf([text](const Lexicon& layer) { return layer.EntryClass(text); });
}

inline const Lexicon::Answer* LexiconLayers::Recorded(std::string_view form, Lexicon::Place place) const {
    return FirstOf([form, place](const Lexicon& layer) { return layer.Recorded(form, place); });
}

inline const Lexicon::Answer* LexiconLayers::AnswerFor(std::string_view form) const {
    return FirstOf([form](const Lexicon& layer) { return layer.AnswerFor(form); });
}

inline const Lexicon::Answer* LexiconLayers::SettledAt(std::string_view form, Lexicon::Place place,
                                                       bool* fromShipped) const {
    const auto settledBy = [form, place](const Lexicon& layer) {
        const Lexicon::Answer* record = layer.Recorded(form, place);
        return record != nullptr ? record : layer.Recorded(form, Lexicon::Place::Anywhere);
    };
    const Lexicon::Answer* byOwn = own != nullptr ? settledBy(*own) : nullptr;
    if (fromShipped != nullptr) {
        *fromShipped = byOwn == nullptr;
    }
    return byOwn != nullptr ? byOwn : FirstOf(settledBy);
}
