#pragma once

#include "core/io/files.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The picture files the program writes, without Qt, each streamed to its
// file as it is encoded.

// A BMP of 24 bits a pixel: the 14-byte file header, the 40-byte
// BITMAPINFOHEADER, then the rows from the bottom up, B, G, R, each padded
// to a multiple of 4 bytes.
void writeBmp(const RgbImage& image, AtomicFileWriter& file, PictureResolution resolution = {});

// A PNG of 8-bit RGB, or of 8-bit grey levels when every pixel is grey (the
// same pixels, a third of the data to compress), deflated at zlib's level 4
// with libpng's own choice of filter for each row: byte for byte the files
// the program has always written.
void writePng(const RgbImage& image, AtomicFileWriter& file, PictureResolution resolution = {});

}  // namespace tessel2
