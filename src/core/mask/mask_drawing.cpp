/*
 * Turns clicks into a polygon kept twice: as pixels drawn by the pen, and as map coordinates that
 * decide which cells are filled. Closing fills the picture and MaskData together, then blocks
 * further clicks.
 */
#include "core/mask/mask_drawing.h"

namespace tessel2 {

MaskDrawing::MaskDrawing(AppState& s)
    : s_(s),
      geometry_({s.XCount, s.YCount, s.XSizeKm, s.YSizeKm}),
      picture_(drawMaskPicture(s.dataView(), geometry_)),
      pen_(picture_, Green) {}

void MaskDrawing::click(int X, int Y, bool rightButton) {
    if (closed_) return;
    if (polygon_.add(geometry_.vertexX(X), geometry_.vertexY(Y))) {
        if (polygon_.Count == 1) {
            pen_.moveTo(X, Y);
            first_ = {X, Y};
        } else {
            pen_.lineTo(X, Y);
        }
    } else if (!rightButton) {
        // A left click on a full polygon only changes the message; a right click goes on to close
        // it, without adding its own point.
        message_ = FullMessage;
        return;
    }
    if (!rightButton) return;
    pen_.lineTo(first_.x, first_.y);
    polygonFill();
    closed_ = true;
    message_ = ConfirmMessage;
}

void MaskDrawing::polygonFill() {
    const MapGrid& g = geometry_.grid();
    const MaskGridFrame frame{g.XCount, g.YCount, g.XSizeKm, g.YSizeKm};
    forEachCellInside(polygon_, frame, [this](int x, int y) {
        const CellRectangle c = geometry_.cell(x, y);
        fillRect(picture_, c.left, c.top, c.right, c.bottom, Green);
        s_.MaskData[x][y] = 0;
    });
}

}  // namespace tessel2
