#pragma once

#include <array>
#include <cstdint>

#include "core/render/rgb_image.h"

namespace tessel2 {

// A colour scale: entry 0 belongs to the lower bound of the range, entry 255
// to the upper bound.
using TColorTable = std::array<Rgb, 256>;

// The scales, built by their segment rules (integer arithmetic throughout).
TColorTable GrayScale();           // (i, i, i)
TColorTable SpectralScale();       // blue, cyan, green, yellow, red
TColorTable SpectralRingScale();   // a hue ring that returns to blue, for cyclic values such as aspect
TColorTable NewAgeScale();         // black, blue, magenta, yellow, white
TColorTable NewAgeDrapeScale();    // NewAgeScale whose dark end stays visible under shading
TColorTable LightSpectralScale();  // the hue axis of the lightness-hue map

// The entry of value v on a scale from lower to upper:
// Trunc((v - lower) / (upper - lower) * 256) clamped to 0..255, computed in
// extended precision. Equal bounds give entry 0 for every value (there is no
// range to spread over); inverted bounds run the scale backwards.
int ScaleIndex(float v, float lower, float upper);

// ScaleIndex for many values with the same bounds. It gives exactly the
// entries ScaleIndex gives, at the cost of a double division for most values
// (extended precision only decides the values that fall next to a boundary
// between two entries).
class ScaleIndexer {
public:
    ScaleIndexer(float lower, float upper);
    int operator()(float v) const {
        if (fast_) {
            const double q = (static_cast<double>(v) - lower_) * factor_;
            if (!(q >= 1 - Margin)) return 0;  // below the first boundary, or NaN
            if (q > 255 + Margin) return 255;
            // Far enough from a whole number, double and extended precision truncate alike.
            const int i = static_cast<int>(q);
            const double fraction = q - i;
            if (fraction > Margin && fraction < 1 - Margin) return i;
        }
        return ScaleIndex(v, lower_, upper_);
    }

private:
    static constexpr double Margin = 1e-9;
    float lower_, upper_;
    double factor_ = 0;
    bool fast_ = false;
};

// Colours of cells outside the mask.
// (R div 2, G div 2, B div 2 + 63): the gray and green-red plane maps and the plain relief.
Rgb HalfMaskedColor(Rgb c);
// (R div 4 + 63, G div 4 + 63, B div 4 + 63): the colour-scale, class, category and lightness-hue maps.
Rgb DimMaskedColor(Rgb c);

// A colour shaded by relief with the shade level s (0..255): each channel c
// becomes (c * s) div 512 + s div 2. ShadeColor(colour, 200) is a drape's legend colour.
Rgb ShadeColor(Rgb c, int s);
// The same for a cell outside the mask: (c * s) div 2048 + s div 2, and 31 more blue.
Rgb ShadeMaskedColor(Rgb c, int s);

// Colours as stored in legend files: the 24-bit integer B * 65536 + G * 256 + R.
std::uint32_t colorCode(Rgb c);
Rgb colorFromCode(std::uint32_t code);

}  // namespace tessel2
