#pragma once

#include "core/geo/georeference.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

struct Session;

// What a map view (the Plane View, the Relief View) draws over its picture:
// the session's vector layers (描画 > 重ね合わせ), placed by the frame of the
// picture as the view drew it, and the map's furniture (地図の体裁), drawn
// again over every picture it draws.
// Other drawings over the maps join drawOverlaysOver.
class MapOverlays {
public:
    virtual ~MapOverlays() = default;
    // The layers changed: the view draws its picture again.
    virtual void overlaysChanged() = 0;

protected:
    explicit MapOverlays(const Georeference& frame) : frame_(frame) {}
    // The layers and the furniture over a map picture, as tessel2-cli draws them.
    void drawOverlaysOver(RgbImage& map, const Session& session) const;

private:
    Georeference frame_;
};

}  // namespace tessel2
