/*
 * Folds letters through a table built at compile time, so that ordering two texts needs only byte
 * compares: of the folded keys first, of the texts themselves on a tie. Compare makes both keys
 * anew on each call, while CompareKeyed lets a caller that compares the same texts often keep
 * them.
 */
#include "core/GermanOrder.h"

#include <array>

namespace german_order {
namespace {

constexpr unsigned char kSharpS = 0xDF;

constexpr std::array<unsigned char, 256> MakeFold() {
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        table[i] = static_cast<unsigned char>(i);
    }
    for (unsigned c = 'A'; c <= 'Z'; ++c) {
        table[c] = static_cast<unsigned char>(c - 'A' + 'a');
    }
    table[0xC4] = table[0xE4] = 'a';
    table[0xD6] = table[0xF6] = 'o';
    table[0xDC] = table[0xFC] = 'u';
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFold();

int CompareBytes(std::string_view a, std::string_view b) {
    return a.compare(b); // char_traits<char>::compare compares as unsigned char
}

} // namespace

std::string PrimaryKey(std::string_view text) {
    std::string key;
    // Enough for a text without ß; each ß appends two bytes, so the string may grow past this.
    key.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == kSharpS) {
            key += "ss";
        } else {
            key += static_cast<char>(kFold[byte]);
        }
    }
    return key;
}

int CompareKeyed(std::string_view keyA, std::string_view a, std::string_view keyB, std::string_view b) {
    if (const int primary = CompareBytes(keyA, keyB); primary != 0) {
        return primary;
    }
    return CompareBytes(a, b);
}

int Compare(std::string_view a, std::string_view b) {
    return CompareKeyed(PrimaryKey(a), a, PrimaryKey(b), b);
}

} // namespace german_order
