#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/GermanOrder.h"
#include "core/VocabularyTable.h"

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Ascending, every neighbour strictly before the next.
// clang-format off
const std::vector<std::string> kChain = {"", "Apfel", "apfel", "\xC4pfel", "der/die/das", "Masse", "Ma\xDF" "e", "Zug"};
// clang-format on

TEST(GermanOrder, OrdersTheDictionaryChainPairwise) {
    for (std::size_t i = 0; i < kChain.size(); ++i) {
        for (std::size_t j = 0; j < kChain.size(); ++j) {
            SCOPED_TRACE("\"" + kChain[i] + "\" vs \"" + kChain[j] + "\"");
            EXPECT_EQ(Sign(german_order::Compare(kChain[i], kChain[j])), i < j ? -1 : (i > j ? 1 : 0));
        }
    }
}

TEST(GermanOrder, ComparesByFoldedKeyThenRawBytes) {
    const struct {
        std::string a;
        std::string b;
        int expected;
    } cases[] = {
        // clang-format off
        {"Ubel", "\xDC" "bel", -1},
        {"\xDC" "bel", "\xFC" "bel", -1},
        {"\xFC" "bel", "vor", -1}, // a folded umlaut sorts with its base letter, not after z
        {"\xF6" "l", "Ol", 1},     // equal keys: the raw bytes decide
        // clang-format on
        {"Ma", "Ma\xDF", -1},             // a prefix first
        {"Ma\xDF", "Mast", -1},           // ß folds to "ss"
        {"Zug", "\xE9t\xE9", -1},         // other bytes keep their value
        {"a\x7F", "a\x80", -1},           // bytes compare unsigned
        {std::string("a\0b", 3), "a", 1}, // NUL is an ordinary byte
        {"Hund", "Hund", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.a + "\" vs \"" + c.b + "\"");
        EXPECT_EQ(Sign(german_order::Compare(c.a, c.b)), c.expected);
        EXPECT_EQ(Sign(german_order::Compare(c.b, c.a)), -c.expected);
    }
}

TEST(GermanOrder, ComparingReadsTheKeysAsMadeKeysCompare) {
    // Every text of up to three bytes from letters that fold alike, ß, NUL and the highest byte.
    const std::string alphabet = std::string("asS\xDF\xC4\xE4", 6) + std::string(1, '\0') + "\xFF";
    std::vector<std::string> texts = {""};
    for (std::size_t from = 0, length = 1; length <= 3; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i) {
            for (const char c : alphabet) {
                texts.push_back(texts[i] + c);
            }
        }
        from = to;
    }
    for (const std::string& a : texts) {
        const std::string keyA = german_order::PrimaryKey(a);
        for (const std::string& b : texts) {
            const int made = Sign(german_order::CompareKeyed(keyA, a, german_order::PrimaryKey(b), b));
            ASSERT_EQ(Sign(german_order::Compare(a, b)), made)
                << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
        }
    }
}

TEST(GermanOrder, PrimaryKeyFoldsEveryByteOnItsOwn) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        char name[8];
        std::snprintf(name, sizeof name, "0x%02X", byte);
        SCOPED_TRACE(name);
        std::string expected(1, static_cast<char>(byte));
        if (byte >= 'A' && byte <= 'Z') {
            expected = std::string(1, static_cast<char>(byte - 'A' + 'a'));
        } else if (byte == 0xC4 || byte == 0xE4) {
            expected = "a";
        } else if (byte == 0xD6 || byte == 0xF6) {
            expected = "o";
        } else if (byte == 0xDC || byte == 0xFC) {
            expected = "u";
        } else if (byte == 0xDF) {
            expected = "ss";
        }
        EXPECT_EQ(german_order::PrimaryKey(std::string(1, static_cast<char>(byte))), expected);
    }
}

TEST(GermanOrder, TableShowsRowsInDictionaryOrderAndEmptyTextsInInsertionOrder) {
    VocabularyTable table;
    // Inserted out of order, with three empty texts told apart by their labels.
    // clang-format off
    const std::vector<std::string> inserted = {"Zug", "", "Ma\xDF" "e", "apfel", "", "der/die/das", "\xC4pfel", "Masse",
                                               "Apfel", ""};
    // clang-format on
    for (std::size_t i = 0; i < inserted.size(); ++i) {
        const int row = table.InsertItem(-1, inserted[i]);
        table.SetItemText(row, 1, std::to_string(i));
    }
    // clang-format off
    EXPECT_EQ(RowsOf(table), (std::vector<std::string>{"|1|", "|4|", "|9|", "Apfel|8|", "apfel|3|", "\xC4pfel|6|",
                                                       "der/die/das|5|", "Masse|7|", "Ma\xDF" "e|2|", "Zug|0|"}));
    // clang-format on
}

TEST(GermanOrder, LargeTableSortsAsTheTextsCompareOnAnyNumberOfThreads) {
    // Many equal texts, long shared prefixes and letters that fold alike, in parts of several thousand rows.
    const std::string letters = "aA\xE4\xC4s\xDFuU\xFC\xDCzZ/\xE9";
    VocabularyTable table;
    std::uint32_t seed = 1;
    for (int i = 0; i < 70000; ++i) {
        std::string text;
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = seed >> 27; // 0 to 31 letters: keys that tie in their first twelve bytes
        for (std::size_t k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            text += letters[(seed >> 24) % letters.size()];
        }
        table.InsertItem(-1, text);
    }
    std::vector<int> expected(static_cast<std::size_t>(table.GetItemCount()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i] = static_cast<int>(i);
    }
    std::stable_sort(expected.begin(), expected.end(), [&table](int a, int b) {
        return german_order::Compare(table.EntryText(a), table.EntryText(b)) < 0;
    });
    for (const unsigned threads : {1u, 2u, 3u, 5u, 8u, 16u}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(table.SortedRows(threads), expected);
    }
}

} // namespace
