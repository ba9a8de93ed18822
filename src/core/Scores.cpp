/*
 * Turns word counts into two association measures and formats such values as text; the three
 * functions share no state and can be called in any order.
 */
#include "core/Scores.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scores {

double LogLikelihood(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    const double total = static_cast<double>(a + b + c + d);
    if (total <= 0) {
        return 0;
    }
    const std::array<std::int64_t, 4> observed = {a, b, c, d};
    const std::array<double, 2> rows = {static_cast<double>(a + b), static_cast<double>(c + d)};
    const std::array<double, 2> columns = {static_cast<double>(a + c), static_cast<double>(b + d)};
    double sum = 0;
    for (std::size_t cell = 0; cell < observed.size(); ++cell) {
        if (observed[cell] > 0) {
            const double o = static_cast<double>(observed[cell]);
            // Index 2 is c, so its row sum is c + d and its column sum a + c. With no negative
            // counts, a cell above 0 makes both sums positive, so the division by `expected` is
            // defined.
            const double expected = rows[cell / 2] * columns[cell % 2] / total;
            sum += o * std::log(o / expected);
        }
    }
    return 2 * sum;
}

double LogRatio(std::int64_t frequency, std::int64_t total, std::int64_t otherFrequency, std::int64_t otherTotal) {
    if (total <= 0 || otherTotal <= 0) {
        return 0;
    }
    // Keeps the logarithm finite: 0 of 100 against 8 of 100 gives log2(0.005 / 0.08) = -4.
    const double here = frequency == 0 ? 0.5 : static_cast<double>(frequency);
    const double there = otherFrequency == 0 ? 0.5 : static_cast<double>(otherFrequency);
    return std::log2((here / static_cast<double>(total)) / (there / static_cast<double>(otherTotal)));
}

std::string ScoreText(double value, char separator) {
    // Made by hand rather than by printf, whose decimal mark follows the process' locale.
    const double thousandths = std::isfinite(value) ? std::round(value * 1000) : 0;
    // Converting a double outside the integer's range is undefined, so the clamp must come first.
    const auto scaled = static_cast<std::int64_t>(std::clamp(thousandths, -9.0e15, 9.0e15));
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    std::string fraction = std::to_string(magnitude % 1000);
    // Restores leading zeros: 12.045 leaves the remainder 45, which becomes "045".
    fraction.insert(0, 3 - fraction.size(), '0');
    // The sign is written separately because -0.25 has the whole part 0.
    return (scaled < 0 ? "-" : "") + std::to_string(magnitude / 1000) + separator + fraction;
}

} // namespace scores
