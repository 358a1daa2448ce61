/*
 * Checks how a second variable is coloured and laid over the relief map and the perspective
 * surface. Tables of fixed numbers first pin the colour rules for each view, kind of drape, light
 * level and side of the mask. The picture tests then rebuild each expected picture from those same
 * rule functions and compare pixels, so they rest on the tables being right. Small builders fill
 * one AppState and one Drape; the state must be complete before a picture is drawn from it. Window
 * sizes, strips, labels and legends are checked apart from the pixels.
 */
#include "core/render/drapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/dataset/format_value.h"
#include "core/ops/geometry.h"
#include "core/render/plane_maps.h"
#include "core/render/scene/projection.h"
#include "core/render/scene/viewpoint_window.h"
#include "support/fixtures.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

constexpr DrapeView Relief = DrapeView::Relief;
constexpr DrapeView Surface = DrapeView::Surface;

// The loops over kinds run through this list, so a kind that is not entered here goes untested
// without any failure.
const DrapeKind AllKinds[] = {DrapeKind::Spectral,    DrapeKind::SpectralRing, DrapeKind::NewAge,
                              DrapeKind::ClassSpectral, DrapeKind::ClassNewAge, DrapeKind::Category,
                              DrapeKind::Image};

// The picture tests further down call drapeColour to build what they expect, so a wrong rule could
// agree with itself there. The literal colours here are what ties the rules to fixed numbers.
TEST(DrapeColour, TheRulesOfEveryDrape) {
    // The three channels of c all differ, so a rule that swaps channels cannot pass by chance. The
    // greys and the two scale entries cover the ends of the range.
    const Rgb spectral0{63, 0, 253}, newAge0{0, 0, 63}, white{255, 255, 255}, black{0, 0, 0}, c{100, 40, 220};
    const struct {
        const char* name;
        DrapeView view;
        DrapeKind kind;
        Rgb base;
        int level;
        bool inside;
        Rgb expected;
    } cases[] = {
        {"spectral entry 0 at s = 255", Relief, DrapeKind::Spectral, spectral0, 255, true, {158, 127, 253}},
        {"the strip's left end", Relief, DrapeKind::Spectral, spectral0, 200, true, {124, 100, 198}},
        {"relief, outside", Relief, DrapeKind::Spectral, c, 200, false, {109, 103, 152}},
        {"white picture pixel at s = 255", Relief, DrapeKind::Image, white, 255, true, {253, 253, 253}},
        {"white picture pixel at s = 0", Relief, DrapeKind::Image, white, 0, true, {63, 63, 63}},
        {"picture outside the mask", Relief, DrapeKind::Image, c, 200, false, {114, 90, 191}},
        {"one class of black: half-bright grey", Relief, DrapeKind::ClassSpectral, black, 201, true, {100, 100, 100}},
        {"relief new age shades like the others", Relief, DrapeKind::NewAge, newAge0, 200, true, {100, 100, 124}},
        {"surface new age strip at entry 0", Surface, DrapeKind::NewAge, newAge0, 200, true, {50, 50, 86}},
        {"surface new age outside", Surface, DrapeKind::NewAge, c, 200, false, {119, 107, 173}},
        {"surface class new age inside shades", Surface, DrapeKind::ClassNewAge, c, 200, true, {139, 115, 185}},
        {"surface class new age outside", Surface, DrapeKind::ClassNewAge, c, 200, false, {119, 107, 173}},
        {"surface category outside", Surface, DrapeKind::Category, c, 200, false, {109, 103, 152}},
        {"surface picture inside", Surface, DrapeKind::Image, c, 128, true, {62, 25, 137}},
    };
    for (const auto& t : cases)
        EXPECT_EQ(drapeColour(t.view, t.kind, t.base, t.level, t.inside), t.expected) << t.name;

    // Outside the mask at level 0 every drape is (0, 0, 31).
    for (const DrapeView view : {Relief, Surface})
        for (const DrapeKind kind : AllKinds)
            for (const Rgb base : {white, c, black})
                EXPECT_EQ(drapeColour(view, kind, base, 0, false), (Rgb{0, 0, 31}))
                    << static_cast<int>(kind) << " on " << static_cast<int>(view);

    // Missing values: on the relief the grey s div 2 + 63 shaded; on the surface unshaded.
    EXPECT_EQ(missingDrapeColour(Relief, 200, true), (Rgb{163, 163, 163}));
    // Outside the mask the missing grey turns bluish like any other colour there: level 200 gives
    // 163 in each channel inside, but (115, 115, 146) outside.
    EXPECT_EQ(missingDrapeColour(Relief, 200, false), (Rgb{115, 115, 146}));
    // Worked through: 100 div 2 + 63 = 113, taken as it is.
    EXPECT_EQ(missingDrapeColour(Surface, 100, true), (Rgb{113, 113, 113}));

    // Legend colours: the inside colour at 200.
    EXPECT_EQ(drapeLegendColour(Surface, DrapeKind::NewAge, newAge0), (Rgb{50, 50, 86}));
    // The same entry differs by view, (50, 50, 86) on the surface and (100, 100, 124) here, so a
    // legend must be asked for with the view it stands beside.
    EXPECT_EQ(drapeLegendColour(Relief, DrapeKind::NewAge, newAge0), (Rgb{100, 100, 124}));
}

// The picture tests ask drapeHonoursMissing which rule to expect, so a wrong answer could slip
// through them. Note that ClassSpectral differs by view: it honours missing values on the surface
// but not on the relief.
TEST(DrapeColour, WhichDrapesHonourMissingValues) {
    EXPECT_TRUE(drapeHonoursMissing(Relief, DrapeKind::Spectral));
    EXPECT_TRUE(drapeHonoursMissing(Relief, DrapeKind::SpectralRing));
    EXPECT_FALSE(drapeHonoursMissing(Relief, DrapeKind::NewAge));
    EXPECT_FALSE(drapeHonoursMissing(Relief, DrapeKind::ClassSpectral));
    EXPECT_TRUE(drapeHonoursMissing(Surface, DrapeKind::ClassSpectral));
    EXPECT_FALSE(drapeHonoursMissing(Surface, DrapeKind::ClassNewAge));
    EXPECT_FALSE(drapeHonoursMissing(Surface, DrapeKind::Category));
}

// A rough dataset with a mask, lit for the relief, and a second variable
// that runs from -30 to 70 with cells of every kind of value.
void prepareRelief(AppState& s, int xCount = 40, int yCount = 30) {
    testing::fillDataset(s, xCount, yCount, [](int x, int y) {
        return std::round(400 + 150 * std::sin(x / 5.0) * std::cos(y / 4.0));
    }, 4, 3);
    for (int x = 1; x <= xCount; ++x)
        for (int y = 1; y <= yCount; ++y) {
            // The remainder lies in 0..100, so cell (1, 1) gets 20 - 30 = -10. The values run past
            // both bounds that makeDrape sets, -10 and 50, and the negative ones exercise the rule
            // for missing values.
            s.WorkData[x][y] = static_cast<float>((x * 7 + y * 13) % 101) - 30;
            // A negative mask value means outside. The condition cuts diagonal stripes through the
            // grid, so inside and outside cells meet all over the picture.
            if ((x + y) % 9 == 0) s.MaskData[x][y] = -1;
        }
    s.VariableName2 = "傾斜";
    s.UnitName2 = "度";
    ExtendBorders(s);
    s.Magnification = 2;
    // The light is worked out from s.YSizeKm, so the dataset has to be filled before this.
    s.LightVector = normalised(ReliefLightFromClick(90, 120, s.YSizeKm));
}

// Builds a drape that serves every kind but Image, whose picture the caller must add because its
// size has to match the grid. Bounds and legend are set for all kinds, the classes only for the
// class drapes.
Drape makeDrape(DrapeKind kind) {
    Drape d;
    d.kind = kind;
    d.lower = -10;
    d.upper = 50;
    // Three dividers make four classes, the number of legend boxes the tests below expect.
    TDividerValues values{0, 20, 45, NoDivider, NoDivider, NoDivider, NoDivider};
    if (isClassDrape(kind)) d.classes = divideClasses(values, drapeScale(kind));
    // Codes 0..3 listed (3 in a category without a colour line), code 4 not.
    d.legend = parseLegendFile("0\t1\t255\tA\r\n1\t2\t65280\tB\r\n2\t1\r\n3\t5\r\n", "l.txt");
    return d;
}

// Makes one pixel per cell. Red follows the column and green the row, so a shifted or flipped
// picture gives other colours. For the 40 x 30 grid the largest values are 39 * 6 = 234 and 29 * 8
// = 232; a grid of more than 43 columns or 32 rows would wrap around in the byte.
RgbImage pictureFor(int xCount, int yCount) {
    RgbImage image(xCount, yCount);
    for (int y = 0; y < yCount; ++y)
        for (int x = 0; x < xCount; ++x)
            image.at(x, y) = {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8),
                              static_cast<std::uint8_t>(255 - x * y % 256)};
    return image;
}

// The base colour of a value as the rules of each drape give it, with the
// rule for cells without a colour of their own left to the caller.
std::optional<Rgb> referenceBase(const Drape& d, float v) {
    // Image must be dealt with before calling this, since it would fall through to the legend. An
    // empty result means the cell takes the colour used before it.
    if (isContinuousDrape(d.kind)) return drapeScale(d.kind)[ScaleIndex(v, d.lower, d.upper)];
    if (isClassDrape(d.kind)) return d.classes.colorOf(v);
    return d.legend.colorOf(v);
}

// Walks the cells in the order in which the carried colour passes on, rows from the top and each
// row from the left, and rebuilds every expected colour from the rule functions. Another loop
// order would carry other colours into the category cells.
TEST(ReliefDrape, EveryCellTakesItsRulesColourAtItsShadeLevel) {
    AppState s;
    prepareRelief(s);
    const testing::ReliefLevels shade(s);
    for (const bool negativeMissing : {false, true})
        for (const DrapeKind kind : AllKinds) {
            // Must be set before the picture is drawn, as the expected colours below follow the
            // same switch.
            s.NegativeAsMissing = negativeMissing;
            Drape d = makeDrape(kind);
            if (kind == DrapeKind::Image) d.image = pictureFor(s.XCount, s.YCount);
            const ReliefPicture p = testing::reliefDrapeOf(s, d);
            Rgb last{0, 0, 0};  // the category colour painted last, rows from the top
            for (int y = 1; y <= s.YCount; ++y)
                for (int x = 1; x <= s.XCount; ++x) {
                    const float v = s.WorkData[x][y];
                    const bool inside = s.MaskData[x][y] >= 0;
                    const int level = shade(x, y);
                    Rgb expected;
                    if (kind == DrapeKind::Image) {
                        // The grid counts from 1 and the picture from 0, hence the - 1.
                        expected = drapeColour(Relief, kind, d.image.at(x - 1, y - 1), level, inside);
                    } else if (negativeMissing && v < 0 && drapeHonoursMissing(Relief, kind)) {
                        // On the relief a missing value is grey on both sides of the mask, unlike
                        // on the surface. Such a cell leaves the carried colour as it was.
                        expected = missingDrapeColour(Relief, level, inside);
                    } else {
                        // Only a cell with a colour of its own changes the carried one; any other
                        // repeats it, even across the end of a row.
                        if (const auto base = referenceBase(d, v)) last = *base;
                        expected = drapeColour(Relief, kind, last, level, inside);
                    }
                    // No later cell paints over a cell's top left pixel.
                    const CellRectangle r = CellRect(mapGridOf(s), x, y);
                    // Stops at the first wrong cell, because one wrong carried colour would spread
                    // to the cells after it and flood the output.
                    ASSERT_EQ(p.relief.at(r.left, r.top), expected)
                        << static_cast<int>(kind) << " missing " << negativeMissing << " at " << x << "," << y;
                }
        }
}

TEST(ReliefDrape, CategoryCellsWithoutAColourRepeatTheCellBeforeAndBlackComesFirst) {
    AppState s;
    testing::fillDataset(s, 3, 3, [](int, int) { return 100.0f; }, 3, 3);
    ExtendBorders(s);
    s.Magnification = 1;
    s.LightVector = normalised(ReliefLightFromClick(100, 200, s.YSizeKm));  // flat: s = 180 everywhere
    // Row 1: unlisted, listed red, unlisted; row 2 starts unlisted; code 2.9 is code 2 (green).
    const float codes[3][3] = {{9, 1, 9}, {9, 2.9f, -0.5f}, {9, 9, 9}};
    // The table is written as rows of the map, while WorkData takes the column first, so the
    // indices swap.
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) s.WorkData[x][y] = codes[y - 1][x - 1];
    Drape d;
    d.kind = DrapeKind::Category;
    // The colour numbers hold red in the lowest byte: 255 is red, 65280 green and 16711680 blue.
    d.legend = parseLegendFile("0\t3\t16711680\tblue\r\n1\t1\t255\tred\r\n2\t2\t65280\tgreen\r\n", "l.txt");
    const ReliefPicture p = testing::reliefDrapeOf(s, d);
    const Rgb black = ShadeColor({0, 0, 0}, 180), red = ShadeColor({255, 0, 0}, 180),
              green = ShadeColor({0, 255, 0}, 180), blue = ShadeColor({0, 0, 255}, 180);
    // The first cell has nothing before it and stays black. Red passes from the end of row 1 into
    // row 2. The value -0.5 is cut towards zero to code 0, which is blue, and blue then fills row
    // 3.
    const Rgb expected[3][3] = {{black, red, red}, {red, green, blue}, {blue, blue, blue}};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) {
            const CellRectangle r = CellRect(mapGridOf(s), x, y);
            EXPECT_EQ(p.relief.at(r.left + 10, r.top + 10), expected[y - 1][x - 1]) << x << "," << y;
        }
}

// With no distance between the bounds a value has no place on the scale, so the first entry is
// used. The three cells hold -10, 4 and 34, thus values on both sides of the bound 20.
TEST(ReliefDrape, EqualBoundsGiveEntryZero) {
    AppState s;
    prepareRelief(s);
    // The expected colour is the one for cells inside the mask, so the stripes from prepareRelief
    // are cleared.
    s.MaskData.fill(s.XCount, s.YCount, 0);
    Drape d = makeDrape(DrapeKind::Spectral);
    d.lower = d.upper = 20;
    const ReliefPicture p = testing::reliefDrapeOf(s, d);
    const testing::ReliefLevels shade(s);
    for (const auto& [x, y] : {std::pair{1, 1}, {17, 9}, {40, 30}}) {
        const CellRectangle r = CellRect(mapGridOf(s), x, y);
        EXPECT_EQ(p.relief.at(r.left, r.top), ShadeColor({63, 0, 253}, shade(x, y))) << x << "," << y;
    }
}

// For the 4 x 3 km map the table shows the parts of the window: a picture drape needs 816 x 616, a
// strip adds 72 to the height, and a legend adds 164 to the width. The 1 km wide map shows the
// least widths, 456 without a legend and 600 for categories, while classes go down to 380.
TEST(ReliefDrape, WindowSizesLabelsAndLegends) {
    const struct {
        DrapeKind kind;
        float xKm, yKm;
        int width, height;
    } sizes[] = {
        {DrapeKind::Spectral, 4, 3, 816, 688},      {DrapeKind::NewAge, 1, 3, 456, 688},
        {DrapeKind::Image, 4, 3, 816, 616},         {DrapeKind::Image, 1, 3, 456, 616},
        {DrapeKind::ClassSpectral, 1, 3, 380, 616}, {DrapeKind::ClassNewAge, 4, 3, 980, 616},
        {DrapeKind::Category, 1, 3, 600, 616},      {DrapeKind::Category, 4, 3, 980, 616},
    };
    for (const auto& c : sizes) {
        AppState s;
        prepareRelief(s);
        s.XSizeKm = c.xKm;
        s.YSizeKm = c.yKm;
        Drape d = makeDrape(c.kind);
        d.image = pictureFor(s.XCount, s.YCount);
        const ReliefPicture p = testing::reliefDrapeOf(s, d);
        EXPECT_EQ(p.clientWidth, c.width) << static_cast<int>(c.kind) << " " << c.xKm;
        EXPECT_EQ(p.clientHeight, c.height) << static_cast<int>(c.kind) << " " << c.xKm;
        // The map keeps its own width even where the window is wider than it needs.
        EXPECT_EQ(p.relief.width(), MapWidth(c.xKm, c.yKm));
    }

    AppState s;
    prepareRelief(s);
    const ReliefPicture spectral = testing::reliefDrapeOf(s, makeDrape(DrapeKind::Spectral));
    EXPECT_EQ(spectral.regionName, "試験");
    EXPECT_EQ(spectral.variableName, "傾斜(度)");
    EXPECT_EQ(spectral.minText, "-10");
    EXPECT_EQ(spectral.maxText, "50");
    // One column for each entry of the scale; the pixel checks below rely on this width.
    ASSERT_EQ(spectral.strip.width(), 256);
    EXPECT_EQ(spectral.strip.at(0, 0), (Rgb{124, 100, 198}));
    EXPECT_EQ(spectral.strip.at(255, 24), ShadeColor({253, 0, 63}, 200));
    EXPECT_TRUE(spectral.legend.boxes.empty());

    const ReliefPicture classes = testing::reliefDrapeOf(s, makeDrape(DrapeKind::ClassNewAge));
    EXPECT_EQ(classes.strip.width(), 0);
    ASSERT_EQ(classes.legend.boxes.size(), 4u);
    EXPECT_EQ(classes.legend.boxes[0].left, 816);  // MapWidth + 16
    // Four classes spread evenly over entries 0 to 255, so the second takes 1 * 255 / 3 = 85.
    EXPECT_EQ(classes.legend.boxes[1].colour, ShadeColor(NewAgeDrapeScale()[85], 200));
    // The legend title has full-width brackets, the variable name above plain ones.
    EXPECT_EQ(classes.legend.texts[1].text, "傾斜（度）");
    EXPECT_EQ(classes.legend.texts[2].text, "0");

    const ReliefPicture categories = testing::reliefDrapeOf(s, makeDrape(DrapeKind::Category));
    // The boxes run up to the highest category in the legend file, so 3 and 4 get a box though no
    // line names them.
    ASSERT_EQ(categories.legend.boxes.size(), 5u);  // categories 1..5
    EXPECT_EQ(categories.legend.boxes[0].colour, ShadeColor({255, 0, 0}, 200));
    EXPECT_EQ(categories.legend.boxes[4].colour, (Rgb{100, 100, 100}));  // no colour line: black
    EXPECT_EQ(categories.legend.texts[1].text, "B");
}

// The surface scene of the surface tests: rough ground seen from the south-west.
void prepareSurface(AppState& s, CornerHeights& corners) {
    prepareRelief(s, 30, 24);
    corners = testing::cornerHeightsOf(s);
    s.MeanHeight = DrapeMeanHeight(corners);
    testing::placeEyeByClick(s, 120, 320);
    s.FocalLength = 35;
    // Replaces the light that prepareRelief set for the relief.
    s.LightVector = normalised(SurfaceLightFromClick(130, 90, s.YSizeKm));
}

// Draws the scene twice, once with the rules written out as a SurfaceColouring and once as the
// drape under test, and wants the same pixels. Both drawings must use the same corners and state.
TEST(SurfaceDrape, EveryTriangleTakesItsRulesColourAtItsBrightness) {
    AppState s;
    CornerHeights corners;
    prepareSurface(s, corners);
    for (const bool negativeMissing : {false, true})
        for (const DrapeKind kind : AllKinds) {
            s.NegativeAsMissing = negativeMissing;
            Drape d = makeDrape(kind);
            d.image = pictureFor(s.XCount, s.YCount);
            // The rules, one triangle at a time in drawing order.
            Rgb last{0, 0, 0};
            // The first function packs the cell into one word and the second unpacks it when a
            // triangle is coloured. Cell (3, 5) becomes 3 * 65536 + 5 = 196613, and the shift and
            // the mask give 3 and 5 back. The row must stay below 65536.
            const SurfaceColouring reference{
                [](int cx, int cy) { return static_cast<std::uint32_t>(cx << 16 | cy); },
                [&](std::uint32_t w, int b) {
                    const int cx = static_cast<int>(w >> 16), cy = static_cast<int>(w & 0xFFFF);
                    const float v = s.WorkData[cx][cy];
                    const bool inside = s.MaskData[cx][cy] >= 0;
                    if (kind == DrapeKind::Image) return drapeColour(Surface, kind, d.image.at(cx - 1, cy - 1), b, inside);
                    // Here a missing value counts only inside the mask; outside, the cell is
                    // coloured as an ordinary value.
                    if (negativeMissing && v < 0 && inside && drapeHonoursMissing(Surface, kind))
                        return missingDrapeColour(Surface, b, inside);
                    // The carried colour follows the order in which drawSurface asks for colours,
                    // so it cannot be worked out cell by cell beforehand as for the relief.
                    if (const auto base = referenceBase(d, v)) last = *base;
                    return drapeColour(Surface, kind, last, b, inside);
                }};
            const RgbImage expected = drawSurface(mapGridOf(s), corners, surfaceParams(s), reference);
            const SurfacePicture p = testing::surfaceDrapeOf(s, corners, d);
            // Counted rather than checked pixel by pixel, so that a failure gives one line and not
            // up to 576000.
            int differ = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 960; ++x) differ += !(p.surface.at(x, y) == expected.at(x, y));
            EXPECT_EQ(differ, 0) << static_cast<int>(kind) << " missing " << negativeMissing;
        }
}

TEST(SurfaceDrape, MissingValuesAreGreyInsideAndOrdinaryOutside) {
    // Flat ground lit at 45 degrees: every triangle has b = 181.
    AppState s;
    testing::fillDataset(s, 10, 10, [](int, int) { return 200.0f; }, 6, 6);
    s.WorkData.fill(10, 10, -5);
    for (int x = 1; x <= 10; ++x) s.MaskData[x][5] = -1;  // row 5 outside
    s.Magnification = 1;
    const CornerHeights c = testing::cornerHeightsOf(s);
    s.MeanHeight = DrapeMeanHeight(c);
    testing::placeEyeByClick(s, 200, 260);
    s.FocalLength = 35;
    s.LightVector = normalised(SurfaceLightFromClick(300, 200, s.YSizeKm));
    // Without this the value -5 would take its scale colour inside the mask as well.
    s.NegativeAsMissing = true;
    const Drape d = makeDrape(DrapeKind::Spectral);
    const Rgb ordinary = SpectralScale()[ScaleIndex(-5, d.lower, d.upper)];
    const SurfacePicture p = testing::surfaceDrapeOf(s, c, d);
    int grey = 0, outside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 960; ++x) {
            // The missing grey at brightness 181: 181 div 2 + 63 = 153.
            grey += p.surface.at(x, y) == Rgb{153, 153, 153};
            outside += p.surface.at(x, y) == ShadeMaskedColor(ordinary, 181);
        }
    // Loose lower limits, as the exact counts hang on the perspective. Nine of the ten rows are
    // inside and one is outside, hence the much smaller limit for the second.
    EXPECT_GT(grey, 100000);
    EXPECT_GT(outside, 1000);
}

TEST(SurfaceDrape, WindowSizesLabelsAndLegends) {
    AppState s;
    CornerHeights corners;
    prepareSurface(s, corners);
    // The corners were made before this change, which does no harm here: only sizes, labels,
    // strips and legends are checked, not the shape of the ground.
    s.Magnification = 1.1f;
    const struct {
        DrapeKind kind;
        int width, height;
    } sizes[] = {{DrapeKind::Spectral, 976, 688},      {DrapeKind::SpectralRing, 976, 688},
                 {DrapeKind::NewAge, 976, 688},        {DrapeKind::ClassSpectral, 1100, 616},
                 {DrapeKind::ClassNewAge, 1100, 616},  {DrapeKind::Category, 1100, 616},
                 {DrapeKind::Image, 976, 616}};
    // The picture is 960 x 600 and the window adds 16 each way. A strip adds 72 to the height, a
    // legend 124 to the width.
    for (const auto& c : sizes) {
        Drape d = makeDrape(c.kind);
        d.image = pictureFor(s.XCount, s.YCount);
        const SurfacePicture p = testing::surfaceDrapeOf(s, corners, d);
        EXPECT_EQ(p.clientWidth, c.width) << static_cast<int>(c.kind);
        EXPECT_EQ(p.clientHeight, c.height) << static_cast<int>(c.kind);
        EXPECT_EQ(p.strip.width(), isContinuousDrape(c.kind) ? 256 : 0) << static_cast<int>(c.kind);
    }

    const SurfacePicture newAge = testing::surfaceDrapeOf(s, corners, makeDrape(DrapeKind::NewAge));
    // The magnification as the shortest text of its float, without binary noise.
    EXPECT_EQ(newAge.heightName, "標高(m):拡大率1.1");
    EXPECT_EQ(newAge.drapeName, "傾斜(度)");
    EXPECT_EQ(newAge.minText, "-10");
    // The surface has its own rule for this drape, so its strip starts darker than the relief's
    // (100, 100, 124).
    EXPECT_EQ(newAge.strip.at(0, 0), (Rgb{50, 50, 86}));

    const SurfacePicture classes = testing::surfaceDrapeOf(s, corners, makeDrape(DrapeKind::ClassSpectral));
    ASSERT_EQ(classes.legend.boxes.size(), 4u);
    EXPECT_EQ(classes.legend.boxes[0].left, 976);
    EXPECT_EQ(classes.legend.texts[2].left, 1008);
    // The last of four classes takes the end of the scale, 3 * 255 / 3 = 255.
    EXPECT_EQ(classes.legend.boxes[3].colour, ShadeColor(SpectralScale()[255], 200));
    EXPECT_TRUE(classes.heightName.empty());

    Drape oneClass = makeDrape(DrapeKind::ClassSpectral);
    // No divider at all leaves a single class, and the surface then shows no legend.
    oneClass.classes = divideClasses({NoDivider, NoDivider, NoDivider, NoDivider, NoDivider, NoDivider, NoDivider},
                                     SpectralScale());
    EXPECT_TRUE(testing::surfaceDrapeOf(s, corners, oneClass).legend.boxes.empty());

    const SurfacePicture categories = testing::surfaceDrapeOf(s, corners, makeDrape(DrapeKind::Category));
    ASSERT_EQ(categories.legend.boxes.size(), 5u);
    EXPECT_EQ(categories.legend.boxes[1].colour, ShadeColor({0, 255, 0}, 200));
    EXPECT_EQ(categories.legend.boxes[1].left, 976);
}

// Keeps two means apart that are easily confused. The 20 corners of 1 km sum to 20;
// DrapeMeanHeight divides by the 4 x 3 = 12 cells and gives about 1.67, while MeanCornerHeight
// divides by the 20 corners and gives 1. The drape scenes above take their MeanHeight from the
// first.
TEST(SurfaceDrape, MeanHeightDividesTheCornerSumByTheCellCount) {
    AppState s;
    testing::fillDataset(s, 4, 3, [](int, int) { return 1000.0f; });
    s.Magnification = 1;
    const CornerHeights c = testing::cornerHeightsOf(s);  // 5 x 4 corners of 1 km
    EXPECT_DOUBLE_EQ(DrapeMeanHeight(c), 20.0 / 12.0);
    EXPECT_DOUBLE_EQ(MeanCornerHeight(c), 1.0);
}

}  // namespace
}  // namespace tessel2
