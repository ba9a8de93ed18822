#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace settle {
struct Rules;
} // namespace settle

// How an analysis run walks its text. Every choice gives the same requests, rows and figures.
struct EngineOptions {
    enum class Engine {
        Automatic, // Parallel for a text of kParallelFrom bytes or more on kLeastParallelThreads or more, else Plain
        Parallel,  // cuts the text into words on every core while one thread applies the rules
        Plain,     // one thread scans and settles word after word: the reference
    };
    // Below this size the plain engine is as fast: setting up threads and keys costs what they save (and
    // on one thread the plain engine is the faster one).
    static constexpr std::size_t kParallelFrom = std::size_t{8} << 20;
    // On fewer threads the parallel engine loses to the plain one: the cutting, the hand-over and the walk
    // together cost about 2.5 times the plain engine's work, which only that many cores make up for (on
    // 100 MB, 3 threads took 1.37 and 4 threads 1.16 times the plain engine's time, 6 threads 0.58).
    static constexpr unsigned kLeastParallelThreads = 6;

    Engine engine = Engine::Automatic;
    unsigned threads = 0;              // threads of the parallel engine, the walking one included; 0: one per free core
    std::size_t blockSize = 1u << 20;  // bytes cut ahead of the walk at most three blocks at a time
    std::size_t chunkSize = 16u << 10; // bytes one thread cuts into words in one go
    // For tests that hold the engines' caches to the rules: another order of the rules (nullptr: the program's,
    // settle::kRules; it must outlive the run), and whether the plain engine may use its memo at all.
    const settle::Rules* rules = nullptr;
    bool memo = true;

    // The number of threads: `threads`, or one for each core of the machine that no other thread is
    // running on or waiting for right now (at least one). Threads pay only on free cores: with every core
    // kept busy by other processes, 100 MB on 15 threads took 1.01-1.17 times as long as on one.
    unsigned Threads() const;
    // These options with `threads` set to Threads(), so that every choice of one run rests on one count.
    EngineOptions WithThreads() const {
        EngineOptions resolved = *this;
        resolved.threads = Threads();
        return resolved;
    }
    // The free cores of `cores` by `loadAverage`, the text of /proc/loadavg, whose fourth field counts the
    // threads running or ready to run (the reader among them): `cores` less the others, at least 1. All
    // of them when the text does not say.
    static unsigned FreeCores(std::string_view loadAverage, unsigned cores);
};
