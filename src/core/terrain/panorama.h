#pragma once

#include <vector>

#include "core/render/rgb_image.h"
#include "core/render/scene/light_angles.h"
#include "core/terrain/sight_frame.h"

namespace tessel2 {

// The view from an eye on the terrain as a cylindrical panorama: the
// picture's x proportional to the azimuth, its y to the elevation angle.

inline constexpr int PanoramaWidth = 1800;
inline constexpr int PanoramaHeight = 450;

struct PanoramaParams {
    Eye eye;                     // the cell, 1.6 m above its ground, the greatest distance, the curvature
    double azimuth = 0;          // of the view's centre, degrees clockwise from north
    double fieldOfView = 360;    // degrees across the picture, 30..360
    double exaggeration = 1;     // the vertical scale over the horizontal one
    LightAngles light{315, 45};  // the relief's light
};

// Where directions fall in the picture. Columns cover equal steps of
// azimuth; rows the same steps of elevation divided by the exaggeration.
// The rows are placed so that the highest point of the skyline lies
// SkylineTop rows below the top, leaving the sky above it for labels.
struct PanoramaFrame {
    static constexpr double SkylineTop = PanoramaHeight / 5.0;

    double leftAzimuth = 0;       // at the picture's left edge, degrees
    double degreesPerColumn = 0;  // field of view / width
    double rowsPerDegree = 0;     // exaggeration / degreesPerColumn
    double horizonRow = 0;        // the y of elevation 0 (y down; may lie outside the picture)

    // The azimuth at the middle of a column.
    double azimuthOf(int column) const { return leftAzimuth + (column + 0.5) * degreesPerColumn; }
    // The x of an azimuth, 0..360 / degreesPerColumn from the left edge
    // clockwise: inside the picture below PanoramaWidth.
    double xOf(double azimuth) const;
    double yOf(double elevation) const { return horizonRow - elevation * rowsPerDegree; }
};

struct Panorama {
    RgbImage picture;  // PanoramaWidth x PanoramaHeight
    PanoramaFrame frame;
    // For every column the skyline's elevation in degrees: the largest
    // elevation angle of the terrain along the column's ray (-90 where the
    // ray meets no ground). The picture's first ground row in the column is
    // the first whose middle lies at or below it.
    std::vector<double> skyline;
};

// The picture: the ground shaded with the relief's light and, farther away,
// mixed with the colour of the haze (the aerial perspective, on a scale of
// the greatest distance or of the farthest cell); the sky above the
// skyline. Each column follows its ray from the eye outwards: a sample whose
// elevation angle (atan((height - curvature's lowering - eye) / distance))
// rises above all before it paints the rows up to its own, so nearer ground
// hides what lies behind it. Cells outside the mask are ground like any
// other; the mask only refuses an eye on them. Refusals as sightFrame, and
// an Error for a field of view outside 30..360, an azimuth that is no
// finite number, an exaggeration that is not positive and finite, or a grid
// of fewer than 2 cells along an axis.
Panorama drawPanorama(const GridView& view, const MaskView& mask, CellSpacing spacing, const PanoramaParams& p);

// The sky's colour in a row: light at the bottom of the picture, deeper blue
// towards the top.
Rgb panoramaSky(int row);

}  // namespace tessel2
