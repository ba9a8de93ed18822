#include "core/SettledWords.h"

#include <algorithm>
#include <utility>

#include "core/HashIndex.h"
#include "core/Letters.h"
#include "core/Rerun.h"
#include "core/TextHash.h"

namespace settled_words {

namespace {

class EveryWord final : public SettleObserver {
public:
    // Room for a word every six bytes, about what German text has, so the list seldom moves while it grows.
    explicit EveryWord(std::string_view text) : m_text(text) { words.reserve(text.size() / 6); }
    void OnWordSettled(std::size_t offset, int row) override {
        words.push_back({offset, letters::WordEnd(m_text, offset) - offset, row});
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
    // Every distinct written form once, with the rows it was settled on: a form goes to one row or very few, so a
    // short list per form finds a pair seen before faster than a set of all pairs.
    HashIndex index;
    std::vector<std::string_view> formTexts;
    std::vector<std::vector<int>> rowsOfForm;
    for (const Word& word : words) {
        if (word.row < 0 || word.row >= rowCount) {
            continue;
        }
        const std::string_view form = text.substr(word.offset, word.length);
        const std::uint32_t hash = text_hash::Hash(form);
        int id =
            index.Find(hash, [&](int candidate) { return formTexts[static_cast<std::size_t>(candidate)] == form; });
        if (id == -1) {
            id = static_cast<int>(formTexts.size());
            index.Add(hash, id);
            formTexts.push_back(form);
            rowsOfForm.emplace_back();
        }
        std::vector<int>& rows = rowsOfForm[static_cast<std::size_t>(id)];
        if (std::find(rows.begin(), rows.end(), word.row) == rows.end()) {
            rows.push_back(word.row);
            ++forms[static_cast<std::size_t>(word.row)];
        }
    }
    return forms;
}

} // namespace settled_words
