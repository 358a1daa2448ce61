#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/import/elevation_tiles.h"
#include "core/io/files.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// Pictures on disk. They are written without Qt (picture_writers.h); PNG
// pictures are read through libpng (png_reader.h), the others through Qt's
// image readers, which the program loads on the first such picture it reads
// (qt_port.h). A picture file larger than 64 MB (a tile: 16 MB) is refused
// before it is read.

// Writes a picture as BMP or PNG, chosen by the file name's extension (BMP for
// anything but ".png"), recording the given resolution. Throws Error when the
// file cannot be written. Staged with a command's other outputs, or written alone.
void writeImage(StagedOutputs& out, const std::string& path, const RgbImage& image, PictureResolution resolution = {});
void writeImage(const std::string& path, const RgbImage& image, PictureResolution resolution = {});
// Writes a picture as BMP whatever the file name's extension, recording the
// given resolution.
void writeBmpImage(const std::string& path, const RgbImage& image, PictureResolution resolution = {});

// Reads a picture; throws Error naming the file when it cannot. A BMP must
// hold every pixel row its header promises: a file cut short is refused, not
// read with its missing rows black; so is a PNG (with libpng's reason). A
// PNG's alpha is dropped: the colours are those stored.
RgbImage readImage(const std::string& path);
// The same for a picture held in memory; `name` names it in messages.
RgbImage decodeImage(std::string_view bytes, const std::string& name);

struct ImageSize {
    long long width = 0;
    long long height = 0;
};
// The size of a picture as its header states it, without decoding the
// pixels (a BMP stored top-down counts its rows like any other); throws
// Error naming the file when it is no picture that can be read.
ImageSize readImageSize(const std::string& path);
ImageSize imageSizeOf(std::string_view bytes, const std::string& name);

// A picture for the image import (File > Import > BMP, tessel2-cli import
// bmp): a picture whose header states a side over MaxGridCount pixels is
// refused with PictureTooLargeError before its pixels are decoded; then it is
// read as readImage reads it.
RgbImage readImportPicture(const std::string& path);
RgbImage decodeImportPicture(std::string_view bytes, const std::string& name);

// A picture to drape over a grid of xCount x yCount cells, read as
// readImportPicture reads it. Nothing when its size differs from the grid's:
// told from its header, before any pixel is decoded.
std::optional<RgbImage> readDrapePicture(const std::string& path, int xCount, int yCount);

// An elevation tile: a PNG of 8-bit colours (RGB, RGBA or a palette), its
// pixels as R, G, B, A bytes exactly as stored. Throws Error naming the file
// when it is no PNG, when its colours are grey levels or of 16 bits, when its
// header states another size than 256 x 256, and when it cannot be decoded
// (see decodePng).
TilePicture readTilePicture(const std::string& path);
TilePicture decodeTilePicture(std::string_view bytes, const std::string& name);

}  // namespace tessel2
