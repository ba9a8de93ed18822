#pragma once

#include <cstdint>

// One way of settling every word of a run's text on its record (see RunRecord): the plain engine and the
// parallel one are peers behind this, and for the same text and answers they make the same requests, rows
// and figures.
class WordEngine {
public:
    virtual ~WordEngine() = default;

    // Settles every word of the record's text on its table, asking its host, adds the word lengths to its
    // histogram and the words and decisions to the counts. Returns false when the host stopped the run (the
    // counts and the record then stand where it stopped). Call once.
    virtual bool Run(std::int64_t& wordCount, std::int64_t& decisionCount) = 0;
};
