#pragma once

#include <memory>
#include <optional>

#include "commands/ui/files_ui.h"
#include "core/render/range_scan.h"
#include "core/terrain/contour_overlay.h"

namespace tessel2 {

// The Contour dialog (TdlgContour) as a command opens it: the settings it
// starts from, the data range the levels fall in (none: no value to
// contour), and what it asks for.
struct ContourDialogRequest {
    ContourSettings initial;
    std::optional<ValueRange> range;
    // The lines of a file, not of a view: the levels alone, no drawing style
    // and no なし button.
    bool forExport = false;
};
// The dialog's OK (the settings) or なし (nothing: no contours on the view).
struct ContourChoice {
    std::optional<ContourSettings> contours;
    bool operator==(const ContourChoice&) const = default;
};

// Contours over the views and out to GIS files.
class ContoursUi {
public:
    virtual ~ContoursUi() = default;

    // The Contour dialog. OK closes it only for levels contourLevels takes
    // over the range (otherwise its message, and the dialog stays open);
    // nothing when cancelled.
    virtual std::optional<ContourChoice> askContours(const ContourDialogRequest& request) = 0;
    // The contours a Plane, Relief or Surface View shows, if it shows any.
    virtual std::optional<ContourSettings> viewContours(ViewKind kind) = 0;
    // The view of `kind` shows these lines over its picture from now on, on
    // every redraw; none takes them away.
    virtual void setViewContours(ViewKind kind, std::shared_ptr<const ContourOverlay> overlay) = 0;
};

}  // namespace tessel2
