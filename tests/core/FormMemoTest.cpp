#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormMemo.h"
#include "core/VocabularyTable.h"

namespace {

// Forms that share one hash, short and long (longer than a record holds), are told apart by their texts:
// each is counted on its own row, a form never noted finds none, and the counts reach the table.
TEST(FormMemo, TellsFormsOfOneHashApartByTheirText) {
    const std::vector<std::string> noted = {
        "Hund", "Hunde", "Hundeh\xFCtte", "Donaudampfschifffahrt", "Donaudampfschifffahrx", "Donaudampfschifffahrts",
    };
    const std::vector<std::string> strangers = {"Hun", "Hundi", "Donaudampfschiff", "Xonaudampfschifffahrt"};
    constexpr std::uint32_t kHash = 7;

    VocabularyTable table;
    FormMemo memo(table);
    for (const std::string& form : noted) {
        const int row = table.InsertNewItem(form);
        memo.Note(form, kHash, row, FormMemo::Road::AsWritten);
    }
    // Each form once as it stands (nothing readable past it) and once followed by other bytes.
    for (const bool padded : {false, true}) {
        for (std::size_t i = 0; i < noted.size(); ++i) {
            const std::string text = noted[i] + (padded ? std::string(20, 'x') : std::string());
            const std::string_view form = std::string_view(text).substr(0, noted[i].size());
            EXPECT_EQ(memo.Count(form, kHash, i % 2 == 0, text.size()), static_cast<int>(i)) << noted[i];
        }
        for (const std::string& stranger : strangers) {
            const std::string text = stranger + (padded ? std::string(20, 'x') : std::string());
            EXPECT_EQ(memo.Count(std::string_view(text).substr(0, stranger.size()), kHash, false, text.size()), -1)
                << stranger;
        }
    }
    memo.CountPending();
    for (std::size_t i = 0; i < noted.size(); ++i) {
        EXPECT_EQ(table.GetItemData(static_cast<int>(i)), 2u) << noted[i];
    }
}

} // namespace
