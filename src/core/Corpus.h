#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettledWords.h"

// A corpus of several files analysed as one text: the files stand one after the other in the order given, each
// starting as a text starts, at a sentence start. One file is the text itself, unchanged.
namespace corpus {

// What stands between two files: a sentence end on a line of its own, so the first word of the next file starts a
// sentence. It is no dot, which would make the last word of a file an abbreviation.
inline constexpr std::string_view kSeparator = "\n!\n";

// Where one file stands in the joined text: bytes [begin, end).
struct Part {
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct Joined {
    std::string text;
    std::vector<Part> parts; // one per file, in order
};

// `files` (their bytes) joined with kSeparator between them.
Joined Join(const std::vector<std::string_view>& files);

// The part that byte `offset` falls in (a separator's bytes count to the part before it); parts.size() - 1 for an
// offset beyond the last, 0 for no parts.
std::size_t PartOf(const std::vector<Part>& parts, std::size_t offset);

// For every part: the words of `words` (every word of the joined text with its row) counted on each table row
// 0..rowCount-1 there.
std::vector<std::vector<std::int64_t>> CountsPerPart(const std::vector<settled_words::Word>& words,
                                                     const std::vector<Part>& parts, int rowCount);

} // namespace corpus
