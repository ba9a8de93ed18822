#pragma once

#include <optional>
#include <vector>

#include "core/FullFormLexicon.h"
#include "core/Lexicon.h"
#include "replay/ReplayHost.h"

// Reading what a run of the replay driver starts from: its answers and its lexicons. Each function writes a message
// naming the file to standard error when the file cannot be read or does not fit.
namespace replay {

// Adds the lexicon file at `path` to `memory`; false (and `memory` as it was) when it cannot.
bool LoadLexicon(const char* path, Lexicon& memory);

// The full-form lexicon at `path`, gzip-compressed or plain, or std::nullopt.
std::optional<FullFormLexicon> LoadWortschatz(const char* path);

// The answers of the answers file, the second of `files` (none without one), or std::nullopt.
std::optional<std::vector<ScriptedAnswer>> ReadAnswers(const std::vector<const char*>& files);

} // namespace replay
