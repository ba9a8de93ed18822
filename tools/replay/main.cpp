// analysis_replay [--threads N] [--remember] [--lexicon FILE]... [--save-lexicon FILE] [--contexts ENTRY] TEXT_FILE
// [ANSWERS_FILE]: runs one analysis of the file's raw bytes with scripted answers and writes every request, message,
// row and figure as a TAB-separated UTF-8 line. --contexts then writes a line "context", byte offset, word as written
// for every occurrence counted on the entry ENTRY (UTF-8), in text order, found by a rerun with the run's answers.
// --threads sets how many threads the analysis uses (default: one per core); the output is the same for every number.
// With --remember the run remembers decisions (see Analysis::SetMemory), starting from the lexicons loaded with
// --lexicon into its own lexicon (a later file wins), over the shipped lexicons of --shipped (read only, in order,
// never saved), and reports how many words it settled from memory (with --shipped also how many of them came from
// the own lexicon and how many from the shipped ones); --save-lexicon writes the own lexicon at the end. Each
// implies --remember.
// --figures writes a line "figure", name, value for every figure of the statistics window; --collocates ENTRY
// [--span N] a line "collocate" for every collocate of ENTRY within N words (default 5); --keywords FILE a line
// "keyword" for every entry of the run or of FILE, analysed with the run's decisions; --also FILE (repeatable) makes
// TEXT_FILE and those files one corpus (see corpus::Join) and adds a line "file", name, entry, frequency for every
// file and entry counted there. Without them the output is unchanged.
// --wortschatz FILE uses the full-form lexicon FILE (gzip-compressed or plain) as a layer of the run (see
// Analysis::SetWortschatz) and reports how many words it settled.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/Windows1252Utf8.h"
#include "core/Analysis.h"
#include "core/Collocates.h"
#include "core/Corpus.h"
#include "core/FullFormLexicon.h"
#include "core/Lexicon.h"
#include "core/LexiconLayers.h"
#include "core/Occurrences.h"
#include "core/RunParts.h"
#include "core/VocabularyTable.h"
#include "replay/LinguistLines.h"
#include "replay/ReadFile.h"
#include "replay/ReplayHost.h"
#include "replay/RunInputs.h"
#include "replay/SaveFile.h"

namespace {

// The largest regular file taken as the text: the replay driver also times the analysis on texts
// larger than the window's limit. Its size is known before anything is read, so memory stays bounded;
// pipes and devices keep the program's limit.
constexpr std::size_t kMaxRegularTextSize = std::size_t{512} * 1024 * 1024;

constexpr const char* kUsage =
    "usage: analysis_replay [--threads N] [--remember] [--lexicon FILE]... [--shipped FILE]... [--save-lexicon FILE] "
    "[--contexts ENTRY] [--figures] [--collocates ENTRY [--span N]] [--keywords REFERENCE_FILE] [--wortschatz FILE] "
    "[--also FILE]... TEXT_FILE [ANSWERS_FILE]\n";

// The command line: options first, then one or two files.
struct Options {
    EngineOptions engine;
    bool remember = false;
    std::vector<const char*> lexicons;
    std::vector<const char*> shipped;
    const char* saveLexicon = nullptr;
    std::optional<std::string> contexts; // the entry, Windows-1252
    bool figures = false;
    std::optional<std::string> collocates; // the entry, Windows-1252
    int span = collocates::kDefaultSpan;
    const char* keywords = nullptr; // the reference file
    const char* wortschatz = nullptr;
    std::vector<const char*> also; // the corpus' further files, after TEXT_FILE
    std::vector<const char*> files;
};

// The number after --threads: 1 to 1024, else std::nullopt.
std::optional<unsigned> ParseThreads(const char* text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value < 1 || value > 1024) {
        return std::nullopt;
    }
    return static_cast<unsigned>(value);
}

// `text` (UTF-8) in Windows-1252, or std::nullopt after a message naming `option`.
std::optional<std::string> EntryArgument(const char* option, const char* text) {
    windows1252::FromUtf8Result entry = windows1252::FromUtf8(text);
    if (entry.failure != windows1252::FromUtf8Result::Failure::None) {
        std::fprintf(stderr, "analysis_replay: %s needs an entry in UTF-8 that Windows-1252 can hold\n", option);
        return std::nullopt;
    }
    return std::move(entry.bytes);
}

// The number after --span: 1 to collocates::kLongestSpan, else std::nullopt.
std::optional<int> ParseSpan(const char* text) {
    const std::optional<unsigned> value = ParseThreads(text);
    if (!value || *value > static_cast<unsigned>(collocates::kLongestSpan)) {
        std::fprintf(stderr, "analysis_replay: --span needs a number from 1 to %d, not %s\n", collocates::kLongestSpan,
                     text);
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// The options of `argv`, or std::nullopt for an unknown option, an option without its value or a wrong
// number of files. An option takes its value from the next argument.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--remember") {
            options.remember = true;
        } else if (argument == "--lexicon" && hasValue) {
            options.remember = true;
            options.lexicons.push_back(argv[++i]);
        } else if (argument == "--shipped" && hasValue) {
            options.remember = true;
            options.shipped.push_back(argv[++i]);
        } else if (argument == "--threads" && hasValue) {
            const std::optional<unsigned> threads = ParseThreads(argv[++i]);
            if (!threads) {
                std::fprintf(stderr, "analysis_replay: --threads needs a number from 1 to 1024, not %s\n", argv[i]);
                return std::nullopt;
            }
            options.engine.threads = *threads;
        } else if (argument == "--save-lexicon" && hasValue) {
            options.remember = true;
            options.saveLexicon = argv[++i];
        } else if ((argument == "--contexts" || argument == "--collocates") && hasValue) {
            std::optional<std::string> entry = EntryArgument(argv[i], argv[i + 1]);
            if (!entry) {
                return std::nullopt;
            }
            (argument == "--contexts" ? options.contexts : options.collocates) = std::move(entry);
            ++i;
        } else if (argument == "--span" && hasValue) {
            const std::optional<int> span = ParseSpan(argv[++i]);
            if (!span) {
                return std::nullopt;
            }
            options.span = *span;
        } else if (argument == "--figures") {
            options.figures = true;
        } else if (argument == "--keywords" && hasValue) {
            options.keywords = argv[++i];
        } else if (argument == "--wortschatz" && hasValue) {
            options.wortschatz = argv[++i];
        } else if (argument == "--also" && hasValue) {
            options.also.push_back(argv[++i]);
        } else if (argument.starts_with("--")) {
            return std::nullopt;
        } else {
            options.files.push_back(argv[i]);
        }
    }
    if (options.files.empty() || options.files.size() > 2) {
        return std::nullopt;
    }
    return options;
}

// Writes a line for every row of `table` in display order. A large table is sorted, and its lines made, on
// up to `threads` threads: in rounds of one slice per thread, each round written in order before the next is
// made, so that the lines waiting to be written stay a few MiB however many rows there are.
void WriteRows(replay::ReplayHost& host, const VocabularyTable& table, unsigned threads) {
    const std::vector<int> sorted = table.SortedRows(threads);
    constexpr std::size_t kRowsPerSlice = 8192;
    const std::size_t slices =
        run_parts::PartsFor(sorted.size(), threads, kRowsPerSlice, VocabularyTable::kLeastRowsShared);
    const auto writeRow = [&table](std::string& out, int row) {
        replay::ReplayHost::AppendLine(out,
                                       {"row", table.EntryText(row), table.LabelText(row), table.GetItemText(row, 2)});
    };
    // Rows this far ahead are fetched while the current one is written.
    constexpr std::size_t kAhead = 32;
    if (slices == 1) {
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i + kAhead < sorted.size()) {
                table.PrefetchRow(sorted[i + kAhead]);
            }
            const int row = sorted[i];
            host.WriteLine({"row", table.EntryText(row), table.LabelText(row), table.GetItemText(row, 2)});
        }
        return;
    }
    constexpr std::size_t kMostRowsPerSlice = std::size_t{16} << 10;
    const std::size_t roundRows = slices * kMostRowsPerSlice;
    std::vector<std::string> lines(slices);
    for (std::size_t roundBegin = 0; roundBegin < sorted.size(); roundBegin += roundRows) {
        const std::size_t rows = std::min(roundRows, sorted.size() - roundBegin);
        const std::size_t parts = run_parts::PartsFor(rows, threads, kRowsPerSlice);
        run_parts::RunParts(parts, [&](std::size_t slice) {
            const auto [begin, end] = run_parts::PartOf(rows, parts, slice);
            lines[slice].clear();
            for (std::size_t i = roundBegin + begin; i < roundBegin + end; ++i) {
                if (i + kAhead < sorted.size()) {
                    table.PrefetchRow(sorted[i + kAhead]);
                }
                writeRow(lines[slice], sorted[i]);
            }
        });
        for (std::size_t slice = 0; slice < parts; ++slice) {
            host.WriteLines(lines[slice]);
        }
    }
}

// What the run knows before it starts: the lexicons loaded into memory, and the Wortschatz.
struct Layers {
    Lexicon memory;
    std::vector<Lexicon> shipped; // of --shipped, in order
    std::optional<FullFormLexicon> wortschatz;
};

// The layers the command line names, or std::nullopt after a message on standard error.
std::optional<Layers> LoadLayers(const Options& options) {
    Layers layers;
    for (const char* path : options.lexicons) {
        if (!replay::LoadLexicon(path, layers.memory)) {
            return std::nullopt;
        }
    }
    layers.shipped.resize(options.shipped.size());
    for (std::size_t i = 0; i < options.shipped.size(); ++i) {
        if (!replay::LoadLexicon(options.shipped[i], layers.shipped[i])) {
            return std::nullopt;
        }
    }
    if (options.wortschatz != nullptr && !(layers.wortschatz = replay::LoadWortschatz(options.wortschatz))) {
        return std::nullopt;
    }
    return layers;
}

// The reference text of --keywords: nothing without the option, the file's bytes, or, when the file cannot be
// read, std::nullopt after a message on standard error.
std::optional<std::optional<std::string>> ReadReference(const Options& options) {
    if (options.keywords == nullptr) {
        return std::optional<std::string>{};
    }
    replay::FileContent file = replay::ReadFile(options.keywords, {.regularLimit = kMaxRegularTextSize});
    if (!file.content) {
        std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", options.keywords, file.reason.c_str());
        return std::nullopt;
    }
    return std::move(file.content);
}

// Writes what is remembered to the file opened as `saved`; false after a message on standard error.
bool SaveRemembered(const Lexicon& memory, const char* path, replay::SaveFile& saved) {
    const std::optional<std::string> content = memory.ToLoadableFile();
    if (!content) {
        std::fprintf(stderr,
                     "analysis_replay: cannot save %s: it would be larger than %zu MiB, the most a lexicon "
                     "may hold to be loaded\n",
                     path, Lexicon::kMaxFileBytes >> 20);
        return false;
    }
    std::string saveError;
    if (!saved.Commit(*content, saveError)) {
        std::fprintf(stderr, "analysis_replay: cannot save %s: %s\n", path, saveError.c_str());
        return false;
    }
    return true;
}

// Writes the rows, the figures, the counts of the layers, the histogram and what the options ask for after
// them, found by reruns with `startMemory` and `wortschatz`.
void WriteReport(replay::ReplayHost& host, const Analysis& analysis, const Options& options,
                 const LexiconLayers* startMemory, const FullFormLexicon* wortschatz,
                 std::optional<std::string> reference) {
    WriteRows(host, analysis.m_listWords, options.engine.Threads());
    host.WriteLine({"figures", std::to_string(analysis.m_nTextLength), std::to_string(analysis.m_nVocabulary),
                    analysis.m_strRelation});
    if (options.remember) {
        host.WriteLine({"remembered", std::to_string(analysis.m_nRemembered)});
    }
    if (!options.shipped.empty()) {
        // Where the remembered words came from: the own lexicon, or the shipped ones together.
        host.WriteLine({"from-own", std::to_string(analysis.m_nRemembered - analysis.m_nShipped)});
        host.WriteLine({"from-shipped", std::to_string(analysis.m_nShipped)});
    }
    if (wortschatz != nullptr) {
        host.WriteLine({"wortschatz", std::to_string(analysis.m_nWortschatz)});
    }
    analysis.ShowHistogram();
    if (options.contexts) {
        // By the table itself: the rules never look up an empty text, but an answer with an empty stem makes
        // a row of it.
        const int row = analysis.m_listWords.FindItem(*options.contexts);
        const std::string_view analysed = analysis.m_strAnalyse;
        for (const occurrences::Occurrence& found :
             occurrences::OfRow(analysed, host.Given(), row, startMemory, wortschatz)) {
            host.WriteLine({"context", std::to_string(found.offset), analysed.substr(found.offset, found.length)});
        }
    }
    if (options.figures) {
        replay::WriteFigures(host, analysis);
    }
    if (options.collocates) {
        replay::WriteCollocates(host, analysis, host.Given(), startMemory, wortschatz, *options.collocates,
                                options.span);
    }
    if (reference) {
        replay::WriteKeywords(host, analysis, host.Given(), startMemory, wortschatz, std::move(*reference));
    }
}

// The name of the file at `path` without its folders, in Windows-1252 as the lines are made (a name that is not
// UTF-8 that Windows-1252 can hold is taken byte for byte).
std::string FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    windows1252::FromUtf8Result converted = windows1252::FromUtf8(name);
    return converted.failure == windows1252::FromUtf8Result::Failure::None ? std::move(converted.bytes) : name;
}

// TEXT_FILE and the files of --also, in that order.
std::vector<const char*> CorpusFiles(const Options& options) {
    std::vector<const char*> paths = {options.files[0]};
    paths.insert(paths.end(), options.also.begin(), options.also.end());
    return paths;
}

// The text to analyse: TEXT_FILE, or with --also the corpus of TEXT_FILE and those files (see corpus::Join), its
// parts in `*parts`; std::nullopt after a message when a file cannot be read.
std::optional<std::string> ReadText(const Options& options, std::vector<corpus::Part>* parts) {
    std::vector<std::string> contents;
    for (const char* path : CorpusFiles(options)) {
        replay::FileContent file = replay::ReadFile(
            path, {.reserveExtra = 1, .regularLimit = kMaxRegularTextSize, .threads = options.engine.Threads()});
        if (!file.content) {
            std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", path, file.reason.c_str());
            return std::nullopt;
        }
        contents.push_back(std::move(*file.content));
    }
    if (contents.size() == 1) {
        return std::move(contents.front());
    }
    corpus::Joined joined = corpus::Join(std::vector<std::string_view>(contents.begin(), contents.end()));
    *parts = std::move(joined.parts);
    return std::move(joined.text);
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The reading, the run and the writing of the rows share one count of the cores free at the start.
    options->engine = options->engine.WithThreads();
    std::vector<corpus::Part> parts;
    std::optional<std::string> text = ReadText(*options, &parts);
    if (!text) {
        return 2;
    }
    std::optional<std::vector<replay::ScriptedAnswer>> answers = replay::ReadAnswers(options->files);
    std::optional<std::optional<std::string>> reference = answers ? ReadReference(*options) : std::nullopt;
    std::optional<Layers> layers = reference ? LoadLayers(*options) : std::nullopt;
    if (!layers) {
        return 2;
    }
    Lexicon& memory = layers->memory;
    const FullFormLexicon* const wortschatz = layers->wortschatz ? &*layers->wortschatz : nullptr;
    LexiconLayers lexicons{&memory, {}};
    for (const Lexicon& shipped : layers->shipped) {
        lexicons.shipped.push_back(&shipped);
    }
    // The target is checked before the run, so a save that cannot succeed stops before any output.
    replay::SaveFile saved;
    std::string saveError;
    if (options->saveLexicon != nullptr && !saved.Open(options->saveLexicon, saveError)) {
        std::fprintf(stderr, "analysis_replay: cannot save %s: %s\n", options->saveLexicon, saveError.c_str());
        return 2;
    }

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    const bool rerun = options->contexts || options->collocates || reference->has_value() || !parts.empty();
    replay::ReplayHost host(std::move(*answers), stdout, rerun);
    Analysis analysis(host);
    analysis.SetEngine(options->engine);
    // The run reads a copy of the own lexicon as it was at the start, which a second run for --contexts needs too.
    const Lexicon memoryAtStart = options->remember ? memory : Lexicon{};
    LexiconLayers layersAtStart = lexicons;
    layersAtStart.own = &memoryAtStart;
    if (options->remember) {
        analysis.SetMemory(&layersAtStart);
    }
    analysis.SetWortschatz(wortschatz);
    analysis.m_strAnalyse = std::move(*text);
    analysis.m_strAnalyse += '\n';
    const LexiconLayers* startMemory = options->remember ? &layersAtStart : nullptr;
    analysis.RunAnalysis();
    memory.Merge(analysis.m_learned);

    WriteReport(host, analysis, *options, startMemory, wortschatz, std::move(*reference));
    if (!parts.empty()) {
        std::vector<std::string> names;
        for (const char* path : CorpusFiles(*options)) {
            names.push_back(FileName(path));
        }
        replay::WriteFileCounts(host, analysis, host.Given(), startMemory, wortschatz, parts, names);
    }
    if (!host.Flush() || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "analysis_replay: cannot write the output: %s\n", std::strerror(errno));
        return 2;
    }
    if (options->saveLexicon != nullptr && !SaveRemembered(memory, options->saveLexicon, saved)) {
        return 2;
    }
    return 0;
}
