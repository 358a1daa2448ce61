#pragma once

#include "core/render/rgb_image.h"

class QImage;

namespace tessel2 {

// The same pixels as a QImage and back, for the programs that show pictures
// with Qt (the tessel2_imageio library, which links Qt) and the Qt module.
QImage toQImage(const RgbImage& image);
RgbImage fromQImage(const QImage& image);

}  // namespace tessel2
