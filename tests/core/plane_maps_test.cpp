/*
 * Checks the pictures of plane maps: how grid cells fall on pixels, how values become colours, and
 * what legend and window size go with each map. Each test puts a header, and where colours matter
 * also data, mask and ranges, into an AppState, has a helper from the testing namespace turn it
 * into a PlaneMapPicture, and compares pixels and texts with values worked out by hand. The
 * geometry tests call CellRect and cellAtMapPixel directly as well, since painting and looking up
 * a cell must agree. The colour tests share one small fixture whose cells are large enough to
 * sample at their centres.
 */
#include "core/render/plane_maps.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/render/cell_painting.h"
#include "core/render/color_scales.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

// A dataset of xCount by yCount cells over xKm by yKm.
void setGrid(AppState& s, int xCount, int yCount, float xKm, float yKm) {
    // The name and unit given here come back in the pictures, as "標高(m)" beside a colour scale and
    // with full-width brackets in the class legend, so changing them breaks those checks.
    s.setHeader({"地域", "標高", "m", 1, xCount, yCount, xKm, yKm});
}

TEST(PlaneMapGeometry, SquareRegionOfHundredCells) {
    AppState s;
    setGrid(s, 100, 100, 10, 10);
    // The maps are 600 pixels high and as wide as the region's proportions ask: 600 * 10 / 10
    // here, 600 * 20 / 10 = 1200 in the next test.
    EXPECT_EQ(MapWidth(s.XSizeKm, s.YSizeKm), 600);
    EXPECT_EQ(CellRect(mapGridOf(s), 1, 1), (CellRectangle{0, 0, 7, 7}));
    EXPECT_EQ(CellRect(mapGridOf(s), 2, 1), (CellRectangle{6, 0, 13, 7}));
    // A cell's step is 6 pixels but its rectangle is 7, so the last one ends at 601, one pixel
    // past the 600-pixel map.
    EXPECT_EQ(CellRect(mapGridOf(s), 100, 100), (CellRectangle{594, 594, 601, 601}));
    const PlaneMapPicture p = testing::scalePlaneMapOf(s, PlaneScale::Gray);
    EXPECT_EQ(p.map.width(), 600);
    EXPECT_EQ(p.map.height(), 600);
    EXPECT_EQ(p.clientWidth, 616);
    EXPECT_EQ(p.clientHeight, 688);
}

TEST(PlaneMapGeometry, WindowFollowsTheRegionsProportions) {
    AppState s;
    setGrid(s, 10, 5, 20, 10);
    EXPECT_EQ(MapWidth(s.XSizeKm, s.YSizeKm), 1200);
    EXPECT_EQ(testing::scalePlaneMapOf(s, PlaneScale::Gray).clientWidth, 1216);
    EXPECT_EQ(testing::dualPlaneMapOf(s, DualScale::GreenRed).clientHeight, 728);
    // The class map's legend stands beside the map and adds 180 pixels to the width (1200 + 180),
    // while the gray map's window is only 16 wider than its map.
    EXPECT_EQ(testing::classPlaneMapOf(s, ClassScale::Spectral).clientWidth, 1380);
    EXPECT_EQ(testing::classPlaneMapOf(s, ClassScale::Spectral).clientHeight, 616);
    setGrid(s, 10, 5, 5, 10);
    const PlaneMapPicture narrow = testing::scalePlaneMapOf(s, PlaneScale::Gray);
    EXPECT_EQ(narrow.map.width(), 300);
    // The window has a least width: 300 + 16 would be 316, yet it stays at 616. The category map
    // below is not held to that and gets 300 + 180 = 480.
    EXPECT_EQ(narrow.clientWidth, 616);
    EXPECT_EQ(testing::categoryPlaneMapOf(s, CategoryLegend{}).clientWidth, 480);
}

TEST(PlaneMapGeometry, TallGridHasOnePixelRows) {
    AppState s;
    setGrid(s, 3, 1200, 1, 1);
    // 1200 rows on 600 pixels are half a pixel each. Starts are cut to whole pixels and a row
    // still gets one pixel, so row 2 starts at 0.5 and lands on pixel row 0, and row 1200 starts
    // at 599.5 and lands on 599.
    EXPECT_EQ(CellRect(mapGridOf(s), 1, 2), (CellRectangle{0, 0, 201, 1}));
    EXPECT_EQ(CellRect(mapGridOf(s), 3, 1200), (CellRectangle{400, 599, 601, 600}));
    // A third of 600 in extended precision stays 200.
    setGrid(s, 3, 3, 1, 1);
    // Because starts are cut, not rounded, a step a hair under 200 would give 199 here and 399
    // below.
    EXPECT_EQ(CellRect(mapGridOf(s), 2, 2).top, 200);
    EXPECT_EQ(CellRect(mapGridOf(s), 3, 3).left, 400);
}

// The cell under a pixel is the one whose colour the painted map shows there:
// every cell painted in a colour of its own, every pixel looked up.
TEST(PlaneMapGeometry, TheCellUnderAPixelIsTheOnePaintedThere) {
    struct Case {
        int xCount, yCount;
        float xKm, yKm;
    };
    // The grids are chosen for cells of fractional size, such as 61 columns on about 420 pixels,
    // and for 1200 rows on 600 pixels, where two rows share a pixel and the lookup must name the
    // one painted later.
    for (const Case c : {Case{61, 87, 0.61f, 0.87f}, Case{7, 3, 10, 10}, Case{100, 100, 10, 10},
                         Case{3, 1200, 1, 1}, Case{13, 11, 27.3f, 4.1f}}) {
        SCOPED_TRACE(std::to_string(c.xCount) + " x " + std::to_string(c.yCount));
        AppState s;
        setGrid(s, c.xCount, c.yCount, c.xKm, c.yKm);
        // The column fits in red, as no grid here has more than 100. The row can reach 1200, so
        // its low byte goes into green and the rest into blue.
        const RgbImage map = paintCells(mapGridOf(s), [](int x, int y) {
            return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y % 256), static_cast<std::uint8_t>(y / 256)};
        });
        const MapGrid grid = mapGridOf(s);
        for (int py = 0; py < map.height(); ++py)
            for (int px = 0; px < map.width(); ++px) {
                const auto cell = cellAtMapPixel(grid, px, py);
                // ASSERT ends the test at the first wrong pixel; EXPECT could report hundreds of
                // thousands of them.
                ASSERT_TRUE(cell) << px << ", " << py;
                const Rgb shown = map.at(px, py);
                ASSERT_EQ(Rgb(static_cast<std::uint8_t>(cell->x), static_cast<std::uint8_t>(cell->y % 256),
                              static_cast<std::uint8_t>(cell->y / 256)),
                          shown)
                    << px << ", " << py;
            }
        EXPECT_FALSE(cellAtMapPixel(grid, -1, 0));
        EXPECT_FALSE(cellAtMapPixel(grid, 0, -1));
        // Right and bottom of a rectangle are exclusive, so these are the first pixels past the
        // last row and the last column.
        EXPECT_FALSE(cellAtMapPixel(grid, 0, CellRect(mapGridOf(s), 1, c.yCount).bottom));
        EXPECT_FALSE(cellAtMapPixel(grid, CellRect(mapGridOf(s), c.xCount, 1).right, 0));
    }
    EXPECT_FALSE(cellAtMapPixel(MapGrid{4, 4, 0, 10}, 0, 0));
}

TEST(PlaneMapGeometry, RefusesExtentsThatGiveNoMap) {
    AppState s;
    // A zero or negative side gives no usable width. The last two are positive but extreme: at 600
    // pixels of height they would be 60000 and 0.06 pixels wide.
    for (auto [x, y] : {std::pair{10.0f, 0.0f}, {0.0f, 10.0f}, {-1.0f, 10.0f}, {1000.0f, 10.0f}, {0.001f, 10.0f}}) {
        // This stands outside EXPECT_THROW: the header itself must be accepted, and the refusal
        // must come from drawing.
        setGrid(s, 4, 4, x, y);
        EXPECT_THROW(testing::scalePlaneMapOf(s, PlaneScale::Gray), Error) << x << " x " << y;
    }
}

// Three cells across, two down, on a 3 x 2 km region: cells of 200 x 300
// pixels, each 201 x 301 so that the next one paints over the overlap.
class SmallMap : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so masks and settings changed in one do not
    // reach the next.
    AppState s;
    void SetUp() override {
        setGrid(s, 3, 2, 3, 2);  // map 900 x 600
        // Indexed by column first: row 1 of the map reads 0, 10, 20 and row 2 reads 30, 40, -5.
        const float values[3][2] = {{0, 30}, {10, 40}, {20, -5}};
        for (int x = 1; x <= 3; ++x)
            for (int y = 1; y <= 2; ++y) s.Data[x][y] = values[x - 1][y - 1];
        s.RangeMin = 0;
        s.RangeMax = 40;
    }
    // The colour of cell (x, y) where no other cell overlaps it.
    Rgb cell(const PlaneMapPicture& p, int x, int y) { return p.map.at(300 * (x - 1) + 150, 300 * (y - 1) + 150); }
};

TEST_F(SmallMap, CellsOverlapByOnePixelAndLaterCellsWin) {
    const PlaneMapPicture p = testing::scalePlaneMapOf(s, PlaneScale::Gray);
    ASSERT_EQ(p.map.width(), 900);
    EXPECT_EQ(CellRect(mapGridOf(s), 1, 1), (CellRectangle{0, 0, 301, 301}));
    // Column 300 belongs to cell 2 (painted later), row 300 to row 2.
    EXPECT_EQ(p.map.at(299, 0), (Rgb{0, 0, 0}));
    // The entry is the value's share of the range times 256: 10 of 0..40 gives 64, and 30 gives
    // 192.
    EXPECT_EQ(p.map.at(300, 0), (Rgb{64, 64, 64}));
    EXPECT_EQ(p.map.at(0, 299), (Rgb{0, 0, 0}));
    EXPECT_EQ(p.map.at(0, 300), (Rgb{192, 192, 192}));
    EXPECT_EQ(p.map.at(899, 599), (Rgb{0, 0, 0}));  // -5 clamps to entry 0
    EXPECT_EQ(cell(p, 2, 2), (Rgb{255, 255, 255}));  // the upper bound gets entry 255
    EXPECT_EQ(p.minText, "0");
    EXPECT_EQ(p.maxText, "40");
    EXPECT_EQ(p.variableName, "標高(m)");
    EXPECT_EQ(p.strip, DrawLegendStrip(GrayScale()));
}

TEST_F(SmallMap, ColoursOutsideTheMask) {
    s.MaskData[1][2] = -1;  // coloured as outside whether or not the mask is in force
    s.MaskData[3][2] = -1;
    EXPECT_EQ(cell(testing::scalePlaneMapOf(s, PlaneScale::Gray), 1, 2), HalfMaskedColor({192, 192, 192}));
    EXPECT_EQ(cell(testing::scalePlaneMapOf(s, PlaneScale::NewAge), 1, 2), DimMaskedColor(NewAgeScale()[192]));
    s.NegativeAsMissing = true;
    const PlaneMapPicture spectral = testing::scalePlaneMapOf(s, PlaneScale::Spectral);
    // This cell holds -5 and also lies outside the mask, which gives a darker grey than the 127 it
    // gets further down once the mask is lifted.
    EXPECT_EQ(cell(spectral, 3, 2), (Rgb{63, 63, 63}));
    EXPECT_EQ(cell(spectral, 1, 2), DimMaskedColor(SpectralScale()[192]));
    s.MaskData[3][2] = 0;
    EXPECT_EQ(cell(testing::scalePlaneMapOf(s, PlaneScale::SpectralRing), 3, 2), (Rgb{127, 127, 127}));
    // New age ignores NegativeAsMissing.
    EXPECT_EQ(cell(testing::scalePlaneMapOf(s, PlaneScale::NewAge), 3, 2), NewAgeScale()[0]);
    s.NegativeAsMissing = false;
    EXPECT_EQ(cell(testing::scalePlaneMapOf(s, PlaneScale::Spectral), 3, 2), SpectralScale()[0]);
}

TEST_F(SmallMap, EqualBoundsPaintEntryZero) {
    // A range of no width would mean dividing by zero, so even 40, well above the bound, gets
    // entry 0.
    s.RangeMin = s.RangeMax = 10;
    const PlaneMapPicture p = testing::scalePlaneMapOf(s, PlaneScale::Spectral);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 2; ++y) EXPECT_EQ(cell(p, x, y), SpectralScale()[0]);
}

TEST_F(SmallMap, ClassMap) {
    // -99999 marks an empty box, so two dividers make three classes. A value equal to a divider
    // belongs to the class above it: 10 gets the second colour, 30 the third.
    s.DividerValues = {10, 30, -99999, -99999, -99999, -99999, -99999};
    s.MaskData[2][2] = -1;
    const PlaneMapPicture p = testing::classPlaneMapOf(s, ClassScale::NewAge);
    EXPECT_EQ(cell(p, 1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(cell(p, 2, 1), (Rgb{252, 0, 126}));
    EXPECT_EQ(cell(p, 1, 2), (Rgb{252, 252, 248}));
    EXPECT_EQ(cell(p, 2, 2), DimMaskedColor({252, 252, 248}));
    EXPECT_EQ(p.legend.boxes.size(), 3u);
    EXPECT_EQ(p.legend.boxes[0].left, 916);
    EXPECT_EQ(p.legend.texts[1].text, "標高（m）");
    EXPECT_TRUE(p.strip.width() == 0);
    // Seven empty boxes: one black class, no box.
    s.DividerValues.fill(-99999);
    const PlaneMapPicture one = testing::classPlaneMapOf(s, ClassScale::Spectral);
    EXPECT_EQ(cell(one, 1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(cell(one, 2, 2), (Rgb{63, 63, 63}));
    EXPECT_TRUE(one.legend.boxes.empty());
}

TEST_F(SmallMap, CategoryMapRepeatsThePreviousColourForUnlistedCodes) {
    CategoryLegend legend;
    legend.L = 20;
    legend.CodeToCategory[10] = 1;
    legend.CodeToCategory[40] = 2;  // above L? no: L is 20, so 40 is never looked up
    // Colours are numbers with red in the lowest byte: 255 is pure red, and 65280, which is 255 *
    // 256, pure green.
    legend.LegendCategories[1] = {1, 255, "水田"};
    legend.LegendCategories[2] = {2, 65280, "森林"};
    legend.CategoryCount = 2;
    s.MaskData[3][1] = -1;
    const PlaneMapPicture p = testing::categoryPlaneMapOf(s, legend);
    EXPECT_EQ(cell(p, 1, 1), (Rgb{0, 0, 0}));    // 0 unlisted, nothing painted before: black
    EXPECT_EQ(cell(p, 2, 1), (Rgb{255, 0, 0}));  // 10
    EXPECT_EQ(cell(p, 3, 1), DimMaskedColor({255, 0, 0}));  // 20 unlisted: the colour before, dimmed outside
    // Red here shows that cells are painted row by row, since going down the columns the cell
    // before would be the black one. It also shows that the colour carried on is the undimmed one,
    // although cell (3, 1) was painted dimmed.
    EXPECT_EQ(cell(p, 1, 2), (Rgb{255, 0, 0}));  // 30 unlisted
    EXPECT_EQ(cell(p, 2, 2), (Rgb{255, 0, 0}));  // 40 above L
    ASSERT_EQ(p.legend.boxes.size(), 2u);
    EXPECT_EQ(p.legend.boxes[1].colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(p.legend.texts[0].text, "水田");
}

TEST_F(SmallMap, GreenRedMap) {
    // WorkData and its axis are both twice Data's, so a cell's red and green shares are equal:
    // cell (2, 1) has 10 of 40 and 20 of 80, both 64.
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 2; ++y) s.WorkData[x][y] = s.Data[x][y] * 2;
    s.AxisXMin = 0, s.AxisXMax = 40, s.AxisYMin = 0, s.AxisYMax = 80;
    s.VariableName2 = "人口", s.UnitName2 = "人";
    s.MaskData[2][1] = -1;
    const PlaneMapPicture p = testing::dualPlaneMapOf(s, DualScale::GreenRed);
    EXPECT_EQ(cell(p, 1, 1), (Rgb{0, 0, 0}));          // both lower bounds
    EXPECT_EQ(cell(p, 2, 2), (Rgb{255, 255, 0}));      // both upper bounds
    EXPECT_EQ(cell(p, 2, 1), HalfMaskedColor({64, 64, 0}));
    ASSERT_EQ(p.square.width(), 64);
    EXPECT_EQ(p.square.at(0, 63), (Rgb{0, 0, 0}));
    // Data runs to the right in green and WorkData upwards in red, so the bottom row is WorkData's
    // lower bound. The square has 64 steps of 4, which is why its corners reach 63 * 4 = 252 and
    // not 255.
    EXPECT_EQ(p.square.at(63, 63), (Rgb{0, 252, 0}));
    EXPECT_EQ(p.square.at(0, 0), (Rgb{252, 0, 0}));
    EXPECT_EQ(p.hVarName, "標高(m)");
    EXPECT_EQ(p.vVarName, "人口(人)");
    EXPECT_EQ(p.vMax, "80");
}

TEST_F(SmallMap, LightnessHueMap) {
    // WorkData falls as Data rises, so lightness and hue differ in the cells checked and a swap of
    // the two would show.
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 2; ++y) s.WorkData[x][y] = 40 - s.Data[x][y];
    s.AxisXMin = 0, s.AxisXMax = 40, s.AxisYMin = 0, s.AxisYMax = 40;
    s.MaskData[1][2] = -1;
    const PlaneMapPicture p = testing::dualPlaneMapOf(s, DualScale::LightnessHue);
    const TColorTable hue = LightSpectralScale();
    // The product is formed in int before the division, so it neither overflows a byte nor loses
    // the fraction a / d, which would be 0 on its own.
    auto lit = [](Rgb c, int a, int d) { return Rgb{uint8_t(c.r * a / d), uint8_t(c.g * a / d), uint8_t(c.b * a / d)}; };
    EXPECT_EQ(cell(p, 2, 1), lit(hue[192], 64, 256));   // Data 10 -> a 64, WorkData 30 -> b 192
    EXPECT_EQ(cell(p, 1, 1), (Rgb{0, 0, 0}));           // lightness 0
    EXPECT_EQ(cell(p, 1, 2), DimMaskedColor(lit(hue[64], 192, 256)));
    // The top right corner has the last step on both axes: hue entry 63 * 4 = 252 at lightness 63
    // / 64, just short of full.
    EXPECT_EQ(p.square.at(63, 0), lit(hue[252], 63, 64));
    EXPECT_EQ(p.square.at(10, 63), (Rgb{9, 9, 39}));  // hue entry 0 at lightness 10 / 64
}

}  // namespace
}  // namespace tessel2
