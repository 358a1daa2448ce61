// make_srtm_tile OUT.asc: a full SRTM tile (6000 x 6000 whole metres, 5 x 5
// degrees from 35 N, 135 E) as the tiles are distributed, from the
// benchmark's elevation grid mirrored 5 x 5 times; cells below 200 m are sea
// (-9999). About 170 MB.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "synthetic_dem.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_srtm_tile OUT.asc\n");
        return 2;
    }
    static tessel2::AppState s;
    tessel2::bench::makeSyntheticDem(s);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("ncols         6000\r\nnrows         6000\r\nxllcorner     134.99958333333\r\n"
               "yllcorner     34.99958333333\r\ncellsize      0.00083333333333333\r\nNODATA_value  -9999\r\n",
               out);
    auto mirrored = [](int i) { return (i / 1200) % 2 == 0 ? i % 1200 + 1 : 1200 - i % 1200; };
    std::string line;
    char number[16];
    for (int row = 0; row < 6000; ++row) {
        line.clear();
        for (int col = 0; col < 6000; ++col) {
            const float h = s.Data[mirrored(col)][mirrored(row)];
            const int value = h < 200 ? -9999 : static_cast<int>(std::lround(h));
            const auto end = std::to_chars(number, number + sizeof number, value).ptr;
            line.append(number, end);
            line += ' ';
        }
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
