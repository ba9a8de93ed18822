/*
 * Derives ranks and a total from a table's row values, and a percentage text from two counts.
 */
#include "core/WordList.h"

#include <algorithm>

#include "core/TextFigures.h"

namespace word_list {

std::vector<int> Ranks(const VocabularyTable& table) {
    const auto rows = static_cast<std::size_t>(table.GetItemCount());
    std::vector<int> order(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        order[row] = static_cast<int>(row);
    }
    // Rows of equal value may land in any order; the shared rank below hides that.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return table.GetItemData(a) > table.GetItemData(b); });
    std::vector<int> ranks(rows);
    for (std::size_t place = 0; place < rows; ++place) {
        const auto row = static_cast<std::size_t>(order[place]);
        // With values 9, 5, 5, 2 the second 5 copies rank 2, and the 2 at place 3 gets rank 4.
        const bool tied = place > 0 && table.GetItemData(order[place - 1]) == table.GetItemData(order[place]);
        ranks[row] = tied ? ranks[static_cast<std::size_t>(order[place - 1])] : static_cast<int>(place) + 1;
    }
    return ranks;
}

std::int64_t Words(const VocabularyTable& table) {
    std::int64_t words = 0;
    for (int row = 0; row < table.GetItemCount(); ++row) {
        words += table.GetItemData(row);
    }
    return words;
}

std::string ShareText(std::int64_t frequency, std::int64_t words, char separator) {
    // Scaling by 100 comes before the division: 1 of 8 is passed as 100 over 8, giving "12,5".
    return text_figures::DecimalText(frequency * 100, words, 1, separator);
}

} // namespace word_list
