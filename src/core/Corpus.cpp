/*
 * Joins files into one text and maps byte offsets and word counts back to the files. The parts
 * that Join records are in ascending order, which both PartOf's binary search and the single
 * forward pass of CountsPerPart rely on.
 */
#include "core/Corpus.h"

#include <algorithm>

namespace corpus {

Joined Join(const std::vector<std::string_view>& files) {
    Joined joined;
    std::size_t size = 0;
    for (const std::string_view file : files) {
        size += file.size() + kSeparator.size();
    }
    joined.text.reserve(size);
    for (const std::string_view file : files) {
        // Tests the parts, not the text, so that an empty first file is still followed by a
        // separator. "ab" and "c" give the parts 0 to 2 and 5 to 6.
        if (!joined.parts.empty()) {
            joined.text += kSeparator;
        }
        const std::size_t begin = joined.text.size();
        joined.text += file;
        joined.parts.push_back({begin, joined.text.size()});
    }
    return joined;
}

std::size_t PartOf(const std::vector<Part>& parts, std::size_t offset) {
    // The first part that begins after `offset`; the one before it holds the offset.
    const auto after = std::upper_bound(parts.begin(), parts.end(), offset,
                                        [](std::size_t at, const Part& part) { return at < part.begin; });
    // With parts beginning at 0 and 5, offset 3 finds the second part and steps back to 0; offset
    // 9 finds the end and gives 1.
    return after == parts.begin() ? 0 : static_cast<std::size_t>(after - parts.begin()) - 1;
}

std::vector<std::vector<std::int64_t>> CountsPerPart(const std::vector<settled_words::Word>& words,
                                                     const std::vector<Part>& parts, int rowCount) {
    std::vector<std::vector<std::int64_t>> counts(
        parts.size(), std::vector<std::int64_t>(static_cast<std::size_t>(std::max(rowCount, 0))));
    if (parts.empty()) {
        return counts;
    }
    std::size_t part = 0;
    for (const settled_words::Word& word : words) {
        // Words come in text order, so the part only moves on.
        while (part + 1 < parts.size() && word.offset >= parts[part + 1].begin) {
            ++part;
        }
        // A word without a row in range is left out of the counts, but has still moved the part
        // on.
        if (word.row >= 0 && word.row < rowCount) {
            ++counts[part][static_cast<std::size_t>(word.row)];
        }
    }
    return counts;
}

} // namespace corpus
