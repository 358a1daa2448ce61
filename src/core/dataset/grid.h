#pragma once

#include <array>
#include <cstdlib>
#include <memory>
#include <new>

namespace tessel2 {

// A dataset has 1..MaxGridCount elements along each axis.
inline constexpr int MaxGridCount = 1200;
// Indices 0..MaxGridCount + 1: the data cells plus a one-cell border on every side.
inline constexpr int GridDim = MaxGridCount + 2;

// One grid column (fixed x, y = 0..1201).
using GridColumn = std::array<float, GridDim>;
// The grid type: indexed [x][y], x-major, so element [x][y] lies at x * 1202 + y.
using TGridArray = std::array<GridColumn, GridDim>;

// A TGridArray on the heap, allocated once and zeroed. The memory comes from
// calloc, so pages no command touches cost nothing (a small dataset or a tool
// that uses only one grid stays small).
class Grid {
public:
    Grid() : cells_(static_cast<TGridArray*>(std::calloc(1, sizeof(TGridArray)))) {
        if (!cells_) throw std::bad_alloc();
    }

    GridColumn& operator[](int x) { return (*cells_)[x]; }
    const GridColumn& operator[](int x) const { return (*cells_)[x]; }

    TGridArray& array() { return *cells_; }
    const TGridArray& array() const { return *cells_; }

    // Sets every cell, border included.
    void fill(float value) {
        for (auto& column : *cells_) column.fill(value);
    }
    // Sets the cells 1..xCount by 1..yCount.
    void fill(int xCount, int yCount, float value) {
        for (int x = 1; x <= xCount; ++x)
            for (int y = 1; y <= yCount; ++y) (*cells_)[x][y] = value;
    }

private:
    struct Free {
        void operator()(TGridArray* p) const { std::free(p); }
    };
    std::unique_ptr<TGridArray, Free> cells_;
};

}  // namespace tessel2
