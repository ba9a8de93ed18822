#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/WordClass.h"

// The answer to a decision request: the stem and class the user settled on.
struct Decision {
    std::string stem;
    WordClass wordClass = WordClass::Sonstiges;
};

// What the analysis needs from the window that hosts it. The host outlives every call.
class AnalysisHost {
public:
    virtual ~AnalysisHost() = default;

    // Shows `word` with the proposed `stem` and `wordClass`, lets the user change stem and class, and
    // returns the answer; when the user leaves without confirming, the proposal comes back unchanged.
    virtual Decision RequestDecision(std::string_view word, std::string_view stem, WordClass wordClass) = 0;

    // Shows `text` as a message with one OK button and returns once it is closed.
    virtual void ShowMessage(std::string_view text) = 0;

    // Shows the analysis' figures (text length, vocabulary, relation) in the host's fields.
    virtual void RefreshFields() = 0;
};
