#pragma once

#include <cstdint>
#include <string>

// The association scores of the word lists, in the forms corpus linguists use.
namespace scores {

// Dunning's log-likelihood G2 = 2 * sum of O * ln(O / E) over the 2x2 table of counts [[a, b], [c, d]], E being each
// cell's expected count from its row and column sums, and 0 * ln 0 taken as 0. 0 for an empty table; all counts must
// be 0 or more.
double LogLikelihood(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);

// log2 of (frequency / total) over (otherFrequency / otherTotal), 0.5 taken for a frequency of 0; 0 when a total is 0.
double LogRatio(std::int64_t frequency, std::int64_t total, std::int64_t otherFrequency, std::int64_t otherTotal);

// `value` rounded to three decimals with `separator` before them ("12.345"); a value that rounds to zero is "0.000"
// without a sign.
std::string ScoreText(double value, char separator = '.');

} // namespace scores
