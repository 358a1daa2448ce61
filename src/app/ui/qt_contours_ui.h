#pragma once

#include "app/ui/qt_ui_context.h"
#include "commands/ui/contours_ui.h"

namespace tessel2 {

// The Contour dialog, and the contours over the views.
class QtContoursUi : public virtual ContoursUi {
public:
    explicit QtContoursUi(QtUiContext& ui);

    std::optional<ContourChoice> askContours(const ContourDialogRequest& request) override;
    std::optional<ContourSettings> viewContours(ViewKind kind) override;
    void setViewContours(ViewKind kind, std::shared_ptr<const ContourOverlay> overlay) override;

private:
    QtUiContext& ui_;
};

}  // namespace tessel2
