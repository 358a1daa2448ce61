#pragma once

// The walk's idea of the dataset's undo history (編集 > 元に戻す, やり直し):
// which of the two can be chosen, how many steps the walk may have recorded
// since the history began, and the dataset as it was then and as it was
// last saved, so that undoing every step can be checked to give it back.

#include <cstdint>
#include <optional>

namespace tessel2::monkey {

// What a step of the history changes: the header and values, the mask.
struct DatasetState {
    std::uint64_t content = 0;
    std::uint64_t mask = 0;  // MaskData's dataset cells and MaskActive
    bool operator==(const DatasetState&) const = default;
};

class HistoryModel {
public:
    // The program keeps this many steps.
    static constexpr int MostSteps = 100;

    // A dataset opened, made, restored or closed: a fresh history. `modified`:
    // the dataset has never been saved (File New).
    void fresh(const DatasetState& state, bool modified);
    // A step other than 元に戻す and やり直し changed the dataset, by at most
    // `steps` steps of the history: the latest can be undone, none redone.
    void recorded(int steps);
    // The dataset was saved as it is now.
    void saved() { savedSinceFresh_ = true; }
    // What the window shows where the model cannot tell (a header field's
    // edit under way, 元に戻す and やり直し themselves), taken as it is; the
    // step may have recorded up to `steps` steps (an edit under way ends).
    void take(bool canUndo, bool canRedo, int steps);

    bool canUndo() const { return canUndo_; }
    bool canRedo() const { return canRedo_; }
    // The dataset that undoing every step gives back, known while no step
    // can have been dropped; with whether it is modified then.
    std::optional<DatasetState> origin() const;
    std::optional<bool> originModified() const;

private:
    DatasetState origin_;
    bool originModified_ = false;
    bool savedSinceFresh_ = false;
    int recorded_ = 0;  // at most, since the history began
    bool canUndo_ = false, canRedo_ = false;
};

}  // namespace tessel2::monkey
