// make_synthetic_dem OUT.ts2 OUT.asc: the benchmark's elevation grid in both formats.

#include <cstdio>

#include "core/dataset/ascii_grid.h"
#include "core/dataset/dataset_files.h"
#include "synthetic_dem.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_synthetic_dem OUT.ts2 OUT.asc\n");
        return 2;
    }
    tessel2::AppState s;
    tessel2::bench::makeSyntheticDem(s);
    tessel2::saveDataset(argv[1], s);
    tessel2::writeAsciiGrid(argv[2], s.header(), s.Data);
    return 0;
}
