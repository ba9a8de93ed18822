#pragma once

#include <cstdint>
#include <string>

#include "core/EngineOptions.h"
#include "core/FormMemo.h"
#include "core/Letters.h"
#include "core/RunRecord.h"
#include "core/SettleObserver.h"
#include "core/SettleRules.h"
#include "core/WordEngine.h"

// The plain engine, the reference: one thread scans the text and settles word after word with the rules
// (settle::SettleWord), looking texts up in the table and, while remembering, in memory. A memo of the
// forms settled so far (FormMemo) settles most words without the rules, where they are sure to find the
// same row again.
class PlainEngine final : public WordEngine {
public:
    // `record` and `observer` (when not nullptr: told of every word settled, in text order) must outlive
    // the engine; the record's text must not change while Run() runs. Of `options`, the rules and whether
    // the memo is used count.
    PlainEngine(RunRecord& record, SettleObserver* observer, const EngineOptions& options = {})
        : m_record(record), m_observer(observer), m_rules(options.rules != nullptr ? *options.rules : settle::kRules),
          m_useMemo(options.memo) {}

    bool Run(std::int64_t& wordCount, std::int64_t& decisionCount) override;

private:
    // Buffers of the word loop that live for the whole run.
    struct LoopState : RunRecord::RunState {
        LoopState(VocabularyTable& table, std::size_t textSize) : memo(table, textSize) {}

        FormMemo memo; // the rows found for the forms settled so far, and words counted there
    };
    class PlainLookup;

    // Settles `word` the long way, by the rules (settle::SettleWord), and notes what the memo or, while
    // remembering, the record keeps of it; Stopped when the host stopped the run.
    settle::Settled SettleLongWay(const letters::WordSpan& word, bool sentenceStart, LoopState& state);

    RunRecord& m_record;
    SettleObserver* m_observer;
    const settle::Rules& m_rules;
    bool m_useMemo;
};
