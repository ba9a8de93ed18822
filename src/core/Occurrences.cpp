/*
 * Replays the analysis with an observer that keeps the offsets of words settled on one row, then
 * measures each word in the text itself. The resulting offset and length pairs are what the
 * context, neighbour and line number functions work on. These keep no state between calls and read
 * the text afresh, so they need the same text the run had. Offsets past its end are clamped to it.
 */
#include "core/Occurrences.h"

#include <algorithm>

#include "core/Letters.h"
#include "core/Rerun.h"

namespace occurrences {

namespace {

// Notes the words settled on one row.
class RowWatch final : public SettleObserver {
public:
    explicit RowWatch(int row) : m_row(row) {}
    void OnWordSettled(std::size_t offset, int row) override {
        if (row == m_row) {
            offsets.push_back(offset);
        }
    }
    std::vector<std::size_t> offsets;

private:
    int m_row;
};

// Swaps each separator for one space, so the length stays the same and a CR LF pair shows as two
// spaces.
std::string Shown(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return shown;
}

} // namespace

std::vector<Occurrence> OfRow(std::string_view text, const std::vector<Decision>& answers, int row,
                              const LexiconLayers* memory, const FullFormLexicon* wortschatz) {
    if (row < 0) {
        return {};
    }
    RowWatch watch(row);
    rerun::Run(text, answers, memory, {.settled = &watch}, wortschatz);
    std::vector<Occurrence> found;
    found.reserve(watch.offsets.size());
    for (const std::size_t offset : watch.offsets) {
        found.push_back({offset, letters::WordEnd(text, offset) - offset});
    }
    return found;
}

ContextLine Context(std::string_view text, const Occurrence& occurrence, std::size_t width) {
    const std::size_t start = std::min(occurrence.offset, text.size());
    const std::size_t end = std::min(start + occurrence.length, text.size());
    // Sizes are unsigned: without the test, a word at offset 5 with width 40 would wrap to a huge
    // start instead of 0.
    const std::size_t leftStart = start > width ? start - width : 0;
    const std::size_t rightEnd = std::min(text.size(), end + width);
    return ContextLine{Shown(text.substr(leftStart, start - leftStart)), std::string(text.substr(start, end - start)),
                       Shown(text.substr(end, rightEnd - end))};
}

// Each step moves the range one word on. In "Der Hund lief" with offset 4 and length 4, -1 skips
// the space back to 3 and widens to 0, giving "Der". The result points into the text.
std::string_view NeighbourWord(std::string_view text, const Occurrence& occurrence, int n) {
    const auto isLetter = [text](std::size_t at) { return letters::IsLetter(static_cast<unsigned char>(text[at])); };
    std::size_t start = std::min(occurrence.offset, text.size());
    std::size_t end = std::min(start + occurrence.length, text.size());
    for (; n > 0; --n) {
        start = end;
        while (start < text.size() && !isLetter(start)) {
            ++start;
        }
        end = letters::WordEnd(text, start);
    }
    for (; n < 0; ++n) {
        end = start;
        while (end > 0 && !isLetter(end - 1)) {
            --end;
        }
        start = end;
        while (start > 0 && isLetter(start - 1)) {
            --start;
        }
    }
    return text.substr(start, end - start);
}

std::vector<std::int64_t> LineNumbers(std::string_view text, const std::vector<Occurrence>& found) {
    std::vector<std::int64_t> lines;
    lines.reserve(found.size());
    std::int64_t line = 1;
    std::size_t counted = 0; // the line feeds before `counted` are in `line`
    for (const Occurrence& occurrence : found) {
        const std::size_t to = std::min(occurrence.offset, text.size());
        // Counts only the stretch since the previous occurrence, so the text is scanned once at
        // most. An offset that does not advance repeats the current line.
        if (to > counted) {
            line += std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                               text.begin() + static_cast<std::ptrdiff_t>(to), '\n');
            counted = to;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace occurrences
