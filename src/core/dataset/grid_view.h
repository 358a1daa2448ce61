#pragma once

#include "core/dataset/grid.h"

namespace tessel2 {

// What a kernel reads of a grid: its cells 1..xCount by 1..yCount, indexed
// [x][y] as in Grid (x along the columns, y down the rows). The view does not
// own the cells and never writes them.
struct GridView {
    const Grid* grid = nullptr;
    int xCount = 0;
    int yCount = 0;

    float at(int x, int y) const { return (*grid)[x][y]; }
    const float* column(int x) const { return (*grid)[x].data(); }
    bool contains(int x, int y) const { return x >= 1 && x <= xCount && y >= 1 && y <= yCount; }
};

// What a grid covers on the ground: its extent in km along x and y (XSizeKm,
// YSizeKm of the dataset).
struct ExtentKm {
    float x = 0;
    float y = 0;
};

// Which cells take part when a kernel honours a mask: with no mask in force
// (grid nullptr) every cell, else those whose mask value is at least 0 (a
// negative value and NaN lie outside).
struct MaskView {
    const Grid* grid = nullptr;

    bool inForce() const { return grid != nullptr; }
    bool takesPart(int x, int y) const { return !grid || (*grid)[x][y] >= 0; }
};

}  // namespace tessel2
