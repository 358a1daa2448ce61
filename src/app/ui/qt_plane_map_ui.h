/*
 * Answers the plane map commands by running dialogs and opening the Plane View in the main window.
 * The range dialog is run afresh through a static call, while the other two are kept between
 * calls.
 */
#pragma once

#include "app/ui/kept_dialog.h"
#include "app/ui/qt_ui_context.h"
#include "commands/ui/plane_map_ui.h"

namespace tessel2 {

class TfrmMissing;
class TdlgDivider;

// Colour ranges and classes, and the Plane View.
class QtPlaneMapUi : public virtual PlaneMapUi {
public:
    explicit QtPlaneMapUi(QtUiContext& ui);
    ~QtPlaneMapUi() override;

    std::optional<RangeBounds> chooseRange(const RangeDialogRequest& request) override;
    bool askNegativeAsMissing() override;
    std::optional<DividerEntries> chooseDividingValues(const std::string& valueRange) override;
    void showPlaneView(const PlaneMapPicture& picture) override;

private:
    QtUiContext& ui_;
    // Kept dialogs, each fetched with the context's parent when asked.
    KeptDialog<TfrmMissing> missing_;
    KeptDialog<TdlgDivider> divider_;
};

}  // namespace tessel2
