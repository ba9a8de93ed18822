#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/WordClass.h"

// Where a proposal came from, so that the host can say why it proposes what it does.
struct ProposalReason {
    enum class Road {
        None,          // no class rule gave a proposal: the word as written, class Sonstiges
        ClassRule,     // the rule of `ruleClass` on the word as written; `suffix` is the ending it took off
        ArticleForm,   // `ruleWord` is one of the article forms, filed under "der/die/das"
        SentenceStart, // at a sentence start: the rule of `ruleClass` on `ruleWord`, the word lower-cased; the
                       // stem is the word as written, since that rule's stem is not in the table
        Abbreviation,  // no class rule gave a proposal and a '.' follows the word
        Wortschatz,    // the form has several readings in the Wortschatz; `detail` names them, the first proposed
        Compound,      // a noun ending in a noun form of the Wortschatz; `detail` shows the end and its lemma
    };
    Road road = Road::None;
    WordClass ruleClass = WordClass::Sonstiges; // the class whose rule made the proposal (ClassRule, SentenceStart)
    std::string_view suffix;   // the ending that rule took off; empty when it kept the word (a noun as written)
    std::string_view ruleWord; // the form the rule looked at: the word, or the word lower-cased at a sentence start
    // Wortschatz: "»Essen« Substantiv oder »essen« Verb"; Compound: "…verwaltungen zu …verwaltung" (Windows-1252);
    // empty on the other roads.
    std::string_view detail;
};

// One decision request: the word as written, the proposal, and where the word stands in the run. The views are
// valid for the duration of the RequestDecision call.
struct DecisionRequest {
    std::string_view word;
    std::string_view stem;
    WordClass wordClass = WordClass::Sonstiges;
    std::size_t offset = 0;          // byte offset of the word in the analysed text
    std::int64_t wordNumber = 0;     // the word's place among the text's words, from 1
    std::int64_t questionNumber = 0; // the request's place among the run's requests, from 1
    ProposalReason reason = {};
};

// The answer to a decision request: the stem and class the user settled on, or, with `stopRun`, the end of the run
// at this request (nothing is filed for it, and the run ends without a summary).
struct Decision {
    std::string stem;
    WordClass wordClass = WordClass::Sonstiges;
    bool stopRun = false;
    bool takenOver = false; // the proposal, given without the user seeing the request ("Rest übernehmen")
};

// What the analysis needs from the window that hosts it. The host outlives every call.
class AnalysisHost {
public:
    virtual ~AnalysisHost() = default;

    // Shows the request's word with the proposed stem and class, lets the user change stem and class, and returns
    // the answer; when the user leaves without confirming, the proposal comes back unchanged.
    virtual Decision RequestDecision(const DecisionRequest& request) = 0;

    // Shows `text` as a message with one OK button and returns once it is closed.
    virtual void ShowMessage(std::string_view text) = 0;

    // Shows the analysis' figures (text length, vocabulary, relation) in the host's fields.
    virtual void RefreshFields() = 0;
};
