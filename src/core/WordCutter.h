#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Analysis.h"
#include "core/FormTable.h"

// One word of a chunk as the walk needs it: the id of its written form and, in `place`, its offset
// from the chunk's start with two flags on top.
struct WordRecord {
    static constexpr std::uint32_t kAfterSentenceEnd = 1u << 31; // a '.', '!' or '?' since the word before
    static constexpr std::uint32_t kFollowedByDot = 1u << 30;    // the byte right after the word is '.'
    static constexpr std::uint32_t kOffsetMask = kFollowedByDot - 1;

    std::uint32_t form;
    std::uint32_t place;
};

// The words of one chunk of the text: every word that begins in it, in text order (the last one may
// run on past the chunk's end; a word that began in an earlier chunk is left to that chunk).
struct ChunkWords {
    std::size_t begin = 0; // the chunk's first byte in the text
    std::size_t end = 0;   // one past its last byte
    std::vector<WordRecord> records;
    // Words by length, slot for slot as the run's histogram counts them.
    std::array<std::uint32_t, Analysis::kHistogramSlots> lengths{};
    bool endsAfterSentenceEnd = false; // a sentence-end mark since its last word (or in it, without words)
};

// Cuts one chunk of a text into words, interning each written form.
class WordCutter {
public:
    // `table` must outlive the cutter. With `makeKeys`, it also makes the keys of each form it meets (see
    // form_keys::MakeAll), so that a walk on another thread need not.
    WordCutter(FormTable& table, bool makeKeys) : m_table(table), m_makeKeys(makeKeys) {}

    // Fills `chunk` with the words of text[chunk.begin, chunk.end). A chunk is at most
    // WordRecord::kOffsetMask bytes long.
    void Cut(std::string_view text, ChunkWords& chunk);

private:
    FormTable& m_table;
    bool m_makeKeys;
    std::string m_buffer;
};
