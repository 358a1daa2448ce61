#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "core/dataset/app_state.h"
#include "core/dataset/data_file.h"

namespace tessel2::testing {

// Writes a data file of xCount by yCount cells whose values come from
// value(x, y); the header texts are fixed small names.
inline void writeGridFile(const std::string& path, int xCount, int yCount,
                          const std::function<float(int, int)>& value, const std::string& variable = "標高",
                          float xSizeKm = 10, float ySizeKm = 10) {
    Grid grid;
    for (int x = 1; x <= xCount; ++x)
        for (int y = 1; y <= yCount; ++y) grid[x][y] = value(x, y);
    writeDataFile(path, {"試験", variable, "m", 1, xCount, yCount, xSizeKm, ySizeKm}, grid);
}

// Makes the state's dataset xCount by yCount cells of value(x, y), as if
// opened from "a.ts2".
inline void fillDataset(AppState& s, int xCount, int yCount, const std::function<float(int, int)>& value,
                        float xSizeKm = 10, float ySizeKm = 10) {
    s.setHeader({"試験", "標高", "m", 1, xCount, yCount, xSizeKm, ySizeKm});
    s.FilePath = s.FileTitle = "a.ts2";
    for (int y = 1; y <= yCount; ++y)
        for (int x = 1; x <= xCount; ++x) s.Data[x][y] = value(x, y);
}

// A round hill for 40 x 30 cells, its top near cell (22, 14): heights of 80
// to 200 with one decimal, as the views' tests draw them.
inline float hill(int x, int y) {
    const double r = std::hypot(x - 22.5, (y - 13.5) * 1.3);
    return static_cast<float>(std::round((80 + 120 * std::exp(-r * r / 90)) * 10) / 10);
}

// A value that tells its cell: 100 x + y.
inline float cellCode(int x, int y) { return static_cast<float>(100 * x + y); }

}  // namespace tessel2::testing
