// The loops run on OpenMP, GCC's libgomp: a library of some 300 KB that
// needs nothing but the C library (the package depends on libgomp1 alone).
// Its region lies in a module of its own (module/openmp_bands.cpp), loaded
// at the first loop of more than one band: a program that runs none (a
// small file, tessel2-cli --help) neither loads the runtime nor starts a
// thread. Each band is its own iteration under a static schedule, so a
// band's work never depends on which thread runs it or when. The
// ThreadSanitizer build runs the same loops on LLVM's OpenMP runtime, whose
// synchronisation the sanitizer is told of (libgomp's is invisible to it,
// as is that of a prebuilt oneTBB, the other candidate, which also costs
// three more packages and three times the pages when loaded).
//
// The threads of a team wait for each other at the end of every loop: on a
// machine whose other programs keep its CPUs busy, a team of as many threads
// as CPUs waits for threads the system does not run, and a loop takes many
// times longer than on one thread. A loop of the machine's count of bands
// therefore runs them on no more threads than the CPUs that the last
// minute's load average leaves free (OpenMP's own adjustment follows the
// average of fifteen minutes, long after a busy spell has ended); a count
// asked for is taken as it is. The bands, and so the results, stay the same.
#include "core/parallel/parallel_for.h"

#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "core/error.h"
#include "core/io/module_loader.h"
#include "core/parallel/threads_port.h"

namespace tessel2 {

namespace {

// 0 until the first call reads the machine and the environment.
std::atomic<int> chosenThreads{0};
// The count was asked for (TESSEL2_THREADS, setThreadCount), not taken from
// the machine.
std::atomic<bool> countAsked{false};
std::atomic<bool> finest{false};

// A thread of the OpenMP runtime that waits for the next loop spins 10,000
// rounds (some tenths of a millisecond: enough for the loops of a file's
// rounds, which follow each other closely), then sleeps; libgomp's default
// is 300,000. On a machine that other programs keep busy, the long spin
// made a command slower on four threads than on one (tessel2-cli convert of
// a 1200 x 1200 file: 58 ms, 41 ms with the short spin, 61 ms on one
// thread), and it burnt three times the CPU time. The runtime reads this
// from the environment when it is loaded; it is set here, before main,
// while the program has one thread (setenv is not safe beside others), and
// what the user set for the runtime's waiting is kept.
[[gnu::constructor]] void spinBriefly() {
    if (!std::getenv("OMP_WAIT_POLICY")) setenv("GOMP_SPINCOUNT", "10000", 0);
}

int threadsFromEnvironment() {
    const char* text = std::getenv("TESSEL2_THREADS");
    int n = 0;
    if (text) {
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, n);
        if (error == std::errc() && stop == end && n >= 1 && n <= MaxThreads) {
            countAsked.store(true, std::memory_order_relaxed);
            return n;
        }
    }
    return machineThreadCount();
}

}  // namespace

int machineThreadCount() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
    return std::clamp(CPU_COUNT(&cpus), 1, MaxThreads);
}

int threadCount() {
    int n = chosenThreads.load(std::memory_order_relaxed);
    if (n == 0) {
        n = threadsFromEnvironment();
        chosenThreads.store(n, std::memory_order_relaxed);
    }
    return n;
}

void setThreadCount(int threads) {
    countAsked.store(threads > 0, std::memory_order_relaxed);
    chosenThreads.store(threads > 0 ? std::min(threads, MaxThreads) : machineThreadCount(), std::memory_order_relaxed);
}

void setFinestBands(bool on) { finest.store(on, std::memory_order_relaxed); }
bool finestBands() { return finest.load(std::memory_order_relaxed); }

Bands bandsOf(int begin, int end, int grain) {
    const int length = std::max(0, end - begin);
    const int most = std::max(1, length / (finestBands() ? 1 : std::max(1, grain)));
    return {begin, std::max(begin, end), std::min(threadCount(), most)};
}

namespace detail {

namespace {

// The module's entry point, or nothing when it cannot be loaded: the loops
// then run their bands one after the other on the calling thread, with the
// same results.
parallel::port::RunBands runner() {
    static const parallel::port::RunBands loaded = []() -> parallel::port::RunBands {
        try {
            return reinterpret_cast<parallel::port::RunBands>(
                loadModuleEntry({TESSEL2_THREADS_MODULE_NAME, TESSEL2_THREADS_MODULE_INSTALLED,
                                 TESSEL2_THREADS_MODULE_BUILT, parallel::port::EntryPoint, "OpenMP", "OpenMP"}));
        } catch (const Error&) {
            return nullptr;
        }
    }();
    return loaded;
}

// The threads a loop of `bands` bands runs on.
int teamFor(int bands) {
    if (countAsked.load(std::memory_order_relaxed)) return bands;
    double load = 0;
    if (getloadavg(&load, 1) != 1) return bands;
    const int busy = static_cast<int>(load + 0.5);
    return std::clamp(machineThreadCount() - busy, 1, bands);
}

struct Run {
    const Bands& bands;
    BandBody body;
    void* context;
    std::vector<std::exception_ptr> failures;
};

// One band; an exception may not leave the parallel region: it is kept.
void runBand(void* run, int k) {
    Run& r = *static_cast<Run*>(run);
    try {
        r.body(r.context, k, r.bands.bandBegin(k), r.bands.bandEnd(k));
    } catch (...) {
        r.failures[static_cast<size_t>(k)] = std::current_exception();
    }
}

}  // namespace

void runBands(const Bands& bands, BandBody body, void* context) {
    if (bands.count <= 1) {
        body(context, 0, bands.begin, bands.end);
        return;
    }
    // Every band runs; then the exception of the first in order that threw.
    Run run{bands, body, context, std::vector<std::exception_ptr>(static_cast<size_t>(bands.count))};
    if (const parallel::port::RunBands onThreads = runner())
        onThreads(bands.count, teamFor(bands.count), runBand, &run);
    else
        for (int k = 0; k < bands.count; ++k) runBand(&run, k);
    for (const std::exception_ptr& failure : run.failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace detail

}  // namespace tessel2
