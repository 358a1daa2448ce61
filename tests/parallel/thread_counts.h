#pragma once

#include <vector>

#include "core/parallel/parallel_for.h"

namespace tessel2::testing {

// The thread counts every parallel path is run with: one (the reference),
// two, three (bands that split unevenly) and the machine's (0: its count as
// the program takes it, which a busy machine runs on fewer threads).
inline std::vector<int> threadCountsToTry() { return {1, 2, 3, 0}; }

// The loops on `threads` threads (0: the machine's), cut as finely as they
// can be (so that small inputs split into many bands), while it lives; then
// the machine's again.
class ParallelRun {
public:
    explicit ParallelRun(int threads, bool finest = true) : finest_(finestBands()) {
        setThreadCount(threads);
        setFinestBands(finest);
    }
    ~ParallelRun() {
        setThreadCount(0);
        setFinestBands(finest_);
    }
    ParallelRun(const ParallelRun&) = delete;
    ParallelRun& operator=(const ParallelRun&) = delete;

private:
    bool finest_;
};

}  // namespace tessel2::testing
