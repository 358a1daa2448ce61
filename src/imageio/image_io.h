#pragma once

#include <string>

#include "core/render/rgb_image.h"

class QImage;

namespace tessel2 {

// Pictures on disk, through Qt's image readers and writers.

// Writes a picture as BMP or PNG, chosen by the file name's extension (BMP for
// anything but ".png"). Throws Error when the file cannot be written.
void writeImage(const std::string& path, const RgbImage& image);
// Writes a picture as BMP whatever the file name's extension.
void writeBmpImage(const std::string& path, const RgbImage& image);

// Reads a picture; throws Error naming the file when it cannot.
RgbImage readImage(const std::string& path);

struct ImageSize {
    int width = 0;
    int height = 0;
};
// The size of a picture as its header states it, without decoding the
// pixels; throws Error naming the file when it is no picture Qt can read.
ImageSize readImageSize(const std::string& path);

QImage toQImage(const RgbImage& image);
RgbImage fromQImage(const QImage& image);

}  // namespace tessel2
