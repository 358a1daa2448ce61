#pragma once

#include <string>

namespace tessel2 {

class MaskDrawing;

// The New Mask window and the system clipboard.
class MaskClipboardUi {
public:
    virtual ~MaskClipboardUi() = default;

    // The New Mask window (modal) over a drawing of the dataset: the clicks
    // on its picture go to the drawing; true when the user confirms the
    // closed polygon with "OK", false on "Cancel".
    virtual bool runNewMaskWindow(MaskDrawing& drawing) = 0;
    // The system clipboard as Unicode text (UTF-8 here).
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;
};

}  // namespace tessel2
