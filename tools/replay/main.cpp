// analysis_replay TEXT_FILE [ANSWERS_FILE]: runs one analysis of the file's raw bytes with scripted
// answers and writes every request, message, row and figure as a TAB-separated UTF-8 line.

#include <cstdio>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "core/Analysis.h"
#include "replay/ReplayHost.h"

namespace {

// The whole file as raw bytes, with `reserveExtra` bytes of spare capacity; std::nullopt when it
// cannot be opened or read.
std::optional<std::string> ReadFile(const char* path, std::size_t reserveExtra) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file); // a folder opens, but is not a file to read
        return std::nullopt;
    }
    // A regular file is read straight into place; whatever else it is (a pipe, a device, a file that
    // grew meanwhile) is read on in chunks until its end.
    std::string content;
    std::size_t got = 0;
    if (S_ISREG(status.st_mode)) {
        const auto size = static_cast<std::size_t>(status.st_size);
        content.reserve(size + reserveExtra);
        content.resize(size);
        got = std::fread(content.data(), 1, size, file);
        content.resize(got);
    }
    char buffer[1 << 16];
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        content.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return content;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: analysis_replay TEXT_FILE [ANSWERS_FILE]\n", stderr);
        return 2;
    }
    std::optional<std::string> text = ReadFile(argv[1], 1);
    if (!text) {
        std::fprintf(stderr, "analysis_replay: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<replay::ScriptedAnswer> answers;
    if (argc == 3) {
        const std::optional<std::string> script = ReadFile(argv[2], 0);
        if (!script) {
            std::fprintf(stderr, "analysis_replay: cannot read %s\n", argv[2]);
            return 2;
        }
        std::string error;
        std::optional<std::vector<replay::ScriptedAnswer>> parsed = replay::ParseAnswers(*script, error);
        if (!parsed) {
            std::fprintf(stderr, "analysis_replay: %s: %s\n", argv[2], error.c_str());
            return 2;
        }
        answers = std::move(*parsed);
    }

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    replay::ReplayHost host(std::move(answers), stdout);
    Analysis analysis(host);
    analysis.m_strAnalyse = std::move(*text);
    analysis.m_strAnalyse += '\n';
    analysis.RunAnalysis();

    const VocabularyTable& table = analysis.m_listWords;
    for (const int row : table.SortedRows()) {
        host.WriteLine({"row", table.GetItemText(row, 0), table.GetItemText(row, 1), table.GetItemText(row, 2)});
    }
    host.WriteLine({"figures", std::to_string(analysis.m_nTextLength), std::to_string(analysis.m_nVocabulary),
                    analysis.m_strRelation});
    analysis.ShowHistogram();
    return std::fflush(stdout) == 0 ? 0 : 2;
}
