#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A plain reading of the analysis rules, written apart from the engine and as literally as it can be
// (a letter string searched byte by byte, rows searched one by one, suffixes found with find), so that
// the fuzz target can hold the engine's every request, row and figure against it.
namespace reference {

struct Request {
    std::string word;
    std::string stem;
    std::int32_t wordClass = 0;
    friend bool operator==(const Request&, const Request&) = default;
};

struct Row {
    std::string text;
    std::string label;
    std::uint32_t frequency = 0;
    friend bool operator==(const Row&, const Row&) = default;
};

struct Result {
    std::vector<Request> requests;
    std::vector<Row> rows; // in the order they were created
    std::string summary;
    std::int64_t words = 0;
    std::int64_t decisions = 0;
    std::array<std::uint32_t, 100> lengths{};
};

// The user's answer to a request: the stem and class to file the word under.
using Answer = std::function<std::pair<std::string, std::int32_t>(const Request&)>;

// Runs the rules over `text` (which must end in a byte that is not a letter), asking `answer`.
Result Run(std::string_view text, const Answer& answer);

} // namespace reference
