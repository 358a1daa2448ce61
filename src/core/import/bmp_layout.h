#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessel2 {

// What the headers of a BMP file say about its pixels.
struct BmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;   // rows, whichever way they are stored
    bool topDown = false;      // a negative height in the header: the first row stored is the top one
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, ...
    std::uint32_t pixelOffset = 0;  // where the pixel data begin
};

// The layout of a BMP file from its first bytes (the file header and the
// bitmap header: 54 bytes hold them for the usual files, 138 for any).
// Nothing when the bytes are not the start of a BMP file or end within its
// headers.
std::optional<BmpLayout> readBmpLayout(std::string_view bytes);

// The number of bytes a BMP file must hold for the pixel data its headers
// promise: for uncompressed pictures the pixel offset plus every padded row.
// Nothing for run-length encoded pictures, whose length only the data tell.
std::optional<std::uint64_t> bmpBytesNeeded(const BmpLayout& layout);

// Whether the run-length encoded data from the layout's pixel offset reach
// the end of the picture (an end-of-bitmap code, or the last row ended)
// before the bytes end.
bool bmpRunsComplete(const BmpLayout& layout, std::string_view bytes);

}  // namespace tessel2
