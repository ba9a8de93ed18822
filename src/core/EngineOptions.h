#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

// How an analysis run walks its text. Every choice gives the same requests, rows and figures.
struct EngineOptions {
    enum class Engine {
        Automatic, // Parallel for a text of kParallelFrom bytes or more on more than one thread, else Plain
        Parallel,  // cuts the text into words on every core while one thread applies the rules
        Plain,     // one thread scans and settles word after word: the reference
    };
    // Below this size the plain engine is as fast: setting up threads and keys costs what they save (and
    // on one thread the plain engine is the faster one).
    static constexpr std::size_t kParallelFrom = std::size_t{8} << 20;

    Engine engine = Engine::Automatic;
    unsigned threads = 0;              // threads of the parallel engine, the walking one included; 0: one per core
    std::size_t blockSize = 1u << 20;  // bytes cut ahead of the walk at most three blocks at a time
    std::size_t chunkSize = 16u << 10; // bytes one thread cuts into words in one go

    // The number of threads: `threads`, or one per core of the machine.
    unsigned Threads() const { return threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency()); }
};
