#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/render/map_furniture_layout.h"
#include "core/render/vector_overlay.h"

namespace tessel2 {

// The style dialog (TdlgOverlayStyle) as a command opens it: the layer's
// file, the style it starts from, and the attributes that may label the
// features (the label may also be none).
struct OverlayStyleRequest {
    std::string file;
    OverlayStyle initial;
    std::vector<std::string> attributes;
};

// Vector layers and the map's furniture over the map views (描画 > 重ね合わせ, 地図の体裁).
class OverlaysUi {
public:
    virtual ~OverlaysUi() = default;

    // The style dialog; nothing when cancelled. OK closes it only for a
    // colour written #rrggbb.
    virtual std::optional<OverlayStyle> askOverlayStyle(const OverlayStyleRequest& request) = 0;
    // The map layout dialog (TdlgMapLayout, 地図の体裁): the scale bar, the
    // north arrow, the graticule and the title; nothing when cancelled.
    virtual std::optional<FurnitureOptions> askMapLayout(const FurnitureOptions& initial) = 0;
    // Shows the layer list (TfrmOverlays, 重ね合わせの一覧), bringing it to the front.
    virtual void showOverlayList() = 0;
    // The session's layers or furniture changed: the Plane and Relief Views
    // draw their pictures again with them, and the layer list shows them.
    virtual void overlaysChanged() = 0;
};

}  // namespace tessel2
