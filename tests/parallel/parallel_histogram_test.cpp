// The histogram counted on several threads gives what one thread gives: the
// counters, and the mean, deviation and median to the last bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/stats/histogram.h"
#include "support/fixtures.h"
#include "thread_counts.h"

namespace tessel2 {
namespace {

using testing::ParallelRun;

// The bits of a figure (an empty one as 0).
std::string bitsOf(const std::optional<long double>& v) {
    if (!v) return "none";
    unsigned char bytes[10];
    std::memcpy(bytes, &*v, sizeof bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(ParallelHistogram, CountsAndFiguresAreThoseOfOneThread) {
    struct Case {
        int x, y;
        bool masked;
    };
    for (const Case c : {Case{1, 1, false}, Case{3, 1200, false}, Case{1200, 3, true}, Case{37, 33, true}}) {
        AppState s;
        // Values of very different sizes, so that the order in which they
        // are added shows in the last bits of the sums.
        testing::fillDataset(s, c.x, c.y, [](int x, int y) {
            const int i = x * 7919 + y * 104729;
            return i % 3 == 0 ? 1.0e7f + static_cast<float>(i % 1000) : static_cast<float>(i % 997) * 1.2345e-3f;
        });
        s.MaskActive = c.masked;
        for (int x = 1; x <= c.x; ++x)
            for (int y = 1; y <= c.y; ++y) s.MaskData[x][y] = (x * y) % 7 == 0 ? -1.0f : 0.0f;
        s.AxisXMin = 0;
        s.AxisXMax = 1.2e7f;
        s.ClassWidth = 1.0e5f;
        HistogramCounts one;
        {
            const ParallelRun run(1, false);
            one = countHistogram(s);
        }
        for (const int threads : testing::threadCountsToTry()) {
            const ParallelRun run(threads);
            const HistogramCounts h = countHistogram(s);
            const std::string what =
                std::to_string(c.x) + " x " + std::to_string(c.y) + ", " + std::to_string(threads) + " threads";
            EXPECT_EQ(h.counters, one.counters) << what;
            EXPECT_EQ(h.MaxFrequency, one.MaxFrequency) << what;
            EXPECT_EQ(h.figures.cells, one.figures.cells) << what;
            EXPECT_EQ(bitsOf(h.figures.mean), bitsOf(one.figures.mean)) << what;
            EXPECT_EQ(bitsOf(h.figures.standardDeviation), bitsOf(one.figures.standardDeviation)) << what;
            EXPECT_EQ(bitsOf(h.figures.median), bitsOf(one.figures.median)) << what;
        }
    }
}

}  // namespace
}  // namespace tessel2
