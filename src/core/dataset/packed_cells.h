#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/dataset/grid.h"

namespace tessel2 {

// The cells of a block of a grid, kept by their bits (NaN payloads and -0
// come back as they were) in as few bytes as their values allow: as they
// are, four bytes a cell, or as runs of equal values, eight bytes a run,
// whichever is smaller. A mask is a few runs of 0 and -1 a column; measured
// heights are mostly the first form. Cells go column after column (x outer,
// y inner), the order the grid holds them in.
class PackedCells {
public:
    // No cells.
    PackedCells() = default;
    // The cells of `block` (indices 0..GridDim - 1, the border included).
    PackedCells(const TGridArray& cells, const CellBlock& block);

    // Writes the cells back into their block of `grid`.
    void unpackInto(Grid& grid) const;

    const CellBlock& block() const { return block_; }
    bool empty() const { return words_.empty(); }
    // The bytes the cells take (the words; the object itself aside).
    std::size_t bytes() const { return words_.size() * sizeof(std::uint32_t); }

    // Its parts, for a file that keeps it: the form and the words (the bits
    // a cell, or a run's bits and its length).
    bool inRuns() const { return runs_; }
    std::span<const std::uint32_t> words() const { return words_; }
    // The same parts read back; nothing when they do not describe the cells
    // of the block (a block outside the grid, too few or too many words).
    static std::optional<PackedCells> fromParts(const CellBlock& block, bool inRuns, std::vector<std::uint32_t> words);

private:
    CellBlock block_{1, 1, 0, 0};
    bool runs_ = false;
    std::vector<std::uint32_t> words_;
};

// The number of cells of a block; 0 for an empty one.
std::size_t cellCount(const CellBlock& block);

}  // namespace tessel2
