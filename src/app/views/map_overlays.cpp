/*
 * Draws the session's vector layers and then, if any is switched on, the furniture, which
 * therefore lies on top; both are placed by the same frame.
 */
#include "app/views/map_overlays.h"

#include "commands/frame/session.h"
#include "gis/map_furniture.h"
#include "imageio/terrain_pictures.h"

namespace tessel2 {

void MapOverlays::drawOverlaysOver(RgbImage& map, const Session& session) const {
    drawVectorOverlays(map, frame_, session.Overlays);
    if (session.Furniture.any())
        drawMapFurniture(map, gis::mapFurniture({frame_, map.width(), map.height()}, session.Furniture));
}

}  // namespace tessel2
