#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/dataset/packed_cells.h"

namespace tessel2 {

// The parts of the dataset a change touches: blocks of Data's cells (blocks
// that do not overlap), the header (texts, flag, counts and extents), the
// mask (MaskData, all its cells, and MaskActive).
struct DatasetParts {
    std::vector<CellBlock> cells{};
    bool header = false;
    bool mask = false;
};

// The dataset as a command found it, in the parts it is about to change: made
// by History::begin before the change, handed to History::commit after it.
class PendingStep {
public:
    PendingStep(PendingStep&&) noexcept;
    PendingStep& operator=(PendingStep&&) noexcept;
    ~PendingStep();

private:
    friend class History;
    PendingStep() = default;

    std::string name_;
    std::vector<CellBlock> blocks_;
    std::vector<float> cells_;  // the blocks' values, block after block, column after column
    std::optional<Header> header_;
    struct Mask;
    std::unique_ptr<Mask> mask_;
};

// What commit did with a step.
enum class Committed {
    Step,        // it can be undone
    Nothing,     // the change left the dataset as it was: no step
    WithoutUndo  // too large for the history: done without a step, and the history is cleared
};

// The undo history of the dataset. A step keeps only what its command
// changed: the values of the cells it named (one for a cell, k for a paste
// of k cells), the header before and after when it changed, the mask's cells
// that changed before and after (packed: a mask is runs of 0 and -1) and
// MaskActive when it changed. Undo puts back exactly what was there, to the
// bit; redo does the change again; a new step after an undo drops the steps
// that could have been redone.
//
// The history holds at most `steps` steps in at most `bytes` bytes (each
// step's object and the buffers it owns); the oldest steps go first. A step
// larger than the limit on its own is done without an undo step: the steps
// before it go too, since undoing them over the change would make a dataset
// that never was.
//
// Modified follows the history: a marker notes the state last saved;
// reaching it by undo or redo clears Modified, leaving it sets it. A saved
// state that is dropped with the oldest step, or with the redo steps, cannot
// be reached again: Modified then stays set until the next save.
//
// A command records a step in three lines:
//     PendingStep step = history.begin("貼り付け", s, {.cells = {block}});
//     ... change the dataset ...
//     history.commit(s, std::move(step));
// asking "この操作は元に戻せません。続けますか？" first where fits(step) is false.
class History {
public:
    struct Limits {
        std::size_t steps = 100;
        std::size_t bytes = std::size_t{64} << 20;
    };
    explicit History(Limits limits) : limits_(limits) {}
    History() : History(Limits{}) {}

    // Keeps the named parts of the dataset as they are now.
    PendingStep begin(std::string name, const AppState& s, DatasetParts parts) const;
    // The bytes the step can take at most, known before the change: its
    // cells exactly, the mask at its largest (every cell before and after),
    // the header texts as they are now.
    std::size_t largestBytes(const PendingStep& step) const;
    // Whether the step fits in the history on its own (largestBytes within the limit).
    bool fits(const PendingStep& step) const { return largestBytes(step) <= limits_.bytes; }
    // After the change: the step, with what changed; s.Modified follows.
    Committed commit(AppState& s, PendingStep&& step);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The name of the step undo or redo would take; empty when there is none.
    const std::string& undoName() const;
    const std::string& redoName() const;
    // The menu's texts: "元に戻す: 貼り付け", "やり直し: 貼り付け"; without a
    // step "元に戻す", "やり直し".
    std::string undoCaption() const;
    std::string redoCaption() const;

    // Undoes or redoes one step (nothing when there is none) and tells the
    // parts it changed, for the views to follow; s.Modified follows.
    DatasetParts undo(AppState& s);
    DatasetParts redo(AppState& s);

    // The dataset was saved as it is now; s.Modified is cleared.
    void markSaved(AppState& s);
    // A fresh history for a dataset opened, imported or made new: the
    // state now counts as saved unless s.Modified.
    void startFresh(const AppState& s);
    bool modified() const { return !saved_ || *saved_ != currentState(); }

    std::size_t stepCount() const { return steps_.size(); }
    std::size_t bytes() const { return bytes_; }
    const Limits& limits() const { return limits_; }

    // What one step takes, as the history counts it (for tests and figures).
    std::size_t stepBytes(std::size_t index) const;

private:
    // The mask on one side of a step: the cells that changed (none kept for
    // a mask whose every cell is 0: it is put back as such, no page touched)
    // and MaskActive.
    struct MaskState {
        PackedCells cells;
        bool zero = false;
        bool active = false;
    };
    struct MaskChange {
        MaskState before, after;
    };
    struct Step {
        std::string name;
        std::vector<CellBlock> blocks;
        std::vector<float> cells;  // the values not in the grid now: before while done, after while undone
        std::optional<Header> headerBefore, headerAfter;
        std::optional<MaskChange> mask;
        std::size_t bytes = 0;
    };
    static std::size_t bytesOf(const Step& step);
    // Puts the dataset's parts as the step has them before or after it.
    DatasetParts putSide(AppState& s, Step& step, bool after) const;

    // States are numbered: the one before steps_[0] is base_, each step adds one.
    std::uint64_t currentState() const { return base_ + position_; }
    void dropOldest();
    void dropRedoSteps();
    void followModified(AppState& s) const { s.Modified = modified(); }

    Limits limits_;
    std::deque<Step> steps_;
    std::size_t position_ = 0;  // steps_[0..position_) are done
    std::uint64_t base_ = 0;
    std::optional<std::uint64_t> saved_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace tessel2
