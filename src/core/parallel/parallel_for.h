#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace tessel2 {

// The threads the parallel loops run on: as many as the CPUs this process
// may use (fewer while other programs keep them busy), or TESSEL2_THREADS
// when that holds a whole number from 1 to MaxThreads, taken as it is (1:
// every loop runs on the calling thread alone, as a program of one thread
// does). Read once, at the first call. Every loop gives the same result
// whatever the count and however many threads run it.
int threadCount();
// The count from here on, taken as it is; 0: the machine's again. For the
// tests, which run each loop with several.
void setThreadCount(int threads);
// The CPUs this process may run on (its affinity mask).
int machineThreadCount();

inline constexpr int MaxThreads = 256;

// For the tests: every loop cuts its work as finely as it can (bands of one
// element, pieces of text of a few bytes), so that small inputs take every
// path that the bands of large ones take.
void setFinestBands(bool finest);
bool finestBands();

// [begin, end) cut into `count` bands of nearly equal length, the longer
// ones first, in order.
struct Bands {
    int begin = 0, end = 0, count = 1;

    int bandBegin(int k) const {
        const int length = end - begin, base = length / count, longer = length % count;
        return begin + k * base + (k < longer ? k : longer);
    }
    int bandEnd(int k) const { return bandBegin(k + 1); }
};

// The bands a loop over [begin, end) runs in: one per thread, none shorter
// than `grain` (so a short range is one band, run on the calling thread
// without starting any other; 1 under setFinestBands).
Bands bandsOf(int begin, int end, int grain);

namespace detail {
using BandBody = void (*)(void* context, int band, int begin, int end);
void runBands(const Bands& bands, BandBody body, void* context);
}  // namespace detail

// Runs body(band, begin, end) for each band, every band on a thread of its
// own, and returns when all are done. The threads are started by the first
// loop of more than one band and kept for the loops after it. A band that
// throws does not stop the others; once all have ended, the exception of
// the first band in order that threw is thrown here.
template <class Body>
void forEachBand(const Bands& bands, Body&& body) {
    using B = std::remove_reference_t<Body>;
    detail::runBands(
        bands, [](void* context, int band, int begin, int end) { (*static_cast<B*>(context))(band, begin, end); },
        const_cast<void*>(static_cast<const void*>(&body)));
}

// body(begin, end) over the bands of [begin, end) of at least `grain` each.
template <class Body>
void parallelFor(int begin, int end, int grain, Body&& body) {
    forEachBand(bandsOf(begin, end, grain), [&body](int, int b, int e) { body(b, e); });
}

}  // namespace tessel2
