#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "core/io/page_memory.h"

namespace tessel2 {

// A dataset has 1..MaxGridCount elements along each axis.
inline constexpr int MaxGridCount = 1200;
// Indices 0..MaxGridCount + 1: the data cells plus a one-cell border on every side.
inline constexpr int GridDim = MaxGridCount + 2;

// One grid column (fixed x, y = 0..1201).
using GridColumn = std::array<float, GridDim>;
// The grid type: indexed [x][y], x-major, so element [x][y] lies at x * 1202 + y.
using TGridArray = std::array<GridColumn, GridDim>;

// A block of grid cells: columns left..right by rows top..bottom (1-based,
// inclusive).
struct CellBlock {
    int left = 1, top = 1, right = 1, bottom = 1;
    bool operator==(const CellBlock&) const = default;
};

// A TGridArray in memory of its own, allocated once and zero. The pages come
// from the system as they are first touched, so the pages no command touches
// cost nothing (a small dataset, or a tool that uses one grid, stays small),
// and setting the whole grid to 0 hands them back instead of writing them.
class Grid {
public:
    Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    Grid(Grid&& other) noexcept
        : memory_(std::move(other.memory_)), cells_(std::exchange(other.cells_, nullptr)), zero_(other.zero_) {}
    Grid& operator=(Grid&& other) noexcept {
        swap(*this, other);
        return *this;
    }

    GridColumn& operator[](int x) {
        zero_ = false;
        return (*cells_)[x];
    }
    const GridColumn& operator[](int x) const { return (*cells_)[x]; }

    TGridArray& array() {
        zero_ = false;
        return *cells_;
    }
    const TGridArray& array() const { return *cells_; }

    // Every cell is known to hold 0: the grid is new or was filled with 0,
    // and no cell has been handed out for writing since. A reader may then
    // take 0 without touching the grid's pages.
    bool knownZero() const { return zero_; }

    // Sets every cell, border included. Setting 0 touches no page.
    void fill(float value);
    // Sets the cells 1..xCount by 1..yCount.
    void fill(int xCount, int yCount, float value) {
        zero_ = zero_ && value == 0 && !std::signbit(value);
        for (int x = 1; x <= xCount; ++x)
            for (int y = 1; y <= yCount; ++y) (*cells_)[x][y] = value;
    }

    // Exchanges the cells of two grids (a grid read as scratch becomes the
    // dataset's without a copy).
    friend void swap(Grid& a, Grid& b) noexcept {
        std::swap(a.memory_, b.memory_);
        std::swap(a.cells_, b.cells_);
        std::swap(a.zero_, b.zero_);
    }

private:
    std::unique_ptr<PageMemory> memory_;
    TGridArray* cells_;
    bool zero_ = true;
};

}  // namespace tessel2
