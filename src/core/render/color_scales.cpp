/*
 * Builds the colour tables from linear segments, finds a value's table entry and mixes colours
 * with shade. The channel formulas yield 0..255 for channels and shade levels in that range, and
 * rgb relies on this because it keeps only the low eight bits. ScaleIndexer prepares a fast path
 * in its constructor and falls back on ScaleIndex where that path cannot decide.
 */
#include "core/render/color_scales.h"

#include <cmath>

namespace tessel2 {

namespace {

Rgb rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

}  // namespace

TColorTable GrayScale() {
    TColorTable t;
    for (int i = 0; i < 256; ++i) t[i] = rgb(i, i, i);
    return t;
}

TColorTable SpectralScale() {
    TColorTable t;
    for (int i = 0; i < 64; ++i) t[i] = rgb(63, 3 * i, 253);
    for (int i = 64; i < 128; ++i) t[i] = rgb(63, 189, 253 - 3 * (i - 64));
    for (int i = 128; i < 192; ++i) t[i] = rgb(63 + 3 * (i - 128), 189, 63);
    for (int i = 192; i < 256; ++i) t[i] = rgb(253, 189 - 3 * (i - 192), 63);
    return t;
}

// The segments hold 43, 43, 42, 42, 43 and 43 entries. Entry 255 comes out as (59, 4, 253), one
// step of green away from entry 0 at (59, 0, 253), so the two ends of the range nearly meet.
TColorTable SpectralRingScale() {
    TColorTable t;
    for (int i = 0; i <= 42; ++i) t[i] = rgb(59, 4 * i, 253);
    for (int i = 43; i <= 85; ++i) t[i] = rgb(60, 168, 253 - 4 * (i - 43));
    for (int i = 86; i <= 127; ++i) t[i] = rgb(61 + 4 * (i - 86), 168, 85);
    for (int i = 128; i <= 169; ++i) t[i] = rgb(226, 168 - 4 * (i - 128), 85);
    for (int i = 170; i <= 212; ++i) t[i] = rgb(227, 4, 85 + 4 * (i - 170));
    for (int i = 213; i <= 255; ++i) t[i] = rgb(227 - 4 * (i - 213), 4, 253);
    return t;
}

TColorTable NewAgeScale() {
    TColorTable t;
    for (int i = 0; i < 64; ++i) t[i] = rgb(0, 0, 4 * i);
    for (int i = 64; i < 128; ++i) t[i] = rgb(4 * (i - 64), 0, 252 - 2 * (i - 64));
    for (int i = 128; i < 192; ++i) t[i] = rgb(252, 4 * (i - 128), 128 - 2 * (i - 128));
    for (int i = 192; i < 256; ++i) t[i] = rgb(252, 252, 4 * (i - 192));
    return t;
}

TColorTable NewAgeDrapeScale() {
    TColorTable t = NewAgeScale();
    // Entry 63 becomes 63 + 189 = 252 blue, which meets entry 64 of NewAgeScale, also (0, 0, 252).
    for (int i = 0; i < 64; ++i) t[i] = rgb(0, 0, 63 + 3 * i);
    return t;
}

TColorTable LightSpectralScale() {
    TColorTable t;
    for (int i = 0; i < 64; ++i) t[i] = rgb(63, 63 + 3 * i, 253);
    for (int i = 64; i < 128; ++i) t[i] = rgb(63, 253, 253 - 3 * (i - 64));
    for (int i = 128; i < 192; ++i) t[i] = rgb(63 + 3 * (i - 128), 253, 63);
    for (int i = 192; i < 256; ++i) t[i] = rgb(253, 253 - 3 * (i - 192), 63);
    return t;
}

int ScaleIndex(float v, float lower, float upper) {
    const long double range = static_cast<long double>(upper) - lower;
    if (range == 0) return 0;
    const long double q = (static_cast<long double>(v) - lower) / range * 256;
    // Clamp before converting, so that huge quotients and NaN stay defined.
    if (!(q >= 0)) return 0;
    // A value equal to upper gives 256, one past the table; the middle of the range gives 128.
    if (q >= 256) return 255;
    return static_cast<int>(q);
}

ScaleIndexer::ScaleIndexer(float lower, float upper) : lower_(lower), upper_(upper) {
    const double range = static_cast<double>(upper) - lower;
    // Equal bounds divide by zero here; the resulting infinity is not used, since fast_ is then
    // false.
    factor_ = 256.0 / range;
    // Equal or infinite bounds are left to the exact rule.
    fast_ = range != 0 && std::isfinite(range) && std::isfinite(factor_);
}

Rgb HalfMaskedColor(Rgb c) { return rgb(c.r / 2, c.g / 2, c.b / 2 + 63); }

Rgb DimMaskedColor(Rgb c) { return rgb(c.r / 4 + 63, c.g / 4 + 63, c.b / 4 + 63); }

// White at level 200 gives 51000 / 512 = 99, plus 100, so 199 in each channel.
Rgb ShadeColor(Rgb c, int s) { return rgb(c.r * s / 512 + s / 2, c.g * s / 512 + s / 2, c.b * s / 512 + s / 2); }

Rgb ShadeMaskedColor(Rgb c, int s) {
    return rgb(c.r * s / 2048 + s / 2, c.g * s / 2048 + s / 2, c.b * s / 2048 + s / 2 + 31);
}

std::uint32_t colorCode(Rgb c) { return std::uint32_t(c.b) << 16 | std::uint32_t(c.g) << 8 | c.r; }

Rgb colorFromCode(std::uint32_t code) {
    return rgb(static_cast<int>(code & 0xFF), static_cast<int>(code >> 8 & 0xFF), static_cast<int>(code >> 16 & 0xFF));
}

}  // namespace tessel2
