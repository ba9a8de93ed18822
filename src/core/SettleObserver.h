#pragma once

#include <cstddef>

// Told of every word a run settles, in text order: where the word stands and the table row it went to. A run
// settles each word exactly once, on the row it was counted on, filed on after an answer, or filed on from what
// was remembered.
class SettleObserver {
public:
    virtual ~SettleObserver() = default;

    // The word that begins at byte `offset` of the analysed text was settled on row `row` of the vocabulary table
    // (a row index as VocabularyTable gives it: stable for the run).
    virtual void OnWordSettled(std::size_t offset, int row) = 0;
};
