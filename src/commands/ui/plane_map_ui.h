#pragma once

#include <array>
#include <optional>
#include <string>

namespace tessel2 {

struct PlaneMapPicture;

// The Range dialog (TfrmSetRange) as a command fills it: its three texts
// (the defaults unless the command replaces them) and the scanned range.
struct RangeDialogRequest {
    std::string prompt = "グレイスケールの下限と上限を入力してください。";  // Label1
    std::string lowerLabel = "下限（黒）：";                                   // Label4
    std::string upperLabel = "上限（白）：";                                   // Label5
    std::string lowest, highest;  // FormatValue of the lowest and highest value found
};
// The bounds the user typed; the dialog closes only when both are numbers.
struct RangeBounds {
    float lower = 0, upper = 0;
    bool operator==(const RangeBounds&) const = default;
};

// The seven boxes of the dividing-value dialog; -99999 where a box is empty.
using DividerEntries = std::array<float, 7>;

// Colour ranges and classes (the plane maps' and the drapes' dialogs) and the Plane View.
class PlaneMapUi {
public:
    virtual ~PlaneMapUi() = default;

    // The Range dialog; nothing when the user cancels.
    virtual std::optional<RangeBounds> chooseRange(const RangeDialogRequest& request) = 0;
    // The Missing Value dialog (TfrmMissing): true when the user answers that
    // negative values are missing values. "いいえ" is selected when it opens.
    virtual bool askNegativeAsMissing() = 0;
    // The dividing-value dialog (TdlgDivider) showing the value range
    // ("lowest ～ highest"); nothing when the user cancels.
    virtual std::optional<DividerEntries> chooseDividingValues(const std::string& valueRange) = 0;
    // Creates the Plane View showing the picture and makes it the active
    // child window. At most one exists: the commands close the previous one
    // first (closeView).
    virtual void showPlaneView(const PlaneMapPicture& picture) = 0;
};

}  // namespace tessel2
