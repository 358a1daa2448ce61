#include "core/parallel/parallel_for.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "thread_counts.h"

namespace tessel2 {
namespace {

using testing::ParallelRun;

TEST(ParallelFor, BandsCoverTheRangeInOrderTheLongerFirst) {
    const struct {
        Bands bands;
        std::vector<int> starts;  // band k's begin, then the end
    } cases[] = {
        {{0, 10, 3}, {0, 4, 7, 10}},
        {{1, 1201, 7}, {1, 173, 345, 517, 688, 859, 1030, 1201}},
        {{5, 7, 2}, {5, 6, 7}},
        {{0, 1, 1}, {0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<int> starts;
        for (int k = 0; k < c.bands.count; ++k) starts.push_back(c.bands.bandBegin(k));
        starts.push_back(c.bands.bandEnd(c.bands.count - 1));
        EXPECT_EQ(starts, c.starts) << c.bands.begin << ".." << c.bands.end << " in " << c.bands.count;
    }
}

TEST(ParallelFor, AsManyBandsAsThreadsAndNoneShorterThanTheGrain) {
    const ParallelRun run(4, false);
    EXPECT_EQ(bandsOf(0, 1000, 10).count, 4);
    EXPECT_EQ(bandsOf(0, 25, 10).count, 2);
    EXPECT_EQ(bandsOf(0, 9, 10).count, 1);
    EXPECT_EQ(bandsOf(3, 3, 1).count, 1);
    const ParallelRun finest(3);
    EXPECT_EQ(bandsOf(0, 9, 10).count, 3);
    EXPECT_EQ(bandsOf(0, 2, 10).count, 2);
}

TEST(ParallelFor, EveryIndexRunsOnceOnEveryThreadCount) {
    for (const int threads : testing::threadCountsToTry()) {
        const ParallelRun run(threads);
        std::vector<int> runs(1201, 0);
        parallelFor(0, 1201, 1, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) ++runs[static_cast<size_t>(i)];
        });
        EXPECT_EQ(runs, std::vector<int>(1201, 1)) << threads << " threads";
    }
}

// Each band of a loop runs on a thread of its own (the runtime is there and
// loaded), the first on the calling thread.
TEST(ParallelFor, TheBandsRunOnThreadsOfTheirOwn) {
    const ParallelRun run(3);
    std::vector<std::thread::id> ran(3);
    forEachBand(Bands{0, 3, 3}, [&](int band, int, int) { ran[static_cast<size_t>(band)] = std::this_thread::get_id(); });
    EXPECT_EQ(std::set<std::thread::id>(ran.begin(), ran.end()).size(), 3u);
    EXPECT_EQ(ran[0], std::this_thread::get_id());
}

// Every band runs to its end, and the exception of the first band in order
// that threw is the one the caller sees.
TEST(ParallelFor, TheFirstBandsExceptionIsThrownOnceAllHaveRun) {
    for (const int threads : {2, 3}) {
        const ParallelRun run(threads);
        std::vector<int> ran(static_cast<size_t>(threads), 0);
        try {
            forEachBand(Bands{0, threads, threads}, [&](int band, int, int) {
                ran[static_cast<size_t>(band)] = 1;
                if (band > 0) throw std::runtime_error("band " + std::to_string(band));
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "band 1");
        }
        EXPECT_EQ(ran, std::vector<int>(static_cast<size_t>(threads), 1));
    }
}

}  // namespace
}  // namespace tessel2
