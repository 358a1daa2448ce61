/*
 * Registers the options that describe a point on a dataset, then opens that dataset and finds the
 * point's cell. addPointOptions binds the fields for the parser; openAtPoint runs after parsing
 * and leaves the dataset and mask in the caller's state.
 */
#include "cli/terrain_options.h"

#include "cli/cli_support.h"
#include "commands/terrain/viewshed_layer.h"
#include "core/terrain/profile_frame.h"

namespace tessel2::cli {

// The output is not bound here, so the calling command adds its own.
void addPointOptions(CLI::App* command, PointOptions& o, const char* what) {
    command->add_option("IN", o.input, "The dataset (.ts2)")->required();
    command->add_option("--at", o.at, std::string(what) + " X,Y in km east and south of the north-west corner")
        ->delimiter(',')
        ->expected(2)
        ->required();
    command->add_flag("--lonlat", o.lonLat, "--at gives the longitude and latitude (a dataset placed in them)");
    command->add_option("--radius", o.radiusKm, "The greatest distance in km (default: the whole grid)");
    command->add_option("--curvature", o.curvature,
                        "The curvature coefficient, 1 minus the refraction (default 0.85714, as gdal_viewshed; 0: "
                        "a flat earth)");
    addMaskOption(command, o.mask);
}

GridCell openAtPoint(AppState& s, const PointOptions& o) {
    openDataset(s, o.input);
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    PointKm at{o.at[0], o.at[1]};
    // The frame is built from the loaded data, so this follows openDataset. Until converted, at
    // holds the longitude as x and the latitude as y.
    if (o.lonLat) {
        const ProfileFrame frame({s.dataView(), s.maskInForce(), s.XSizeKm, s.YSizeKm}, s.Georef);
        if (!frame.hasLonLat())
            throw UsageError("--lonlat は経緯度で位置づけられたデータにだけ指定できます: " + o.input,
                             "--lonlat needs a dataset georeferenced in longitude and latitude: " + o.input);
        at = frame.pointKm({o.at[0], o.at[1]});
    }
    return cellAtKm(s, at.x, at.y);
}

}  // namespace tessel2::cli
