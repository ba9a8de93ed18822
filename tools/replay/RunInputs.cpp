/*
 * Each loader takes the same path: ReadFile fetches the bytes, a parser turns them into a value,
 * and the first step that fails prints its reason and ends in false or std::nullopt. The caller
 * stops the run on such a result, so an input that is merely absent has to come back as a success.
 */
#include "replay/RunInputs.h"

#include <cstdio>
#include <string>

#include "codepage/Windows1252Utf8.h"
#include "compression/Gunzip.h"
#include "replay/ReadFile.h"

namespace replay {

bool LoadLexicon(const char* path, Lexicon& memory) {
    const FileContent file = ReadFile(path, {.regularLimit = Lexicon::kMaxFileBytes});
    if (!file.content) {
        std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", path, file.reason.c_str());
        return false;
    }
    const LexiconParse parsed = Lexicon::Parse(*file.content);
    if (!parsed.lexicon) {
        // Parse errors are Windows-1252 text and are converted for output; the read reason above
        // is printed as it stands.
        std::fprintf(stderr, "analysis_replay: %s: %s\n", path, windows1252::ToUtf8(parsed.error).c_str());
        return false;
    }
    // Merging comes last, so a failed read or parse leaves the earlier entries untouched.
    memory.Merge(*parsed.lexicon);
    return true;
}

std::optional<FullFormLexicon> LoadWortschatz(const char* path) {
    const FileContent file = ReadFile(path, {.regularLimit = FullFormLexicon::kMaxFileBytes});
    if (!file.content) {
        std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", path, file.reason.c_str());
        return std::nullopt;
    }
    // The limit applies again here because a small gzip file can inflate far beyond its stored
    // size.
    const gunzip::Inflated inflated = gunzip::Inflate(*file.content, FullFormLexicon::kMaxFileBytes);
    if (!inflated.bytes) {
        std::fprintf(stderr, "analysis_replay: %s: %s\n", path, windows1252::ToUtf8(inflated.error).c_str());
        return std::nullopt;
    }
    FullFormParse parsed = FullFormLexicon::Parse(*inflated.bytes);
    if (!parsed.lexicon) {
        std::fprintf(stderr, "analysis_replay: %s: %s\n", path, windows1252::ToUtf8(parsed.error).c_str());
    }
    // After a failed parse this optional is empty, so the same return reports the failure.
    return std::move(parsed.lexicon);
}

std::optional<std::vector<ScriptedAnswer>> ReadAnswers(const std::vector<const char*>& files) {
    // With one file, the text alone, size() is 1 and the script is empty, which differs from
    // std::nullopt.
    if (files.size() < 2) {
        return std::vector<ScriptedAnswer>{};
    }
    const char* answersPath = files[1];
    const FileContent script = ReadFile(answersPath, {});
    if (!script.content) {
        std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", answersPath, script.reason.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<std::vector<ScriptedAnswer>> parsed = ParseAnswers(*script.content, error);
    if (!parsed) {
        std::fprintf(stderr, "analysis_replay: %s: %s\n", answersPath, error.c_str());
    }
    return parsed;
}

} // namespace replay
