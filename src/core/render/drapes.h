#pragma once

#include <optional>
#include <string>

#include "core/dataset/grid_view.h"
#include "core/render/class_division.h"
#include "core/render/color_scales.h"
#include "core/render/legend_file.h"
#include "core/render/relief.h"
#include "core/render/rgb_image.h"
#include "core/render/surface.h"

namespace tessel2 {

// Drapes: the shaded relief or the perspective surface of the dataset,
// coloured by something else. The relief or surface gives the light and
// shade (the shade level s of a cell, the brightness b of a triangle), the
// drape the hue: a colour rule (below) over its input, the second variable
// through a colour scale or its classes, category codes through a legend
// file, or a picture.

enum class DrapeKind {
    Spectral,       // SpectralScale; negative values missing when NegativeAsMissing
    SpectralRing,   // SpectralRingScale; the same
    NewAge,         // NewAgeDrapeScale; negative values ordinary
    ClassSpectral,  // classes of SpectralScale
    ClassNewAge,    // classes of NewAgeDrapeScale
    Category,       // colours of a legend file
    Image,          // the pixels of a picture of the grid's size
};

// A drape's colour rule: how it colours the draped values (SceneCells'
// draped), or its picture.
struct Drape {
    DrapeKind kind = DrapeKind::Spectral;
    float lower = 0, upper = 0;      // continuous drapes: the bounds of the scale
    ClassDivision classes;           // class drapes
    CategoryLegend legend;           // category drape
    RgbImage image;                  // image drape: XCount x YCount, cell (x, y) at pixel (x - 1, y - 1)
    bool negativeAsMissing = false;  // NegativeAsMissing, where the kind honours it (drapeHonoursMissing)
};

// What a relief or a surface is drawn over besides its parameters: the
// dataset's cells (its grid, its heights and the mask as the pictures show
// it; the surface draws its corner heights and reads no height), the second
// variable a drape colours by (not read by the image drape) and the names
// its labels show.
struct SceneCells {
    MapCells heights;
    GridView draped;
    PictureLabels labels;
};

bool isContinuousDrape(DrapeKind kind);
bool isClassDrape(DrapeKind kind);
// The scale of a continuous or class drape.
TColorTable drapeScale(DrapeKind kind);

enum class DrapeView { Relief, Surface };

// Whether negative values count as missing (with NegativeAsMissing set): the
// spectral and spectral ring drapes, and on the surface the spectral class drape.
bool drapeHonoursMissing(DrapeView view, DrapeKind kind);

// The colour of a draped cell (relief, level = shade level s) or triangle
// (surface, level = brightness b) whose base colour is c, inside or outside
// the mask. Each channel, with div the integer division:
// - ShadeColor inside and ShadeMaskedColor outside, the rule of every drape
//   but those below;
// - surface, new age: c b div 342 + b div 4 inside, c b div 1024 + b div 2
//   and 31 more blue outside; the class new age drape takes that outside rule;
// - image: 3 c level div 1024 + c div 4 inside (a quarter of the picture
//   stays unshaded), c level div 512 + 3 level div 8 and 31 more blue outside.
Rgb drapeColour(DrapeView view, DrapeKind kind, Rgb c, int level, bool inside);
// The colour of a missing value: on the relief the grey level div 2 + 63,
// then shaded as any drape colour; on the surface, inside the mask, that grey
// unshaded (outside the mask a missing value takes its ordinary colour).
Rgb missingDrapeColour(DrapeView view, int level, bool inside);
// A colour in the legend of a drape: the inside colour at level 200.
Rgb drapeLegendColour(DrapeView view, DrapeKind kind, Rgb c);

// The Relief View of a drape: the relief coloured by the drape, the labels
// (continuous drapes), the colour strip or the class or category boxes, and
// the window's client size.
ReliefPicture drawReliefDrape(const SceneCells& cells, const ReliefParams& params, const Drape& drape);

// MeanHeight of a drape: the sum of the corner heights over XCount x YCount
// (the plain surface takes their mean).
double DrapeMeanHeight(const CornerHeights& corners);

// The Surface View of a drape, in the same way (its picture a preview for a
// cornerStep above 1, see drawSurface).
SurfacePicture drawSurfaceDrape(const SceneCells& cells, const CornerHeights& corners, const SurfaceParams& params,
                                const Drape& drape, int cornerStep = 1);

// What the Relief View and the Surface View show, plain or draped: the one
// drawing that the menu commands, the views' redrawing and tessel2-cli share.
ReliefPicture drawReliefPicture(const SceneCells& cells, const ReliefParams& params, const std::optional<Drape>& drape);
SurfacePicture drawSurfacePicture(const SceneCells& cells, const CornerHeights& corners, const SurfaceParams& params,
                                  const std::optional<Drape>& drape, int cornerStep = 1);

}  // namespace tessel2
