#include "core/Analysis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/Letters.h"
#include "core/StemProposal.h"
#include "core/WordClass.h"

namespace {

constexpr std::string_view kSummaryHeading = "Um Entscheidung wurde gebeten bei:\n";
constexpr std::string_view kHistogramHeading = "Wortschatz-Histogramm:\n\n";
constexpr std::string_view kArticleEntry = "der/die/das";

constexpr std::array<std::int32_t, 3> kSentenceStartClasses = {Verb, Adjektiv, Artikel};
constexpr std::array<std::int32_t, 4> kGuessClasses = {Substantiv, Verb, Adjektiv, Artikel};

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

std::string LowerCased(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) {
        c = static_cast<char>(letters::ToLower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// "%i %%" of decisions * 100 / words, truncated; "0 %" for a text without words.
std::string RelationText(std::int64_t decisions, std::int64_t words) {
    const std::int64_t percent = words == 0 ? 0 : decisions * 100 / words;
    return std::to_string(percent) + " %";
}

} // namespace

void Analysis::RunAnalysis() {
    std::int64_t wordCount = 0;
    std::int64_t decisionCount = 0;
    m_anLengths.assign(kHistogramSlots, 0);
    std::string stem; // one variable for the whole run: every path to RecordDecision sets it first
    bool sentenceStart = true;
    m_strSummary = kSummaryHeading;

    const std::string_view text = m_strAnalyse;
    const auto byteAt = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && letters::IsLetter(byteAt(end))) {
            ++end;
        }
        if (end > pos) {
            const std::string_view word = text.substr(pos, end - pos);
            pos = end;
            ++wordCount;
            if (word.size() < kHistogramSlots) {
                ++m_anLengths[word.size()];
            }

            std::int32_t wordClass = Sonstiges;
            int idx = FindEntry(word);
            if (idx == -1 && sentenceStart) {
                const std::string lower = LowerCased(word);
                idx = FindEntry(lower);
                for (const std::int32_t k : kSentenceStartClasses) {
                    if (idx != -1) {
                        break;
                    }
                    stem = ProposeStem(lower, k);
                    if (!stem.empty()) {
                        wordClass = k;
                        idx = FindEntry(stem);
                    }
                }
            }
            if (idx == -1) {
                for (const std::int32_t k : kGuessClasses) {
                    if (wordClass != Sonstiges) {
                        break;
                    }
                    stem = ProposeStem(word, k);
                    if (!stem.empty()) {
                        wordClass = k;
                        idx = FindEntry(stem);
                    }
                }
            }
            if (idx == -1 && wordClass == Sonstiges && pos < text.size() && text[pos] == '.') {
                wordClass = Abkuerzung;
            }

            if (idx != -1) {
                CountOccurrence(idx);
            } else {
                if (stem.empty()) {
                    stem = word;
                }
                RecordDecision(word, stem, wordClass);
                ++decisionCount;
            }
            sentenceStart = false;
        }
        if (pos < text.size() && letters::IsSentenceEnd(byteAt(pos))) {
            sentenceStart = true;
        }
        ++pos;
    }

    m_host.ShowMessage(m_strSummary);
    m_nVocabulary = ClampToInt32(decisionCount);
    m_nTextLength = ClampToInt32(wordCount);
    m_strRelation = RelationText(decisionCount, wordCount);
    m_host.RefreshFields();
}

int Analysis::FindEntry(std::string_view key) const {
    if (key.empty()) {
        return -1;
    }
    return m_listWords.FindItem(key);
}

void Analysis::CountOccurrence(int idx) {
    const std::uint32_t n = m_listWords.GetItemData(idx) + 1;
    m_listWords.SetItemData(idx, n);
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), n);
    m_listWords.SetItemText(idx, 2,
                            std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

void Analysis::RecordDecision(std::string_view word, std::string_view stem, std::int32_t wordClass) {
    m_strSummary += word;
    m_strSummary += ", ";
    const Decision answer = m_host.RequestDecision(word, stem, wordClass);
    const std::string_view key = answer.wordClass == Artikel ? kArticleEntry : std::string_view(answer.stem);
    int idx = FindEntry(key);
    if (idx == -1) {
        idx = m_listWords.InsertItem(-1, key);
        m_listWords.SetItemText(idx, 2, "1");
        m_listWords.SetItemData(idx, 1);
        m_listWords.SetItemText(idx, 1, ClassLabel(answer.wordClass));
    } else {
        CountOccurrence(idx);
    }
}

std::string Analysis::ProposeStem(std::string_view word, std::int32_t wordClass) {
    return stem::ProposeStem(word, wordClass);
}

std::string Analysis::HistogramReport() const {
    std::string report(kHistogramHeading);
    for (std::size_t length = 0; length < m_anLengths.size() && length < kHistogramSlots; ++length) {
        if (m_anLengths[length] == 0) {
            continue;
        }
        std::array<char, 64> line{};
        const int written = std::snprintf(line.data(), line.size(), "%3u Buchstaben %3umal\n",
                                          static_cast<unsigned>(length), static_cast<unsigned>(m_anLengths[length]));
        report.append(line.data(), static_cast<std::size_t>(written));
    }
    return report;
}

void Analysis::ShowHistogram() const {
    m_host.ShowMessage(HistogramReport());
}
