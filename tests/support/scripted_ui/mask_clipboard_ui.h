#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/ui/mask_clipboard_ui.h"
#include "core/mask/mask_drawing.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The New Mask window and the clipboard. Answers: NewMaskAnswer for the New
// Mask window. Its clicks go to the drawing as the window passes them on;
// "OK" or "Cancel" can be pressed only once the polygon is closed.
class ScriptedMaskClipboardUi : public virtual MaskClipboardUi, public virtual Script {
public:
    struct MaskClick {
        int x = 0, y = 0;
        bool right = false;
    };
    struct NewMaskAnswer {
        std::vector<MaskClick> clicks;
        bool ok = true;
    };
    void answerNewMask(std::vector<MaskClick> clicks, bool ok = true) { answer(NewMaskAnswer{std::move(clicks), ok}); }

    std::vector<RgbImage> maskPictures;     // what each New Mask window showed when it opened
    std::vector<std::string> maskMessages;  // its message line when it closed
    std::string clipboard;

    bool runNewMaskWindow(MaskDrawing& drawing) override {
        maskPictures.push_back(drawing.picture());
        const auto a = next<NewMaskAnswer>("New Mask window");
        for (const MaskClick& c : a.clicks) drawing.click(c.x, c.y, c.right);
        maskMessages.push_back(drawing.message());
        EXPECT_TRUE(drawing.closed()) << "OK and Cancel are disabled until the polygon is closed";
        return a.ok;
    }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboardText() override { return clipboard; }
};

}  // namespace tessel2::testing
