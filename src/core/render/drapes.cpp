/*
 * Draws the relief or the surface coloured by a second variable, by category codes or by a
 * picture. A cell's value first becomes a small base number (scale entry, class or category), and
 * a table built once per drawing turns base, light level and side of the mask into the final
 * colour; a picture goes through a table per channel instead. drawRelief and drawSurface supply
 * the geometry and the light and call back for colours: the relief by column and then by row and
 * level, the surface first for a packed word per cell and then for a colour from word and
 * brightness. Legend strips and class boxes pass through the same channel rules at level 200, so
 * they match the drawing.
 */
#include "core/render/drapes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/render/cell_painting.h"
#include "core/render/plane_maps.h"
#include "core/render/scene/projection.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// Narrowing wraps modulo 256, so callers must hand in values of 0..255; the channel rules are
// bounded to keep to this.
std::uint8_t byte(int v) { return static_cast<std::uint8_t>(v); }

// One channel c at level l by the given rule; the outside rules add 31 blue afterwards.
enum class ChannelRule { Shade, ShadeMasked, NewAgeInside, HalfOutside, ImageInside, ImageOutside };
// With c and l in 0..255 no rule exceeds 254, so no clamping is needed. Each term is truncated on
// its own, and the product is taken before the division: Shade of c = 255 at l = 255 is 65025 /
// 512 + 255 / 2 = 127 + 127 = 254. Merging the terms would shift some results by one.
int channel(ChannelRule rule, int c, int l) {
    switch (rule) {
        case ChannelRule::Shade: return c * l / 512 + l / 2;
        case ChannelRule::ShadeMasked: return c * l / 2048 + l / 2;
        case ChannelRule::NewAgeInside: return c * l / 342 + l / 4;
        case ChannelRule::HalfOutside: return c * l / 1024 + l / 2;
        case ChannelRule::ImageInside: return 3 * c * l / 1024 + c / 4;
        case ChannelRule::ImageOutside: return c * l / 512 + 3 * l / 8;
    }
    // No enumerator reaches this; it only gives the function a value on every path.
    return 0;
}

// The picture is settled first because its rules are the same in both views. The surface
// exceptions come next, and what they do not catch falls through to the common pair: the class new
// age drape inside the mask, for instance, and both new age drapes on the relief.
ChannelRule ruleOf(DrapeView view, DrapeKind kind, bool inside) {
    if (kind == DrapeKind::Image) return inside ? ChannelRule::ImageInside : ChannelRule::ImageOutside;
    if (view == DrapeView::Surface) {
        if (kind == DrapeKind::NewAge) return inside ? ChannelRule::NewAgeInside : ChannelRule::HalfOutside;
        if (kind == DrapeKind::ClassNewAge && !inside) return ChannelRule::HalfOutside;
    }
    return inside ? ChannelRule::Shade : ChannelRule::ShadeMasked;
}

// The extra blue is added before narrowing. The largest outside channel is 222 (ImageOutside at
// 255 and 255), so 222 + 31 = 253 still fits a byte.
Rgb applyRule(ChannelRule rule, Rgb c, int l, bool inside) {
    const int blue = inside ? 0 : 31;
    return {byte(channel(rule, c.r, l)), byte(channel(rule, c.g, l)), byte(channel(rule, c.b, l) + blue)};
}

// Every colour a drape of base colours gives, built once per drawing: base
// colour i at level 0..255, inside and outside the mask; base `missing()`
// is the grey of a missing value. A cell then costs one lookup.
class ShadedPalette {
public:
    // missing_ must stay declared before table_, since members are initialised in declaration
    // order and the table's size is computed from it. A scale of 256 bases gives 257 * 2 * 256 =
    // 131584 entries, the last 512 of them for the missing grey.
    ShadedPalette(DrapeView view, DrapeKind kind, const std::vector<Rgb>& bases)
        : missing_(static_cast<int>(bases.size())), table_(static_cast<size_t>(missing_ + 1) * 2 * 256) {
        for (int b = 0; b <= missing_; ++b)
            for (const bool inside : {true, false})
                for (int l = 0; l < 256; ++l)
                    table_[index(b, l, inside)] =
                        b < missing_ ? drapeColour(view, kind, bases[b], l, inside) : missingDrapeColour(view, l, inside);
    }
    int missing() const { return missing_; }
    Rgb operator()(int base, int level, bool inside) const { return table_[index(base, level, inside)]; }

private:
    // Level varies fastest, then the side of the mask, then the base: base 3 outside at level 10
    // is (3 * 2 + 1) * 256 + 10 = 1802. Nothing checks the range, so base must be in 0..missing()
    // and level in 0..255.
    static size_t index(int base, int level, bool inside) {
        return (static_cast<size_t>(base) * 2 + (inside ? 0 : 1)) * 256 + static_cast<size_t>(level);
    }
    int missing_;
    std::vector<Rgb> table_;
};

// The image drape's colours, channel by channel: every channel value at
// every level, inside and outside, built once per drawing.
class ImageShading {
public:
    // A picture can hold far more colours than a palette could list, but a channel has just 256
    // values, so 2 * 256 * 256 bytes cover them. The 31 extra blue is left out of the table so
    // that red, green and blue can share it.
    explicit ImageShading(DrapeView view) : table_(2 * 256 * 256) {
        for (const bool inside : {true, false}) {
            const ChannelRule rule = ruleOf(view, DrapeKind::Image, inside);
            for (int c = 0; c < 256; ++c)
                for (int l = 0; l < 256; ++l) table_[index(c, l, inside)] = byte(channel(rule, c, l));
        }
    }
    Rgb operator()(Rgb c, int level, bool inside) const {
        return {table_[index(c.r, level, inside)], table_[index(c.g, level, inside)],
                byte(table_[index(c.b, level, inside)] + (inside ? 0 : 31))};
    }

private:
    // The inside half comes first and the outside half starts at 65536; within a half, the level
    // varies fastest.
    static size_t index(int c, int level, bool inside) {
        return ((inside ? 0 : 256 * 256) + static_cast<size_t>(c) * 256) + static_cast<size_t>(level);
    }
    std::vector<std::uint8_t> table_;
};

// Keeps the 256 entries in order, so an index from ScaleIndexer is directly a valid base of the
// palette.
std::vector<Rgb> scaleColours(DrapeKind kind) {
    const TColorTable table = drapeScale(kind);
    return {table.begin(), table.end()};
}

// The categories' colours as palette bases: category k at k, and black at
// CategoryBlack for the cells before any cell with a colour of its own.
// NoOwnColour marks a cell whose code has no colour.
constexpr int CategoryBlack = MaxCategory + 1;
// Shares a byte with the category numbers and CategoryBlack, so it must differ from all of them;
// raising MaxCategory has to leave this value free.
constexpr std::uint8_t NoOwnColour = 0xFF;
std::vector<Rgb> categoryColours(const CategoryLegend& legend) {
    std::vector<Rgb> colours(CategoryBlack + 1, Rgb{0, 0, 0});
    for (int k = 0; k <= MaxCategory; ++k) colours[k] = colorFromCode(legend.LegendCategories[k].colorCode);
    return colours;
}

// The base colour of a cell's value on a continuous drape: a scale entry, or missing.
class ContinuousBase {
public:
    // The missing base is an index into the palette passed here, so the bases this object returns
    // are to be looked up in that same palette.
    ContinuousBase(const Drape& d, DrapeView view, const ShadedPalette& palette)
        : index_(d.lower, d.upper),
          missing_(d.negativeAsMissing && drapeHonoursMissing(view, d.kind)),
          view_(view),
          missingBase_(palette.missing()) {}
    int operator()(float v, bool inside) const {
        // On the surface only an inside triangle shows a missing value. No
        // branch on the value: negative values come and go at random.
        const int entry = index_(v);
        // The bitwise operators evaluate every operand, which avoids the jumps that && and ||
        // would bring. With missing values honoured, -3 inside the mask gives the palette's grey
        // in both views; outside it gives the grey on the relief but the ordinary scale entry on
        // the surface. NaN is not below 0 and keeps its entry.
        const bool missing = missing_ & (v < 0) & (inside | (view_ == DrapeView::Relief));
        return missing ? missingBase_ : entry;
    }

private:
    ScaleIndexer index_;
    bool missing_;
    DrapeView view_;
    int missingBase_;
};

// The base of a class drape: class k at k - 1, or missing.
class ClassBase {
public:
    // Holds a reference to the drape's classes, so the Drape must outlive this object.
    ClassBase(const Drape& d, DrapeView view, const ShadedPalette& palette)
        : classes_(d.classes),
          missing_(d.negativeAsMissing && drapeHonoursMissing(view, d.kind)),
          missingBase_(palette.missing()) {}
    // The view need not be tested here, because drapeHonoursMissing accepts a class drape on the
    // surface only. With no classes at all, classOf gives 1 and thus base 0, which in a palette
    // without bases is the missing grey.
    int operator()(float v, bool inside) const {
        const int k = classes_.classOf(v) - 1;
        return missing_ & (v < 0) & inside ? missingBase_ : k;
    }

private:
    const ClassDivision& classes_;
    bool missing_;
    int missingBase_;
};

// "name(unit)" of the draped variable and, for a class legend's title, "name（unit）".
std::string withUnit(const VariableLabel& v) { return v.name + "(" + v.unit + ")"; }
std::string classTitle(const VariableLabel& v) { return v.name + "（" + v.unit + "）"; }

// Keeps the order, so the legend colour at index k - 1 still belongs to class k.
std::vector<Rgb> legendColours(DrapeView view, DrapeKind kind, const std::vector<Rgb>& colours) {
    std::vector<Rgb> out;
    for (const Rgb c : colours) out.push_back(drapeLegendColour(view, kind, c));
    return out;
}

RgbImage legendStrip(DrapeView view, DrapeKind kind) {
    TColorTable table = drapeScale(kind);
    for (Rgb& c : table) c = drapeLegendColour(view, kind, c);
    return DrawLegendStrip(table);
}

// Agrees with the Shade rule that category cells inside the mask get, taken at level 200: a white
// channel becomes 255 * 200 / 512 + 100 = 199.
Rgb categoryBoxColour(Rgb c) { return ShadeColor(c, 200); }

}  // namespace

// The drawing functions choose palette, labels and legend by this test and isClassDrape; Category
// and Image answer false to both and are handled apart.
bool isContinuousDrape(DrapeKind kind) {
    return kind == DrapeKind::Spectral || kind == DrapeKind::SpectralRing || kind == DrapeKind::NewAge;
}

bool isClassDrape(DrapeKind kind) { return kind == DrapeKind::ClassSpectral || kind == DrapeKind::ClassNewAge; }

// Category and Image have no scale of their own and fall out of the switch to the gray one.
TColorTable drapeScale(DrapeKind kind) {
    switch (kind) {
        case DrapeKind::Spectral:
        case DrapeKind::ClassSpectral: return SpectralScale();
        case DrapeKind::SpectralRing: return SpectralRingScale();
        case DrapeKind::NewAge:
        case DrapeKind::ClassNewAge: return NewAgeDrapeScale();
        case DrapeKind::Category:
        case DrapeKind::Image: break;
    }
    return GrayScale();
}

// Tells only what the kind allows; callers combine it with the drape's negativeAsMissing before
// treating a value as missing.
bool drapeHonoursMissing(DrapeView view, DrapeKind kind) {
    return kind == DrapeKind::Spectral || kind == DrapeKind::SpectralRing ||
           (view == DrapeView::Surface && kind == DrapeKind::ClassSpectral);
}

Rgb drapeColour(DrapeView view, DrapeKind kind, Rgb c, int level, bool inside) {
    return applyRule(ruleOf(view, kind, inside), c, level, inside);
}

// At level 200 the grey is 200 / 2 + 63 = 163. The surface shows it as it is; the relief shades it
// to 163 * 200 / 512 + 100 = 163 inside, and outside to 163 * 200 / 2048 + 100 = 115 with blue
// 146.
Rgb missingDrapeColour(DrapeView view, int level, bool inside) {
    const std::uint8_t g = byte(level / 2 + 63);
    const Rgb grey{g, g, g};
    if (view == DrapeView::Surface) return grey;
    return inside ? ShadeColor(grey, level) : ShadeMaskedColor(grey, level);
}

Rgb drapeLegendColour(DrapeView view, DrapeKind kind, Rgb c) { return drapeColour(view, kind, c, 200, true); }

ReliefPicture drawReliefDrape(const SceneCells& cells, const ReliefParams& params, const Drape& d) {
    constexpr DrapeView view = DrapeView::Relief;
    const MapGrid& g = cells.heights.grid;
    const CellColumns draped(cells.draped, cells.heights.mask);
    const int M = MapWidth(g.XSizeKm, g.YSizeKm);
    ReliefPicture p;
    if (isContinuousDrape(d.kind)) {
        const ShadedPalette palette(view, d.kind, scaleColours(d.kind));
        const ContinuousBase base(d, view, palette);
        // The outer callback runs for a column and returns the one for its cells. The column is
        // captured by value because the inner callback outlives the outer call, whose locals would
        // be gone; palette and base are captured by reference and live until drawRelief has
        // returned.
        p = drawRelief(cells.heights, params, [&](int x) {
            return [&, column = draped(x)](int y, int level) {
                const bool inside = column.inside(y);
                return palette(base(column.value(y), inside), level, inside);
            };
        });
        // Set after the drawing, since the assignment from drawRelief replaces the whole of p.
        p.clientWidth = std::max(M + 16, 456);
        p.clientHeight = 688;
        p.regionName = cells.labels.region;
        p.variableName = withUnit(cells.labels.second);
        p.minText = FormatValue(d.lower);
        p.maxText = FormatValue(d.upper);
        p.strip = legendStrip(view, d.kind);
    } else if (isClassDrape(d.kind)) {
        const ShadedPalette palette(view, d.kind, d.classes.ClassColors);
        const ClassBase base(d, view, palette);
        p = drawRelief(cells.heights, params, [&](int x) {
            return [&, column = draped(x)](int y, int level) {
                const bool inside = column.inside(y);
                return palette(base(column.value(y), inside), level, inside);
            };
        });
        // Only the width is widened for the legend; the client height stays as drawRelief returned
        // it.
        p.clientWidth = M + 180;
        p.legend = DrawClassLegend(M, legendColours(view, d.kind, d.classes.ClassColors), cells.labels.region,
                                   classTitle(cells.labels.second), d.classes.D);
    } else if (d.kind == DrapeKind::Category) {
        const ShadedPalette palette(view, d.kind, categoryColours(d.legend));
        // Each cell's own category, then, in painting order (rows from the
        // top, cells from the left), the colour of the cell before for a cell
        // without one.
        std::vector<std::uint8_t> bases = cellValues<std::uint8_t>(g, [&](int x, int y) {
            // The mask is not consulted, so a cell outside it also passes its category on to the
            // cells after it.
            const auto k = d.legend.categoryOf(draped(x).value(y));
            return k ? static_cast<std::uint8_t>(*k) : NoOwnColour;
        });
        // Runs on across row ends: the cells none, 2, none, none, 5 become black, 2, 2, 2, 5. It
        // is finished before drawRelief starts, because that asks by column while the rule follows
        // the rows.
        std::uint8_t last = CategoryBlack;
        for (std::uint8_t& b : bases) {
            if (b != NoOwnColour) last = b;
            b = last;
        }
        p = drawRelief(cells.heights, params, [&](int x) {
            return [&, x, column = draped(x)](int y, int level) {
                // Rows lie one after another and x and y count from 1: with XCount = 10, the cell
                // x = 3, y = 2 is at 1 * 10 + 2 = 12.
                return palette(bases[static_cast<size_t>(y - 1) * g.XCount + (x - 1)], level, column.inside(y));
            };
        });
        p.clientWidth = std::max(M + 180, 600);
        p.legend = DrawCategoryLegend(M, d.legend, categoryBoxColour);
    } else {
        const ImageShading shading(view);
        p = drawRelief(cells.heights, params, [&](int x) {
            return [&, x, column = draped(x)](int y, int level) {
                return shading(d.image.at(x - 1, y - 1), level, column.inside(y));
            };
        });
        p.clientWidth = std::max(M + 16, 456);
    }
    return p;
}

// Converting xCount first makes the product a double, so a large grid cannot overflow int.
double DrapeMeanHeight(const CornerHeights& c) { return c.sum / (static_cast<double>(c.xCount) * c.yCount); }

namespace {

// A cell's word on the surface: its base colour and whether it lies inside the mask.
constexpr std::uint32_t InsideBit = 1u << 24;
// The base must fit the low 24 bits, or it would spill into InsideBit. Picture colours use all 24:
// pure red inside the mask is 0x10000FF.
std::uint32_t word(int base, bool inside) { return static_cast<std::uint32_t>(base) | (inside ? InsideBit : 0); }
int baseOf(std::uint32_t w) { return static_cast<int>(w & 0xFFFFFF); }
bool insideOf(std::uint32_t w) { return (w & InsideBit) != 0; }

// Every branch hands drawSurface two callbacks, one from cell to word and one from word and
// brightness to colour. Whatever the second needs to know about the cell has to be packed into the
// word by the first.
RgbImage paintSurfaceDrape(const SceneCells& cells, const CornerHeights& corners, const SurfaceParams& params,
                           const Drape& d, int step) {
    constexpr DrapeView view = DrapeView::Surface;
    const MapGrid& g = cells.heights.grid;
    const MaskView& mask = cells.heights.mask;
    const GridView& draped = cells.draped;
    if (d.kind == DrapeKind::Image) {
        const ImageShading shading(view);
        return drawSurface(g, corners, params,
                           {[&](int cx, int cy) {
                                const Rgb c = d.image.at(cx - 1, cy - 1);
                                // Red goes in the low byte, green in the middle and blue on top;
                                // the colour callback below must unpack in the same order.
                                return word(c.r | c.g << 8 | c.b << 16, mask.takesPart(cx, cy));
                            },
                            [&](std::uint32_t w, int b) {
                                const int c = baseOf(w);
                                return shading({byte(c & 0xFF), byte(c >> 8 & 0xFF), byte(c >> 16)}, b, insideOf(w));
                            }},
                           step);
    }
    if (d.kind == DrapeKind::Category) {
        const ShadedPalette palette(view, d.kind, categoryColours(d.legend));
        // A triangle without a colour of its own takes the base colour of the
        // triangle drawn before it.
        int last = CategoryBlack;
        // last changes from call to call, so the picture depends on the colour callback being
        // called in drawing order. Unlike the relief, which carries colours over the cells
        // beforehand, the carrying happens here triangle by triangle.
        return drawSurface(g, corners, params,
                           {[&](int cx, int cy) {
                                const auto k = d.legend.categoryOf(draped.at(cx, cy));
                                return word(k ? *k : NoOwnColour, mask.takesPart(cx, cy));
                            },
                            [&](std::uint32_t w, int b) {
                                if (baseOf(w) != NoOwnColour) last = baseOf(w);
                                // Only the base colour is inherited; the side of the mask comes
                                // from the triangle's own word.
                                return palette(last, b, insideOf(w));
                            }},
                           step);
    }
    const bool continuous = isContinuousDrape(d.kind);
    const ShadedPalette palette(view, d.kind, continuous ? scaleColours(d.kind) : d.classes.ClassColors);
    // Both base objects are built for either kind, but just the one that fits is called below; the
    // other's bounds or classes may be unset.
    const ContinuousBase scaleBase(d, view, palette);
    const ClassBase classBase(d, view, palette);
    auto colour = [&](std::uint32_t w, int b) { return palette(baseOf(w), b, insideOf(w)); };
    if (continuous)
        return drawSurface(g, corners, params,
                           {[&](int cx, int cy) {
                                // Worked out before the base, because whether a negative value
                                // counts as missing depends on it.
                                const bool inside = mask.takesPart(cx, cy);
                                return word(scaleBase(draped.at(cx, cy), inside), inside);
                            },
                            colour},
                           step);
    return drawSurface(g, corners, params,
                       {[&](int cx, int cy) {
                            const bool inside = mask.takesPart(cx, cy);
                            return word(classBase(draped.at(cx, cy), inside), inside);
                        },
                        colour},
                       step);
}

}  // namespace

SurfacePicture drawSurfaceDrape(const SceneCells& cells, const CornerHeights& corners, const SurfaceParams& params,
                                const Drape& d, int cornerStep) {
    constexpr DrapeView view = DrapeView::Surface;
    // An image drape passes none of the branches below, so it keeps the default client size,
    // labels and legend.
    SurfacePicture p;
    p.surface = paintSurfaceDrape(cells, corners, params, d, cornerStep);
    if (isContinuousDrape(d.kind)) {
        p.clientWidth = 976;
        p.clientHeight = 688;
        p.heightName = withUnit(cells.labels.first) + ":拡大率" + shortestText(params.magnification);
        p.drapeName = withUnit(cells.labels.second);
        p.minText = FormatValue(d.lower);
        p.maxText = FormatValue(d.upper);
        p.strip = legendStrip(view, d.kind);
    } else if (isClassDrape(d.kind)) {
        p.clientWidth = 1100;
        p.legend = DrawClassLegend(SurfacePictureWidth, legendColours(view, d.kind, d.classes.ClassColors),
                                   cells.labels.region, classTitle(cells.labels.second), d.classes.D);
    } else if (d.kind == DrapeKind::Category) {
        p.clientWidth = 1100;
        p.legend = DrawCategoryLegend(SurfacePictureWidth, d.legend, categoryBoxColour);
    }
    return p;
}

// Without a drape only the heights are passed on, so the draped values and the labels are not
// used.
ReliefPicture drawReliefPicture(const SceneCells& cells, const ReliefParams& params, const std::optional<Drape>& drape) {
    return drape ? drawReliefDrape(cells, params, *drape) : drawPlainRelief(cells.heights, params);
}

// cornerStep goes to both branches, so a preview works the same with and without a drape.
SurfacePicture drawSurfacePicture(const SceneCells& cells, const CornerHeights& corners, const SurfaceParams& params,
                                  const std::optional<Drape>& drape, int cornerStep) {
    return drape ? drawSurfaceDrape(cells, corners, params, *drape, cornerStep)
                 : drawPlainSurface(cells.heights.grid, cells.heights.mask, corners, params, cornerStep);
}

}  // namespace tessel2
