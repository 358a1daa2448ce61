/*
 * Offers map decorations as options and draws those asked for onto a finished map picture.
 */
#include "cli/furniture_options.h"

#include "core/geo/dataset_frame.h"
#include "gis/map_furniture.h"
#include "imageio/terrain_pictures.h"

namespace tessel2::cli {

void addFurnitureOptions(CLI::App* command, FurnitureOptions& o) {
    command->add_flag("--scale-bar", o.scaleBar, "Draw a scale bar of a round length (ground metres at the centre)");
    command->add_flag("--north-arrow", o.northArrow, "Draw an arrow to true north at the map's centre");
    command->add_flag("--graticule", o.graticule, "Draw lines of longitude and latitude, labelled at the frame");
    command->add_option("--title", o.title, "Draw a title at the top of the map");
}

void drawRequestedFurniture(RgbImage& map, const AppState& s, const FurnitureOptions& options) {
    if (!options.any()) return;
    // The dataset's frame goes in together with the picture's own width and height, so the
    // furniture is laid out for exactly the pixels it is drawn on.
    drawMapFurniture(map, gis::mapFurniture({mapPictureFrame(s), map.width(), map.height()}, options));
}

}  // namespace tessel2::cli
