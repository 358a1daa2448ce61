#include "app/views/map_overlays.h"

#include "commands/frame/session.h"
#include "imageio/terrain_pictures.h"

namespace tessel2 {

void MapOverlays::drawOverlaysOver(RgbImage& map, const Session& session) const {
    drawVectorOverlays(map, frame_, session.Overlays);
}

}  // namespace tessel2
