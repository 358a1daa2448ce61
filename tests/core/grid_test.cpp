#include "core/dataset/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/dataset/app_state.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/error.h"

namespace tessel2 {
namespace {

int nonZeroCells(const Grid& grid) {
    int n = 0;
    for (int x = 0; x < GridDim; ++x)
        for (int y = 0; y < GridDim; ++y) n += grid[x][y] != 0 || std::signbit(grid[x][y]);
    return n;
}

// Filling a grid with 0 gives its pages back instead of writing them: it must
// still read 0 everywhere, border included, and tell that it holds zeros
// until a cell is handed out for writing.
TEST(Grid, FilledWithZeroReadsZeroAndKnowsIt) {
    Grid grid;
    EXPECT_TRUE(grid.knownZero());
    EXPECT_EQ(nonZeroCells(grid), 0);
    grid[0][0] = 1;
    grid[600][700] = -2;
    grid[GridDim - 1][GridDim - 1] = 3;
    EXPECT_FALSE(grid.knownZero());
    grid.fill(0);
    EXPECT_TRUE(grid.knownZero());
    EXPECT_EQ(nonZeroCells(grid), 0);
    grid.fill(-0.0f);  // a negative zero is written, not assumed
    EXPECT_FALSE(grid.knownZero());
    EXPECT_TRUE(std::signbit(grid[5][5]));
    grid.fill(-1);
    EXPECT_FALSE(grid.knownZero());
    EXPECT_EQ(grid[GridDim - 1][0], -1);
    grid.fill(0);
    grid.fill(3, 3, 7);
    EXPECT_FALSE(grid.knownZero());
    EXPECT_EQ(nonZeroCells(grid), 9);
}

// A mask known to hold zeros has every cell inside; any other mask is read.
TEST(Grid, AMaskOfZerosIsInsideEverywhereWithoutBeingRead) {
    AppState s;
    s.setHeader({"", "", "", 0, 3, 3, 1, 1});
    EXPECT_TRUE(s.insideMask(2, 2));
    s.MaskData[2][2] = -1;
    EXPECT_FALSE(s.insideMask(2, 2));
    EXPECT_TRUE(s.insideMask(1, 2));
    s.MaskActive = true;
    EXPECT_FALSE(s.takesPart(2, 2));
    s.MaskData.fill(0);
    EXPECT_TRUE(s.takesPart(2, 2));
}

// A file read straight into the grid, rows gathered a few at a time, puts
// every value where reading it into scratch and storing it does, for counts
// that are and are not multiples of the rows gathered; File Open's reading
// makes it the dataset and leaves WorkData with no meaning, and a file that
// fails on the way leaves the dataset as it was.
TEST(Grid, FileReadStraightIntoTheGridMatchesTheScratchReading) {
    for (const auto& [xCount, yCount] : {std::pair{37, 53}, std::pair{1, 16}, std::pair{16, 17}, std::pair{5, 1}}) {
        std::string text = "R\r\nV\r\nU\r\n1\r\n" + std::to_string(xCount) + "\r\n" + std::to_string(yCount) +
                           "\r\n1\r\n1\r\n--------\r\n";
        for (int i = 0; i < xCount * yCount; ++i) text += std::to_string(i * 0.25 - 17) + "\r\n";
        Grid expected;
        storeValues(parseDataFile(text, "a.ts2"), expected);
        AppState s;
        DataFileReader reader(text, "a.ts2");
        loadDataset(s, reader);
        EXPECT_EQ(s.header(), (Header{"R", "V", "U", 1, xCount, yCount, 1, 1}));
        int wrong = 0;
        for (int x = 0; x < GridDim; ++x)
            for (int y = 0; y < GridDim; ++y) wrong += s.Data[x][y] != expected[x][y];
        EXPECT_EQ(wrong, 0) << xCount << " x " << yCount;
    }
    AppState s;
    s.setHeader({"before", "v", "u", 0, 2, 2, 1, 1});
    s.Data[2][2] = 42;
    DataFileReader bad("R\r\nV\r\nU\r\n1\r\n2\r\n2\r\n1\r\n1\r\n--------\r\n1\r\n2\r\n3\r\nx\r\n", "bad.ts2");
    EXPECT_THROW(loadDataset(s, bad), Error);
    EXPECT_EQ(s.RegionName, "before");
    EXPECT_EQ(s.Data[2][2], 42);
}

}  // namespace
}  // namespace tessel2
