/*
 * Checks how clicks on a shaded picture of the terrain become a mask. MaskPictureGeometry turns a
 * grid's extents into cell rectangles and turns pixels back into kilometres, and drawMaskPicture
 * shades the cells by it. MaskDrawing collects clicks as vertices; the right click closes the
 * polygon and sets the cells inside to 0 in the MaskData of the state it was made on. That state
 * gets its header, borders and mask before the MaskDrawing is made.
 */
#include "core/mask/mask_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/error.h"
#include "core/ops/geometry.h"
#include "core/render/canvas.h"
#include "core/render/light_level.h"
#include "core/render/picture_inputs.h"

namespace tessel2 {
namespace {

// The extents are those of the whole grid, not of a cell.
void setGrid(AppState& s, int xCount, int yCount, float xKm, float yKm) {
    s.setHeader({"地域", "標高", "m", 1, xCount, yCount, xKm, yKm});
}

TEST(MaskPictureGeometry, CellsClicksAndWindowWidth) {
    AppState s;
    setGrid(s, 8, 8, 10, 10);
    const MaskPictureGeometry square(mapGridOf(s));
    EXPECT_EQ(square.width(), 400);
    EXPECT_EQ(square.clientWidth(), 416);
    // Ten kilometres take the 360 pixels between two margins of 20, so each of 8 cells takes 45.
    // Right and bottom are exclusive and lie one pixel into the next cell: cell (1, 1) ends at 66,
    // while cell (2, 1) begins at 65.
    EXPECT_EQ(square.cell(1, 1), (CellRectangle{20, 20, 66, 66}));
    EXPECT_EQ(square.cell(8, 8), (CellRectangle{335, 335, 381, 381}));
    EXPECT_EQ(square.vertexX(20), 0.0f);
    EXPECT_EQ(square.vertexX(380), 10.0f);
    EXPECT_EQ(square.vertexY(200), 5.0f);

    // Twice as wide as high: 36 pixels per km on both axes, the drawing 40
    // pixels from the left edge.
    setGrid(s, 8, 4, 20, 10);
    const MaskPictureGeometry wide(mapGridOf(s));
    // The height stays 400 and the width follows the extents: 400 x 20 / 10 = 800.
    EXPECT_EQ(wide.width(), 800);
    EXPECT_EQ(wide.clientWidth(), 816);
    EXPECT_EQ(wide.cell(2, 1), (CellRectangle{130, 20, 221, 111}));
    EXPECT_EQ(wide.vertexX(40), 0.0f);
    EXPECT_EQ(wide.vertexX(400), 10.0f);

    // Higher than wide: the window keeps 416 pixels.
    setGrid(s, 4, 8, 5, 10);
    const MaskPictureGeometry tall(mapGridOf(s));
    EXPECT_EQ(tall.width(), 200);
    EXPECT_EQ(tall.clientWidth(), 416);
    // The side margin shrinks with the width, to 10 pixels here: column 4 begins at 10 + 3 x 45 =
    // 145.
    EXPECT_EQ(tall.cell(4, 8), (CellRectangle{145, 335, 191, 381}));
}

TEST(MaskPictureGeometry, RefusesExtentsThatGiveNoPicture) {
    // At 400 pixels per unit of width over height, 42 x 1 would need 16800 pixels and 0.001 x 1
    // less than one; 40 x 1, below, gives 16000 and is accepted.
    const std::pair<float, float> refused[] = {{0, 10}, {10, 0}, {-5, 10}, {10, -5}, {42, 1}, {0.001f, 1}};
    for (const auto& [x, y] : refused) {
        AppState s;
        setGrid(s, 10, 10, x, y);
        EXPECT_THROW(MaskPictureGeometry{mapGridOf(s)}, Error) << x << " x " << y;
    }
    AppState s;
    setGrid(s, 10, 10, 40, 1);
    EXPECT_EQ(MaskPictureGeometry(mapGridOf(s)).width(), 16000);
}

// The picture of a dataset whose every height is value(x, y).
RgbImage pictureOf(float (*value)(int x)) {
    AppState s;
    setGrid(s, 10, 10, 10, 10);  // cells of 1000 m
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) s.Data[x][y] = value(x);
    // Runs once the heights are set, as the borders continue them; the corner cells must show the
    // same slope as the middle.
    ExtendBorders(s);
    return drawMaskPicture(s.dataView(), MaskPictureGeometry(mapGridOf(s)));
}

TEST(MaskPicture, ThreeLightsOneChannelEach) {
    struct Case {
        const char* what;
        float (*height)(int x);
        Rgb colour;
    };
    // On flat ground the normal is (0, 0, -1) and each light meets it at 1 / sqrt 3: 255 / 1.732 =
    // 147.2 in all three channels.
    const Case cases[] = {
        {"flat ground is grey", [](int) { return 50.0f; }, {147, 147, 147}},
        // Normal (1, 0, -1) / sqrt 2: L1 gives 255 x 2 / sqrt 6 = 208.2; L2 and L3 light it from behind.
        {"45 degrees rising to the right", [](int x) { return 1000.0f * x; }, {208, 0, 0}},
        // Normal (-1, 0, -1) / sqrt 2: L2 gives 208.2, L3 255 x 2.4142 / (sqrt 2 x 1.73204) = 251.3.
        {"45 degrees falling to the right", [](int x) { return -1000.0f * x; }, {0, 208, 251}},
    };
    for (const Case& c : cases) {
        const RgbImage picture = pictureOf(c.height);
        ASSERT_EQ(picture.width(), 400);
        ASSERT_EQ(picture.height(), 400);
        EXPECT_EQ(picture.at(20, 20), c.colour) << c.what;
        EXPECT_EQ(picture.at(380, 380), c.colour) << c.what;
        EXPECT_EQ(picture.at(200, 100), c.colour) << c.what;
        EXPECT_EQ(picture.at(19, 200), (Rgb{255, 255, 255})) << c.what << ": the margin";
        EXPECT_EQ(picture.at(381, 200), (Rgb{255, 255, 255})) << c.what << ": the margin";
    }
}

// The picture as the cells are painted one by one, row by row.
RgbImage paintedCellByCell(const AppState& s, const MaskPictureGeometry& g) {
    const TVector3 l1 = unitVector(1, 1, -1), l2 = unitVector(-1, 1, -1), l3 = unitVector(-1.4142L, 0, -1);
    RgbImage picture(g.width(), MaskPictureGeometry::Height);
    for (int y = 1; y <= s.YCount; ++y)
        for (int x = 1; x <= s.XCount; ++x) {
            const TVector3 n = CellNormal(s, x, y);
            const CellRectangle c = g.cell(x, y);
            // Neighbours share pixels, and a later cell covers an earlier one, so the highest row
            // and column win.
            fillRect(picture, c.left, c.top, c.right, c.bottom, {lightLevel(n, l1), lightLevel(n, l2), lightLevel(n, l3)});
        }
    return picture;
}

TEST(MaskPicture, ShowsTheCellPaintedLastOnEveryPixel) {
    struct Case {
        int xCount, yCount;
        float xKm, yKm;
    };
    // Cells larger and smaller than a pixel, and both on one grid.
    const Case cases[] = {{3, 3, 1, 1}, {37, 23, 3.7f, 2.3f}, {1200, 7, 12, 0.7f}, {9, 1200, 0.9f, 120}, {1200, 1200, 60, 60}};
    // The 9 x 1200 grid gives a picture 400 x 0.9 / 120 = 3 pixels wide with cells 0.3 pixels
    // high, so several cells fall on one pixel.
    for (const Case& c : cases) {
        AppState s;
        setGrid(s, c.xCount, c.yCount, c.xKm, c.yKm);
        // Heights vary along both axes, so a pixel taken from the wrong cell is likely to differ
        // in colour.
        for (int x = 1; x <= c.xCount; ++x)
            for (int y = 1; y <= c.yCount; ++y)
                s.Data[x][y] = static_cast<float>(100 * std::sin(x * 0.37) + 80 * std::cos(y * 0.21) + (x * y) % 7);
        ExtendBorders(s);
        const MaskPictureGeometry g(mapGridOf(s));
        EXPECT_EQ(drawMaskPicture(s.dataView(), g), paintedCellByCell(s, g)) << c.xCount << " x " << c.yCount;
    }
}

// Flat ground of 10 x 10 cells, each 1 km or 36 pixels wide, with every mask cell at -1, so that a
// 0 can only come from the drawing.
class MaskDrawingTest : public ::testing::Test {
protected:
    AppState s;
    void SetUp() override {
        setGrid(s, 10, 10, 10, 10);
        ExtendBorders(s);
        s.MaskData.fill(10, 10, -1);
    }
};

TEST_F(MaskDrawingTest, ClicksBecomeVerticesAndTheRightClickFills) {
    MaskDrawing d(s);
    EXPECT_EQ(d.message(), MaskDrawing::DrawMessage);
    d.click(20, 20, false);
    d.click(380, 20, false);
    EXPECT_FALSE(d.closed());
    EXPECT_EQ(d.picture().at(100, 20), MaskDrawing::Green) << "the line between the first two vertices";
    EXPECT_EQ(d.picture().at(100, 200), (Rgb{147, 147, 147}));
    EXPECT_EQ(s.MaskData[5][1], -1) << "nothing is filled before the polygon is closed";

    d.click(200, 380, true);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(d.message(), MaskDrawing::ConfirmMessage);
    ASSERT_EQ(d.polygon().Count, 3);
    // Vertices are numbered from 1; the second was clicked at (380 - 20) / 36 = 10 km.
    EXPECT_EQ(d.polygon().VertexX[2], 10.0f);
    EXPECT_EQ(d.polygon().VertexY[3], 10.0f);
    // The triangle (0, 0), (10, 0), (5, 10) km holds the whole first row and
    // no cell of the last.
    for (int x = 1; x <= 10; ++x) {
        // Halfway down the first row the triangle spans 0.25 to 9.75 km and holds all ten cell
        // centres, 0.5 to 9.5. Halfway down the last it spans 4.75 to 5.25 and misses the nearest,
        // 4.5 and 5.5.
        EXPECT_EQ(s.MaskData[x][1], 0) << x;
        EXPECT_EQ(s.MaskData[x][10], -1) << x;
    }
    EXPECT_EQ(d.picture().at(30, 30), MaskDrawing::Green) << "cell (1, 1) is filled";
    EXPECT_EQ(d.picture().at(30, 370), (Rgb{147, 147, 147})) << "cell (1, 10) keeps its shade";
    // Height 200 is halfway down both slanting sides: (380 + 200) / 2 = 290 and (200 + 20) / 2 =
    // 110.
    EXPECT_EQ(d.picture().at(290, 200), MaskDrawing::Green) << "the line to the third vertex";
    EXPECT_EQ(d.picture().at(110, 200), MaskDrawing::Green) << "the closing line";
    EXPECT_EQ(d.picture().at(100, 210), (Rgb{147, 147, 147})) << "left of the closing line, outside";

    const RgbImage closed = d.picture();
    d.click(100, 100, true);
    EXPECT_EQ(d.polygon().Count, 3) << "a closed polygon takes no more clicks";
    EXPECT_EQ(d.picture(), closed);
}

TEST_F(MaskDrawingTest, TheTwoHundredAndFirstClickIsIgnored) {
    MaskDrawing d(s);
    // The clicks zigzag between the top and bottom edges, one pixel further right each time, so
    // the last vertex has its own x: 20 + 199 = 219.
    for (int i = 0; i < MaxPolygonVertices; ++i) d.click(20 + i, i % 2 == 0 ? 20 : 380, false);
    EXPECT_EQ(d.message(), MaskDrawing::DrawMessage);
    d.click(300, 300, false);
    EXPECT_EQ(d.polygon().Count, MaxPolygonVertices);
    // The message changes at the first click refused, not when the last free place is taken.
    EXPECT_EQ(d.message(), MaskDrawing::FullMessage);
    EXPECT_FALSE(d.closed());
    d.click(300, 300, true);  // closes without adding a vertex
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(d.polygon().Count, MaxPolygonVertices);
    EXPECT_EQ(d.polygon().VertexX[MaxPolygonVertices], d.geometry().vertexX(219));
}

TEST_F(MaskDrawingTest, ASingleRightClickHoldsNoCell) {
    // One vertex encloses no area, yet the right click still closes the polygon.
    MaskDrawing d(s);
    d.click(200, 200, true);
    EXPECT_TRUE(d.closed());
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 10; ++x) ASSERT_EQ(s.MaskData[x][y], -1) << x << ", " << y;
}

}  // namespace
}  // namespace tessel2
