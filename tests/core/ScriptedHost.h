#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Analysis.h"
#include "core/AnalysisHost.h"
#include "core/WordClass.h"

// Lets GoogleTest print a word class as its code.
inline void PrintTo(WordClass wordClass, std::ostream* os) {
    *os << WordClassCode(wordClass);
}

// A host for tests: answers decision requests from a list (std::nullopt, or no answer left, gives the
// proposal back unchanged, as when the user leaves the window with Escape) and records every request,
// message and refresh in the order they happen.
class ScriptedHost final : public AnalysisHost {
public:
    struct Ask {
        std::string word;
        std::string stem;
        WordClass wordClass = WordClass::Sonstiges;
        std::string summaryAtAsk; // the watched analysis' summary while the request is open
        std::size_t offset = 0;
        std::int64_t wordNumber = 0;
        std::int64_t questionNumber = 0;
        ProposalReason::Road road = ProposalReason::Road::None;
        WordClass ruleClass = WordClass::Sonstiges;
        std::string suffix;
        std::string ruleWord;
        std::string detail;
    };
    struct Figures {
        std::int32_t textLength = 0;
        std::int32_t vocabulary = 0;
        std::string relation;
    };

    explicit ScriptedHost(std::vector<std::optional<Decision>> answers = {}) : m_answers(std::move(answers)) {}

    // The analysis whose members the host reads when asked and when refreshed; must outlive the host's use.
    void Watch(const Analysis& analysis) { m_watched = &analysis; }

    Decision RequestDecision(const DecisionRequest& request) override {
        const ProposalReason& reason = request.reason;
        asks.push_back({std::string(request.word), std::string(request.stem), request.wordClass,
                        m_watched ? m_watched->m_strSummary : "", request.offset, request.wordNumber,
                        request.questionNumber, reason.road, reason.ruleClass, std::string(reason.suffix),
                        std::string(reason.ruleWord), std::string(reason.detail)});
        events.push_back("ask");
        if (m_next < m_answers.size()) {
            if (std::optional<Decision> answer = m_answers[m_next++]) {
                return *answer;
            }
        }
        return Decision{std::string(request.stem), request.wordClass};
    }

    void ShowMessage(std::string_view text) override {
        messages.emplace_back(text);
        events.push_back("message");
    }

    void RefreshFields() override {
        events.push_back("refresh");
        if (m_watched) {
            refreshed = Figures{m_watched->m_nTextLength, m_watched->m_nVocabulary, m_watched->m_strRelation};
        }
    }

    std::vector<Ask> asks;
    std::vector<std::string> messages;
    std::vector<std::string> events;
    std::optional<Figures> refreshed; // the figures as they stood at the last refresh

private:
    std::vector<std::optional<Decision>> m_answers;
    std::size_t m_next = 0;
    const Analysis* m_watched = nullptr;
};

// One analysis of `text` plus "\n" (as the main window hands it over) with the given answers, its table
// searched as `search` says, remembering in `memory` and with the Wortschatz `wortschatz` when they are given.
struct AnalysisRun {
    explicit AnalysisRun(std::string_view text, std::vector<std::optional<Decision>> answers = {},
                         VocabularyTable::Search search = VocabularyTable::Search::Hashed,
                         const LexiconLayers* memory = nullptr, const FullFormLexicon* wortschatz = nullptr)
        : host(std::move(answers)), analysis(host, search) {
        host.Watch(analysis);
        analysis.SetMemory(memory);
        analysis.SetWortschatz(wortschatz);
        analysis.m_strAnalyse = std::string(text) + "\n";
        completed = analysis.RunAnalysis();
    }

    // The requests as "word|stem|class", in the order they were made.
    std::vector<std::string> Asks() const {
        std::vector<std::string> out;
        for (const ScriptedHost::Ask& ask : host.asks) {
            out.push_back(ask.word + "|" + ask.stem + "|" + std::to_string(WordClassCode(ask.wordClass)));
        }
        return out;
    }

    ScriptedHost host;
    Analysis analysis;
    bool completed = false; // what RunAnalysis returned
};

// The table's rows as "entry text|class label|frequency text", in display order.
inline std::vector<std::string> RowsOf(const VocabularyTable& table) {
    std::vector<std::string> out;
    for (const int row : table.SortedRows()) {
        out.push_back(std::string(table.GetItemText(row, 0)) + "|" + std::string(table.GetItemText(row, 1)) + "|" +
                      std::string(table.GetItemText(row, 2)));
    }
    return out;
}
