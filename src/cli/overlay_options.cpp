/*
 * Registers --overlay and turns its values into styled layers ready to draw. addOverlayOption
 * gathers the raw texts while the command line is parsed; readOverlays later splits them through
 * overlayRequest and reads the files against a dataset that must already be open, as the placing
 * uses its georeference and cell counts.
 */
#include "cli/overlay_options.h"

#include "core/error.h"
#include "gis/vector_import.h"

namespace tessel2::cli {

CLI::Option* addOverlayOption(CLI::App* command, std::vector<std::string>& overlays) {
    return command->add_option("--overlay", overlays,
                               "Draw a vector file's features over the map (GPX, GeoJSON, KML, Shapefile, GeoPackage, "
                               "CSV), FILE[:STYLE] with STYLE such as color=#d00000,width=2,size=7,label=name; "
                               "repeatable")
        ->expected(1)
        ->take_all();
}

OverlayRequest overlayRequest(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    // map.gpx:width=2 splits into map.gpx and width=2; C:/map.gpx has no = after its colon and
    // stays whole, with a default style.
    if (colon == std::string::npos || text.find('=', colon) == std::string::npos) return {text, {}};
    try {
        return {text.substr(0, colon), parseOverlayStyle(std::string_view(text).substr(colon + 1))};
    } catch (const Error& e) {
        throw UsageError("--overlay " + text + ": " + e.japanese(), "--overlay " + text + ": " + e.english());
    }
}

std::vector<VectorOverlay> readOverlays(const AppState& s, const std::vector<std::string>& overlays) {
    std::vector<VectorOverlay> read;
    for (const std::string& text : overlays) {
        OverlayRequest request = overlayRequest(text);
        VectorLayer layer = gis::readVectorLayer(request.file, s.Georef, s.XCount, s.YCount);
        // The notice needs the layer intact, so it comes before the move below.
        printNote(unplacedNotice(layer));
        read.push_back(makeOverlay(std::move(layer), request.style));
    }
    return read;
}

}  // namespace tessel2::cli
