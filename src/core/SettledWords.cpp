#include "core/SettledWords.h"

#include <set>
#include <utility>

#include "core/Letters.h"
#include "core/Rerun.h"

namespace settled_words {

namespace {

class EveryWord final : public SettleObserver {
public:
    explicit EveryWord(std::string_view text) : m_text(text) {}
    void OnWordSettled(std::size_t offset, int row) override {
        std::size_t end = offset;
        while (end < m_text.size() && letters::IsLetter(static_cast<unsigned char>(m_text[end]))) {
            ++end;
        }
        words.push_back({offset, end - offset, row});
    }
    std::vector<Word> words;

private:
    std::string_view m_text;
};

} // namespace

std::vector<Word> All(std::string_view text, const std::vector<Decision>& answers, const LexiconLayers* memory,
                      const FullFormLexicon* wortschatz) {
    EveryWord watch(text);
    rerun::Run(text, answers, memory, {.settled = &watch}, wortschatz);
    return std::move(watch.words);
}

std::vector<std::int64_t> FormsPerRow(std::string_view text, const std::vector<Word>& words, int rowCount) {
    std::vector<std::int64_t> forms(static_cast<std::size_t>(std::max(rowCount, 0)));
    std::set<std::pair<int, std::string_view>> seen;
    for (const Word& word : words) {
        if (word.row >= 0 && word.row < rowCount &&
            seen.emplace(word.row, text.substr(word.offset, word.length)).second) {
            ++forms[static_cast<std::size_t>(word.row)];
        }
    }
    return forms;
}

} // namespace settled_words
