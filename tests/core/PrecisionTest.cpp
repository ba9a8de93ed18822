// How right the shipped lexicons are on pages of real German annotated by hand: of the words settled without a
// question (with the Grundwortschatz and the Wortschatz, every question answered as the annotation says), at least
// 97 % are filed right, and on the first page at least 85 % of all words are settled without a question.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "codepage/Windows1252Utf8.h"
#include "compression/Gunzip.h"
#include "core/Analysis.h"
#include "core/FullFormLexicon.h"
#include "core/Lexicon.h"
#include "core/LexiconLayers.h"
#include "core/StemProposal.h"

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// One word of the annotation: the word as written and the lemma|class pairs that are right for it (Windows-1252).
struct Annotated {
    std::string word;
    std::vector<std::string> right;
};

std::vector<Annotated> ReadAnnotation(const std::string& path) {
    std::vector<Annotated> words;
    std::istringstream lines(windows1252::FromUtf8(FileBytes(path)).bytes);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) {
            fields.push_back(cell);
        }
        Annotated word{fields.at(0), {}};
        for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
            word.right.push_back(fields[i] + "|" + fields[i + 1]);
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Answers every question as the annotation says for the word asked about, and notes which words were asked and
// which row each word went to.
class AnnotatedHost final : public AnalysisHost, public SettleObserver {
public:
    explicit AnnotatedHost(const std::vector<Annotated>& words) : m_words(words) {}

    Decision RequestDecision(const DecisionRequest& request) override {
        const std::size_t index = static_cast<std::size_t>(request.wordNumber - 1);
        asked.push_back(index);
        const std::string& right = m_words.at(index).right.at(0);
        const std::string stem = right.substr(0, right.find('|'));
        const std::optional<WordClass> wordClass = ClassFromLabel(right.substr(right.find('|') + 1));
        return Decision{stem, wordClass.value_or(WordClass::Sonstiges)};
    }
    void ShowMessage(std::string_view /*text*/) override {}
    void RefreshFields() override {}
    void OnWordSettled(std::size_t /*offset*/, int row) override { rows.push_back(row); }

    std::vector<std::size_t> asked;
    std::vector<int> rows;

private:
    const std::vector<Annotated>& m_words;
};

// What the shipped lexicons made of one annotated page: how many words were settled without a question, how many
// of those were filed right, and the wrong ones, a line each.
struct PageResult {
    std::size_t words = 0;
    std::size_t settled = 0;
    std::size_t right = 0;
    std::string wrong;
};

PageResult RunAnnotatedPage(const std::string& name, const Lexicon& basic, const FullFormLexicon& full) {
    const std::string data = TARNIK_TEST_DATA "/precision/";
    const std::vector<Annotated> words = ReadAnnotation(data + name + ".tsv");
    AnnotatedHost host(words);
    Analysis analysis(host);
    const LexiconLayers layers{nullptr, {&basic}};
    analysis.SetMemory(&layers);
    analysis.SetWortschatz(&full);
    analysis.SetSettleObserver(&host);
    analysis.m_strAnalyse = FileBytes(data + name + ".txt") + "\n";
    PageResult result;
    result.words = words.size();
    EXPECT_TRUE(analysis.RunAnalysis());
    EXPECT_EQ(host.rows.size(), words.size()) << "the annotation has a line for every word of the page";
    if (host.rows.size() != words.size()) {
        return result;
    }
    std::vector<bool> wasAsked(words.size(), false);
    for (const std::size_t index : host.asked) {
        wasAsked.at(index) = true;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (wasAsked[i]) {
            continue;
        }
        ++result.settled;
        const VocabularyTable& table = analysis.m_listWords;
        const std::string filed =
            std::string(table.EntryText(host.rows[i])) + "|" + std::string(table.LabelText(host.rows[i]));
        if (std::find(words[i].right.begin(), words[i].right.end(), filed) != words[i].right.end()) {
            ++result.right;
        } else {
            result.wrong += windows1252::ToUtf8(std::to_string(i + 1) + " " + words[i].word + " as " + filed + "\n");
        }
    }
    std::printf("%s: settled without a question: %zu of %zu words (%.1f %%), right: %zu (%.1f %%)\n", name.c_str(),
                result.settled, result.words,
                100.0 * static_cast<double>(result.settled) / static_cast<double>(result.words), result.right,
                100.0 * static_cast<double>(result.right) / static_cast<double>(result.settled));
    return result;
}

// page: 330 words of the German Debian FAQ. page2: 290 words of the guide for new maintainers, annotated after the
// rules were made, so a check on text they were not fitted to; its technical tokens and field names ("Depends",
// "shlibs") are asked more often, so only its precision has a goal.
TEST(Precision, ShippedLexiconsOnAnAnnotatedPage) {
    LexiconParse basic = Lexicon::Parse(FileBytes(TARNIK_LEXICON_DIR "/grundwortschatz.tsv"));
    ASSERT_TRUE(basic.lexicon.has_value()) << basic.error;
    const gunzip::Inflated inflated =
        gunzip::Inflate(FileBytes(TARNIK_LEXICON_DIR "/wortschatz.tsv.gz"), FullFormLexicon::kMaxFileBytes);
    ASSERT_TRUE(inflated.bytes.has_value()) << inflated.error;
    FullFormParse full = FullFormLexicon::Parse(*inflated.bytes);
    ASSERT_TRUE(full.lexicon.has_value()) << full.error;

    const struct {
        const char* name;
        std::size_t settledPercent; // the least share of the words settled without a question
    } pages[] = {{"page", 85}, {"page2", 0}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const PageResult result = RunAnnotatedPage(page.name, *basic.lexicon, *full.lexicon);
        EXPECT_GE(result.right * 100, result.settled * 97)
            << result.right << " of " << result.settled << " right; wrong:\n"
            << result.wrong;
        EXPECT_GE(result.settled * 100, result.words * page.settledPercent)
            << result.settled << " of " << result.words << " settled without a question";
    }
}

} // namespace
