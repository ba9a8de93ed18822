/*
 * Settles how many threads a run uses: a count set by the caller wins, otherwise the cores less
 * the other running threads.
 */
#include "core/EngineOptions.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <thread>

unsigned EngineOptions::FreeCores(std::string_view loadAverage, unsigned cores) {
    cores = std::max(cores, 1u);
    // The fourth field is "running/all": the threads running or ready to run right now, the reader one of them.
    std::size_t start = 0;
    for (int field = 0; field < 3; ++field) {
        start = loadAverage.find(' ', start);
        if (start == std::string_view::npos) {
            return cores;
        }
        start = loadAverage.find_first_not_of(' ', start);
        if (start == std::string_view::npos) {
            return cores;
        }
    }
    unsigned running = 0;
    const char* const end = loadAverage.data() + loadAverage.size();
    const auto [stop, error] = std::from_chars(loadAverage.data() + start, end, running);
    // Zero running threads is refused as well, since the subtraction below would wrap.
    if (error != std::errc{} || stop == end || *stop != '/' || running == 0) {
        return cores;
    }
    // On 8 cores "3/400" means two threads besides the reader, which leaves 6; "20/400" leaves 1,
    // as the minimum caps what is taken off.
    return cores - std::min(cores - 1, running - 1);
}

unsigned EngineOptions::Threads() const {
    if (threads != 0) {
        return threads;
    }
    // hardware_concurrency() may return 0 when the count is not known.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::ifstream file("/proc/loadavg");
    std::string line;
    if (!std::getline(file, line)) {
        return cores; // no such file here: every core
    }
    return FreeCores(line, cores);
}
