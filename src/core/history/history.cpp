/*
 * Records changes to the dataset as steps and moves back and forth over them. begin copies the
 * parts a command names, commit compares the copies with the changed dataset and keeps what
 * differs, and undo and redo both restore a side through putSide. Cell values are stored once and
 * swapped with the grid, so steps must be taken strictly in order, over a dataset that nothing
 * changes outside a step. Each state has a number, base_ + position_, and comparing it with saved_
 * gives Modified.
 */
#include "core/history/history.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tessel2 {

namespace {

// The heap bytes of a text (none while it fits in the object itself).
std::size_t heapBytes(const std::string& text) {
    // A capacity above that of an empty string means the text has left the object's own buffer;
    // the 1 is for the terminating zero.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t heapBytes(const Header& h) {
    return heapBytes(h.RegionName) + heapBytes(h.VariableName) + heapBytes(h.UnitName);
}

// A block cut to the grid's indices; empty when nothing of it lies there.
CellBlock withinGrid(CellBlock b) {
    // A block wholly outside comes out reversed: columns -3 to -1 become left 0 and right -1,
    // which begin then skips as having no cells.
    b.left = std::max(b.left, 0);
    b.top = std::max(b.top, 0);
    b.right = std::min(b.right, GridDim - 1);
    b.bottom = std::min(b.bottom, GridDim - 1);
    return b;
}

std::size_t columnHeight(const CellBlock& b) { return static_cast<std::size_t>(b.bottom - b.top + 1); }

// Comparing bits rather than floats tells 0 from -0 and finds a NaN equal to itself, as an undo
// exact to the bit needs.
std::uint32_t bitsAt(const TGridArray* cells, int x, int y) {
    return cells ? std::bit_cast<std::uint32_t>((*cells)[x][y]) : 0;
}

// The smallest block that holds every cell whose bits differ between two
// grids (nullptr: a grid whose every cell is 0); empty when none does.
CellBlock changedCells(const TGridArray* a, const TGridArray* b) {
    // Starts inside out so that the first differing column sets all four sides; if none differs,
    // it is returned as it is and counts as empty.
    CellBlock changed{GridDim, GridDim, -1, -1};
    for (int x = 0; x < GridDim; ++x) {
        // Skips an equal column in one comparison. With a nullptr on either side there is no
        // column to compare, and the cells are read through bitsAt.
        if (a && b && std::memcmp((*a)[x].data(), (*b)[x].data(), sizeof(GridColumn)) == 0) continue;
        int top = 0, bottom = GridDim - 1;
        while (top < GridDim && bitsAt(a, x, top) == bitsAt(b, x, top)) ++top;
        // Past this check row top is known to differ, so the upward scan for bottom stops there at
        // the latest and needs no bound.
        if (top == GridDim) continue;
        while (bitsAt(a, x, bottom) == bitsAt(b, x, bottom)) --bottom;
        changed = {std::min(changed.left, x), std::min(changed.top, top), x, std::max(changed.bottom, bottom)};
    }
    return changed;
}

}  // namespace

// The mask as a command found it: its cells (none when every cell was 0)
// and MaskActive.
struct PendingStep::Mask {
    std::unique_ptr<TGridArray> cells;
    bool active = false;
};

// Defined here, where Mask is complete, because the unique_ptr to it cannot be destroyed with an
// incomplete type.
PendingStep::PendingStep(PendingStep&&) noexcept = default;
PendingStep& PendingStep::operator=(PendingStep&&) noexcept = default;
PendingStep::~PendingStep() = default;

PendingStep History::begin(std::string name, const AppState& s, DatasetParts parts) const {
    PendingStep step;
    step.name_ = std::move(name);
    std::size_t count = 0;
    for (const CellBlock& named : parts.cells) {
        const CellBlock b = withinGrid(named);
        if (cellCount(b) == 0) continue;
        step.blocks_.push_back(b);
        count += cellCount(b);
    }
    step.cells_.reserve(count);
    // Block after block and column after column: commit and exchangeCells read the values back in
    // this same order.
    for (const CellBlock& b : step.blocks_)
        for (int x = b.left; x <= b.right; ++x)
            step.cells_.insert(step.cells_.end(), s.Data[x].begin() + b.top, s.Data[x].begin() + b.bottom + 1);
    if (parts.header) step.header_ = s.header();
    if (parts.mask) {
        step.mask_ = std::make_unique<PendingStep::Mask>();
        step.mask_->active = s.MaskActive;
        // A mask known to be zero is not copied; the null pointer stands for it in commit.
        if (!s.MaskData.knownZero()) step.mask_->cells = std::make_unique<TGridArray>(s.MaskData.array());
    }
    return step;
}

// Upper bounds taken before the change: header texts count twice for the two sides, and the mask
// as two full arrays although only packed cells will be kept.
std::size_t History::largestBytes(const PendingStep& p) const {
    std::size_t bytes =
        sizeof(Step) + heapBytes(p.name_) + p.blocks_.size() * sizeof(CellBlock) + p.cells_.size() * sizeof(float);
    if (p.header_) bytes += 2 * heapBytes(*p.header_);
    if (p.mask_) bytes += 2 * sizeof(TGridArray);
    return bytes;
}

Committed History::commit(AppState& s, PendingStep&& p) {
    Step step;
    step.name = std::move(p.name_);

    // The cells: kept when any of them changed.
    bool cellsChanged = false;
    // Position in p.cells_, moving on by one column height per column. The search ends at the
    // first difference, so it is not used after the loops.
    std::size_t at = 0;
    for (const CellBlock& b : p.blocks_)
        for (int x = b.left; x <= b.right && !cellsChanged; ++x, at += columnHeight(b))
            cellsChanged = std::memcmp(p.cells_.data() + at, std::as_const(s.Data)[x].data() + b.top,
                                       columnHeight(b) * sizeof(float)) != 0;
    if (cellsChanged) {
        // One differing cell keeps all the named blocks, since undo swaps them whole. The step now
        // holds the values before the change and the grid those after it.
        step.blocks = std::move(p.blocks_);
        step.cells = std::move(p.cells_);
    }

    if (p.header_ && !sameBits(*p.header_, s.header())) {
        step.headerBefore = std::move(p.header_);
        step.headerAfter = s.header();
    }

    if (p.mask_) {
        const TGridArray* before = p.mask_->cells.get();
        // The null pointer again means all zero, so a mask that was and stays zero is compared
        // without reading an array.
        const TGridArray* after = s.MaskData.knownZero() ? nullptr : &s.MaskData.array();
        const CellBlock changed = changedCells(before, after);
        if (cellCount(changed) > 0 || p.mask_->active != s.MaskActive) {
            const bool someCells = cellCount(changed) > 0;
            MaskChange mask;
            // Both sides are packed over the same block. A side whose pointer is null is flagged
            // zero, and putSide fills it instead of unpacking. When only MaskActive changed,
            // neither side keeps cells.
            mask.before = {before && someCells ? PackedCells(*before, changed) : PackedCells(), !before,
                           p.mask_->active};
            mask.after = {after && someCells ? PackedCells(*after, changed) : PackedCells(), !after, s.MaskActive};
            step.mask = std::move(mask);
        }
    }

    // Returning before dropRedoSteps lets the steps that can be redone survive a command that
    // changed nothing.
    if (!cellsChanged && !step.headerBefore && !step.mask) return Committed::Nothing;

    // The size is stored with the step so that dropping it later subtracts exactly what was added
    // to bytes_.
    step.bytes = bytesOf(step);
    dropRedoSteps();
    if (step.bytes > limits_.bytes) {
        // The earlier steps go too: undone over this change they would make a
        // dataset that never was. The state now is a new one, never saved.
        base_ = currentState() + 1;
        steps_.clear();
        // Reset only after base_ has taken the new number, which is computed from position_.
        position_ = 0;
        bytes_ = 0;
        saved_.reset();
        followModified(s);
        return Committed::WithoutUndo;
    }
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++position_;
    while (steps_.size() > limits_.steps || bytes_ > limits_.bytes) dropOldest();
    followModified(s);
    return Committed::Step;
}

// Counts capacities, the memory the buffers hold, rather than sizes. headerAfter is read without a
// check because commit sets both headers together.
std::size_t History::bytesOf(const Step& step) {
    std::size_t bytes = sizeof(Step) + heapBytes(step.name) + step.blocks.capacity() * sizeof(CellBlock) +
                        step.cells.capacity() * sizeof(float);
    if (step.headerBefore) bytes += heapBytes(*step.headerBefore) + heapBytes(*step.headerAfter);
    if (step.mask) bytes += step.mask->before.cells.bytes() + step.mask->after.cells.bytes();
    return bytes;
}

std::size_t History::stepBytes(std::size_t index) const { return steps_.at(index).bytes; }

// Lowering position_ and raising base_ together leaves the current state's number unchanged: at
// the 101st step with a limit of 100, base_ goes from 0 to 1 and position_ from 101 to 100, still
// state 101. The dropped step must be a done one, which holds in commit, where no redo steps are
// left.
void History::dropOldest() {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --position_;
    ++base_;
    // State base_ itself can still be reached by undoing everything, so only a lower number is
    // forgotten.
    if (saved_ && *saved_ < base_) saved_.reset();
}

void History::dropRedoSteps() {
    while (steps_.size() > position_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    // The numbers of dropped states are given out again. With states 0 to 3, state 3 saved and
    // position_ 1, two new steps would reach 3 once more and pass for the saved state if saved_
    // were kept.
    if (saved_ && *saved_ > currentState()) saved_.reset();
}

namespace {

// The step's values and those in the grid change places: undone, the grid
// gets the values before and the step keeps those after, and redone the
// other way round.
void exchangeCells(Grid& data, const std::vector<CellBlock>& blocks, std::vector<float>& cells) {
    float* kept = cells.data();
    for (const CellBlock& b : blocks)
        for (int x = b.left; x <= b.right; ++x) {
            float* column = data[x].data() + b.top;
            // If a cell went from 1 to 5, the step holds 1; undo puts 1 in the grid and 5 in the
            // step, and redo swaps them back.
            std::swap_ranges(column, column + columnHeight(b), kept);
            kept += columnHeight(b);
        }
}

}  // namespace

// The cells do not depend on `after`, because the step holds whichever values the grid lacks; only
// the header and the mask are chosen by it. position_ must already be moved, since followModified
// reads the state's number from it.
DatasetParts History::putSide(AppState& s, Step& step, bool after) const {
    exchangeCells(s.Data, step.blocks, step.cells);
    if (const std::optional<Header>& header = after ? step.headerAfter : step.headerBefore) s.setHeader(*header);
    if (step.mask) {
        const MaskState& mask = after ? step.mask->after : step.mask->before;
        if (mask.zero)
            s.MaskData.fill(0);
        else
            mask.cells.unpackInto(s.MaskData);
        s.MaskActive = mask.active;
    }
    followModified(s);
    return {step.blocks, step.headerBefore.has_value(), step.mask.has_value()};
}

DatasetParts History::undo(AppState& s) {
    if (!canUndo()) return {};
    // Once lowered, position_ is both the index of the step to undo and the count of steps still
    // done.
    --position_;
    return putSide(s, steps_[position_], false);
}

DatasetParts History::redo(AppState& s) {
    if (!canRedo()) return {};
    ++position_;
    return putSide(s, steps_[position_ - 1], true);
}

const std::string& History::undoName() const {
    // A static empty text, so that the returned reference stays valid after the call.
    static const std::string none;
    return canUndo() ? steps_[position_ - 1].name : none;
}

const std::string& History::redoName() const {
    static const std::string none;
    return canRedo() ? steps_[position_].name : none;
}

std::string History::undoCaption() const { return canUndo() ? "元に戻す: " + undoName() : "元に戻す"; }

std::string History::redoCaption() const { return canRedo() ? "やり直し: " + redoName() : "やり直し"; }

// Notes the number of the current state, so undoing away from it sets Modified and coming back
// clears it.
void History::markSaved(AppState& s) {
    saved_ = currentState();
    followModified(s);
}

void History::startFresh(const AppState& s) {
    // Takes a number one past the current state before position_ is reset.
    base_ = currentState() + 1;
    steps_.clear();
    position_ = 0;
    bytes_ = 0;
    saved_.reset();
    // Reads Modified and leaves it alone: a dataset that arrives modified has no saved state until
    // markSaved.
    if (!s.Modified) saved_ = currentState();
}

}  // namespace tessel2
