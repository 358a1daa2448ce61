#pragma once

#include "app/ui/qt_ui_context.h"
#include "commands/ui/mask_clipboard_ui.h"

namespace tessel2 {

// The New Mask window and the system clipboard.
class QtMaskClipboardUi : public virtual MaskClipboardUi {
public:
    explicit QtMaskClipboardUi(QtUiContext& ui);

    bool runNewMaskWindow(MaskDrawing& drawing) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;

private:
    QtUiContext& ui_;
};

}  // namespace tessel2
