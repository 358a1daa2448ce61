#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel2 {

// PNG pictures read through libpng, without Qt: libpng's own reasons reach
// the program's messages, and nothing of libpng's reaches stderr.

// What the PNG signature and the header chunk (IHDR) right after it say;
// nothing when the bytes do not start so.
struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int depth = 0;       // bits a sample (an index, for a palette)
    int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
};
std::optional<PngHeader> readPngHeader(std::string_view bytes);
// Whether the bytes start with the PNG signature.
bool startsAsPng(std::string_view bytes);

// A picture as 8-bit R, G, B, A, row by row from the top left.
struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The samples as stored, in every layout PNG has: grey levels as R = G = B
// (widened to 8 bits), 16-bit samples rounded to the nearest 8-bit value, a
// palette's colours in place of its indices, the transparency chunk (tRNS)
// as alpha, A 255 without alpha. No gamma or colour profile is applied.
// Throws Error naming the picture (`name`) when libpng cannot read it (the
// file cut short, a damaged chunk, with libpng's reason), when a pixel's
// palette index lies beyond the palette, and when the picture would take
// more than 256 MB (as Qt's readers refuse it). libpng's warnings (about
// ancillary chunks and trailing data, which no sample depends on) are
// dropped.
RgbaPicture decodePng(std::string_view bytes, const std::string& name);

}  // namespace tessel2
