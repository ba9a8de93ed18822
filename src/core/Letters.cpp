#include "core/Letters.h"

namespace letters {
namespace {

constexpr std::uint8_t L = kLetter;
constexpr std::uint8_t C = kLetter | kCapital;
constexpr std::uint8_t E = kSentenceEnd;

constexpr std::array<unsigned char, 256> MakeToLower() {
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        table[i] = static_cast<unsigned char>(i);
    }
    for (unsigned c = 'A'; c <= 'Z'; ++c) {
        table[c] = static_cast<unsigned char>(c - 'A' + 'a');
    }
    table[0xC4] = 0xE4; // Ä -> ä
    table[0xD6] = 0xF6; // Ö -> ö
    table[0xDC] = 0xFC; // Ü -> ü
    return table;
}

} // namespace

// clang-format off
const std::array<std::uint8_t, 256> kByteClass = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x00
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x10
    0, E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, E, 0,  // 0x20  ! .
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, E,  // 0x30  ?
    0, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C,  // 0x40  A-O
    C, C, C, C, C, C, C, C, C, C, C, 0, 0, 0, 0, 0,  // 0x50  P-Z
    0, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,  // 0x60  a-o
    L, L, L, L, L, L, L, L, L, L, L, 0, 0, 0, 0, 0,  // 0x70  p-z
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xA0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xB0
    0, 0, 0, 0, C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xC0  Ä
    0, 0, 0, 0, 0, 0, C, 0, 0, 0, 0, 0, C, 0, 0, L,  // 0xD0  Ö Ü ß
    0, 0, 0, 0, L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xE0  ä
    0, 0, 0, 0, 0, 0, L, 0, 0, 0, 0, 0, L, 0, 0, 0,  // 0xF0  ö ü
};
// clang-format on

const std::array<unsigned char, 256> kToLower = MakeToLower();

} // namespace letters
