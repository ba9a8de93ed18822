#pragma once

#include <cstddef>

// How an analysis run walks its text. Every choice gives the same requests, rows and figures.
struct EngineOptions {
    enum class Engine {
        Parallel, // cuts the text into words on every core while one thread applies the rules
        Plain,    // one thread scans and settles word after word: the reference
    };

    Engine engine = Engine::Parallel;
    unsigned threads = 0;              // threads of the parallel engine, the walking one included; 0: one per core
    std::size_t blockSize = 1u << 20;  // bytes cut ahead of the walk at most three blocks at a time
    std::size_t chunkSize = 64u << 10; // bytes one thread cuts into words in one go
};
