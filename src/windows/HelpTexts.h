#pragma once

#include <string_view>

// The short German help of each window, shown on F1 (Windows-1252 text).
namespace help_texts {

extern const std::string_view kMainWindow;
extern const std::string_view kStatistics;
// The window "Lexikon" of the own decisions.
extern const std::string_view kLexicon;
extern const std::string_view kNewWord;
extern const std::string_view kContexts;
extern const std::string_view kCollocates;
extern const std::string_view kKeywords;

} // namespace help_texts
