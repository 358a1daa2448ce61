#pragma once

#include <memory>

#include "core/render/plane_maps.h"
#include "core/terrain/contour_overlay.h"

namespace tessel2 {

// The contours a view draws over its picture (描画 > 等高線): the lines made
// once by the command, drawn again over every picture the view draws.
class ContourLayer {
public:
    virtual ~ContourLayer() = default;

    const ContourOverlay* contours() const { return contours_.get(); }
    // Shows these lines from now on (none: takes them away) and redraws.
    void setContours(std::shared_ptr<const ContourOverlay> contours) {
        contours_ = std::move(contours);
        contoursChanged();
    }

protected:
    // The lines over a map picture of `grid` (a plane map, a relief), as the
    // batch tool draws them.
    void drawContoursOver(RgbImage& map, const MapGrid& grid) const;
    // The view draws its picture again with the lines as they now are.
    virtual void contoursChanged() = 0;

private:
    std::shared_ptr<const ContourOverlay> contours_;
};

}  // namespace tessel2
