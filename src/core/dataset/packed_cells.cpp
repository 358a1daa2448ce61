/*
 * Packs a block of grid cells in two passes over the same cell order: the first counts the runs,
 * the second writes whichever form was chosen. Unpacking walks that order again, so packing and
 * unpacking must agree on it. The words carry no coordinates, and block_ and runs_ alone tell how
 * to read them.
 */
#include "core/dataset/packed_cells.h"

#include <bit>
#include <cstring>

namespace tessel2 {

namespace {

// An empty block fails as well, so a block that passes holds at least one cell.
bool insideGrid(const CellBlock& b) {
    return b.left >= 0 && b.top >= 0 && b.right < GridDim && b.bottom < GridDim && b.left <= b.right &&
           b.top <= b.bottom;
}

// Calls visit(bits) for every cell of the block, column after column.
template <class Visit>
void forEachCell(const TGridArray& cells, const CellBlock& b, Visit&& visit) {
    for (int x = b.left; x <= b.right; ++x)
        for (int y = b.top; y <= b.bottom; ++y) visit(std::bit_cast<std::uint32_t>(cells[x][y]));
}

}  // namespace

std::size_t cellCount(const CellBlock& b) {
    if (b.right < b.left || b.bottom < b.top) return 0;
    return static_cast<std::size_t>(b.right - b.left + 1) * static_cast<std::size_t>(b.bottom - b.top + 1);
}

PackedCells::PackedCells(const TGridArray& cells, const CellBlock& block) : block_(block) {
    if (!insideGrid(block)) {
        // A refused block leaves no words, and unpackInto then writes nothing.
        block_ = CellBlock{1, 1, 0, 0};
        return;
    }
    std::size_t runs = 0;
    std::uint32_t last = 0;
    bool first = true;
    forEachCell(cells, block, [&](std::uint32_t bits) {
        if (first || bits != last) ++runs;
        last = bits;
        first = false;
    });
    const std::size_t count = cellCount(block);
    // A run costs two words and a plain cell one. For 10 cells, 4 runs take 8 words and are kept
    // as runs; 5 runs would take 10, and a tie goes to the plain form.
    runs_ = 2 * runs < count;
    words_.reserve(runs_ ? 2 * runs : count);
    if (!runs_) {
        for (int x = block.left; x <= block.right; ++x) {
            const float* column = cells[x].data() + block.top;
            const std::size_t at = words_.size(), n = static_cast<std::size_t>(block.bottom - block.top + 1);
            words_.resize(at + n);
            std::memcpy(words_.data() + at, column, n * sizeof(float));
        }
        return;
    }
    forEachCell(cells, block, [&](std::uint32_t bits) {
        // The last two words are the open run's bits and its length. Bits are compared, not
        // floats, so equal NaNs join a run while 0 and -0 part it.
        if (!words_.empty() && words_[words_.size() - 2] == bits) {
            ++words_.back();
            return;
        }
        words_.push_back(bits);
        words_.push_back(1);
    });
}

void PackedCells::unpackInto(Grid& grid) const {
    if (words_.empty()) return;
    const CellBlock& b = block_;
    const auto height = static_cast<std::size_t>(b.bottom - b.top + 1);
    if (!runs_) {
        for (int x = b.left; x <= b.right; ++x)
            std::memcpy(grid[x].data() + b.top, words_.data() + static_cast<std::size_t>(x - b.left) * height,
                        height * sizeof(float));
        return;
    }
    int x = b.left, y = b.top;
    for (std::size_t i = 0; i < words_.size(); i += 2) {
        const float value = std::bit_cast<float>(words_[i]);
        for (std::uint32_t n = words_[i + 1]; n > 0; --n) {
            grid[x][y] = value;
            // A run may go on from the foot of one column into the top of the next.
            if (++y > b.bottom) {
                y = b.top;
                ++x;
            }
        }
    }
}

std::optional<PackedCells> PackedCells::fromParts(const CellBlock& block, bool inRuns,
                                                  std::vector<std::uint32_t> words) {
    const std::size_t count = cellCount(block);
    if (!insideGrid(block)) return std::nullopt;
    if (inRuns) {
        if (words.size() % 2 != 0) return std::nullopt;
        std::size_t covered = 0;
        for (std::size_t i = 1; i < words.size(); i += 2) {
            if (words[i] == 0) return std::nullopt;
            covered += words[i];
        }
        // unpackInto checks no bounds while it writes, so the lengths must add up to exactly the
        // block's cells.
        if (covered != count) return std::nullopt;
    } else if (words.size() != count) {
        return std::nullopt;
    }
    PackedCells packed;
    packed.block_ = block;
    packed.runs_ = inRuns;
    packed.words_ = std::move(words);
    return packed;
}

}  // namespace tessel2
