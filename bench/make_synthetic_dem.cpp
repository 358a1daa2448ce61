// make_synthetic_dem OUT.ts2 OUT.asc: the benchmark's elevation grid in both formats.
// make_synthetic_dem --size X,Y OUT.ts2: the top left X by Y cells of it (the
// start-up benchmark's small file).
// make_synthetic_dem --land OUT.ts2 OUT.asc: the 10 m elevation model of hills
// and ridges the contour tests use, 1200 x 1200 cells (the contour benchmark).

#include <cstdio>
#include <cstring>

#include "core/dataset/ascii_grid.h"
#include "core/dataset/dataset_files.h"
#include "rolling_terrain.h"
#include "synthetic_dem.h"

int main(int argc, char** argv) {
    int xCount = 0, yCount = 0;
    if (argc == 4 && std::strcmp(argv[1], "--size") == 0 && std::sscanf(argv[2], "%d,%d", &xCount, &yCount) == 2 &&
        xCount >= 1 && yCount >= 1 && xCount <= tessel2::MaxGridCount && yCount <= tessel2::MaxGridCount) {
        tessel2::AppState s;
        tessel2::bench::makeSyntheticDem(s, xCount, yCount);
        tessel2::saveDataset(argv[3], s);
        return 0;
    }
    const bool land = argc == 4 && std::strcmp(argv[1], "--land") == 0;
    if (argc != 3 && !land) {
        std::fprintf(stderr, "usage: make_synthetic_dem [--land] OUT.ts2 OUT.asc | make_synthetic_dem --size X,Y OUT.ts2\n");
        return 2;
    }
    if (land) ++argv;
    tessel2::AppState s;
    if (land) {
        s.setHeader({"起伏", "標高", "m", 1, tessel2::MaxGridCount, tessel2::MaxGridCount, 12, 12});
        const tessel2::testing::RollingTerrain terrain;
        for (int x = 1; x <= s.XCount; ++x)
            for (int y = 1; y <= s.YCount; ++y) s.Data[x][y] = terrain(x, y);
    } else {
        tessel2::bench::makeSyntheticDem(s);
    }
    tessel2::saveDataset(argv[1], s);
    tessel2::writeAsciiGrid(argv[2], s.header(), s.Data);
    return 0;
}
