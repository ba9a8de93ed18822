/*
 * Computes a text's figures in one pass over its words and turns them into decimal strings using
 * integer arithmetic alone. Each word is numbered twice, as written and lower-cased, and the
 * second number indexes the per-part bookkeeping behind the standardised ratio. The counts stay
 * raw in Figures, and division happens only when a ratio is formatted.
 */
#include "core/TextFigures.h"

#include <vector>

#include "core/HashIndex.h"
#include "core/Letters.h"
#include "core/TextHash.h"

namespace text_figures {

namespace {

// The distinct texts handed to Id(), each numbered from 0 in the order first seen, each kept once in one buffer.
class DistinctTexts {
public:
    // The number of `text`; `isNew` tells whether it was seen for the first time.
    std::size_t Id(std::string_view text, bool& isNew) {
        const std::uint32_t hash = text_hash::Hash(text);
        // Different texts can share a hash, so a candidate counts as found only when its bytes
        // match too.
        const int found = m_index.Find(hash, [&](int id) { return Text(static_cast<std::size_t>(id)) == text; });
        isNew = found == -1;
        if (!isNew) {
            return static_cast<std::size_t>(found);
        }
        // The order matters: the new number is the count before the push, and the start is the
        // buffer's length before the append. After "der" and "die" the starts are 0 and 3.
        m_index.Add(hash, static_cast<int>(m_starts.size()));
        m_starts.push_back(m_bytes.size());
        m_bytes += text;
        return m_starts.size() - 1;
    }
    std::size_t size() const { return m_starts.size(); }

private:
    std::string_view Text(std::size_t id) const {
        // The last text has no successor, so it ends where the buffer ends.
        const std::size_t end = id + 1 < m_starts.size() ? m_starts[id + 1] : m_bytes.size();
        return std::string_view(m_bytes).substr(m_starts[id], end - m_starts[id]);
    }

    HashIndex m_index;
    std::string m_bytes;               // every text, one after the other
    std::vector<std::size_t> m_starts; // where each text begins in m_bytes
};

} // namespace

std::string DecimalText(std::int64_t numerator, std::int64_t denominator, int places, char separator) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    // Doubling both sides adds half a unit without a fraction: 2/3 to three places gives (2 * 1000
    // * 2 + 3) / 6 = 667.
    const std::int64_t scaled = denominator == 0 ? 0 : (numerator * scale * 2 + denominator) / (denominator * 2);
    std::string fraction = std::to_string(scaled % scale);
    // Restores leading zeros that to_string drops: 1/20 to three places is scaled to 50, shown as
    // "0,050".
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return std::to_string(scaled / scale) + separator + fraction;
}

Figures Compute(std::string_view text, std::int64_t entries) {
    Figures figures;
    figures.entries = entries;
    DistinctTexts forms;
    DistinctTexts folded;
    std::vector<std::int64_t> lastPart; // per folded form: the part it was last counted in, -1 for none
    std::string buffer;
    std::int64_t partTypes = 0;
    letters::ForEachWord(text, [&](std::string_view word) {
        // Taken before the increment, so words 0 to 999 fall in part 0.
        const std::int64_t part = figures.words / kPartWords;
        ++figures.words;
        figures.letters += static_cast<std::int64_t>(word.size());
        bool isNew = false;
        forms.Id(word, isNew);
        const std::size_t id = folded.Id(letters::LowerCased(word, buffer), isNew);
        // Numbers are dense, so one push per new form keeps lastPart[id] in range.
        if (isNew) {
            lastPart.push_back(-1);
        }
        if (lastPart[id] != part) {
            lastPart[id] = part;
            ++partTypes;
        }
        // Only a full part is added to the totals: of 2500 words, the last 500 leave partTypes and
        // partWords untouched.
        if (figures.words % kPartWords == 0) {
            figures.partTypes += partTypes;
            figures.partWords += kPartWords;
            partTypes = 0;
        }
    });
    figures.forms = static_cast<std::int64_t>(forms.size());
    figures.foldedForms = static_cast<std::int64_t>(folded.size());
    if (figures.partWords == 0) {
        figures.partTypes = figures.foldedForms;
        figures.partWords = figures.words;
    }
    return figures;
}

std::string TypeTokenRatioText(const Figures& figures, char separator) {
    return DecimalText(figures.foldedForms, figures.words, 3, separator);
}

std::string EntriesPerWordText(const Figures& figures, char separator) {
    return DecimalText(figures.entries, figures.words, 3, separator);
}

std::string StandardisedRatioText(const Figures& figures, char separator) {
    return DecimalText(figures.partTypes, figures.partWords, 3, separator);
}

std::string MeanWordLengthText(const Figures& figures, char separator) {
    return DecimalText(figures.letters, figures.words, 1, separator);
}

std::vector<NamedFigure> Named(const Figures& figures, char separator) {
    // A hex escape takes in every hex digit that follows, so the letter after \xE4 must not be
    // one; g and n end it.
    return {{"Eintr\xE4ge", std::to_string(figures.entries)},
            {"Wortformen", std::to_string(figures.forms)},
            {"TTR", TypeTokenRatioText(figures, separator)},
            {"Eintr\xE4ge je Wort", EntriesPerWordText(figures, separator)},
            {"STTR", StandardisedRatioText(figures, separator)},
            {"\xD8 Wortl\xE4nge", MeanWordLengthText(figures, separator)}};
}

} // namespace text_figures
