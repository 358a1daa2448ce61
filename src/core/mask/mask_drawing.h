#pragma once

#include <string>

#include "core/dataset/app_state.h"
#include "core/mask/mask_picture.h"
#include "core/mask/polygon.h"
#include "core/render/canvas.h"

namespace tessel2 {

// What the New Mask window does with the clicks on its picture, without the
// window: the vertices, the green outline and, once a right click closes the
// polygon, the fill of the cells inside (green in the picture, 0 in
// MaskData). The command sets MaskData to -1 before; the window shows the
// picture and the message and enables OK and Cancel once closed().
class MaskDrawing {
public:
    static constexpr const char* DrawMessage = "マウスクリックで対象領域を囲んでください（右クリックで閉じる）。";
    static constexpr const char* FullMessage =
        "頂点は200個までです。右クリックで閉じてください。";
    static constexpr const char* WaitMessage = "お待ちください…";
    static constexpr const char* ConfirmMessage = "よろしいですか？";
    static constexpr Rgb Green{0, 255, 0};

    // The shaded picture of the state's dataset; the fill writes into the
    // state's MaskData. Throws Error for extents that give no picture.
    explicit MaskDrawing(AppState& s);
    MaskDrawing(const MaskDrawing&) = delete;
    MaskDrawing& operator=(const MaskDrawing&) = delete;

    const MaskPictureGeometry& geometry() const { return geometry_; }
    const RgbImage& picture() const { return picture_; }
    const TMaskPolygon& polygon() const { return polygon_; }
    const std::string& message() const { return message_; }
    bool closed() const { return closed_; }

    // A mouse button released at pixel (X, Y) of the picture. Any button adds
    // a vertex and draws the line to it; the right button then closes the
    // outline and fills the polygon. A full polygon takes no more vertices
    // (its right click still closes it); a closed one takes no more clicks.
    void click(int X, int Y, bool rightButton);

private:
    void polygonFill();

    AppState& s_;
    MaskPictureGeometry geometry_;
    RgbImage picture_;
    TMaskPolygon polygon_;
    Pen pen_;
    Point first_;  // the first vertex's pixel, to close the outline
    std::string message_ = DrawMessage;
    bool closed_ = false;
};

}  // namespace tessel2
