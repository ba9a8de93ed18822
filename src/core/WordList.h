#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/VocabularyTable.h"

// The columns of the word list that a linguist reads beside entry, class and frequency.
namespace word_list {

// The rank of every row of `table` by frequency, highest first, from 1; rows of equal frequency share the best rank
// of their group and the next group's rank counts them all (1, 2, 2, 4).
std::vector<int> Ranks(const VocabularyTable& table);

// The sum of the row values of `table`: the words counted on its rows.
std::int64_t Words(const VocabularyTable& table);

// `frequency` as a per cent share of `words` with one decimal after `separator` ("12,5"); "0,0" for no words.
std::string ShareText(std::int64_t frequency, std::int64_t words, char separator = ',');

} // namespace word_list
