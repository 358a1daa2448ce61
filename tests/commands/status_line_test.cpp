#include "commands/frame/status_line.h"

#include <gtest/gtest.h>

#include "core/geo/georeference.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::fillDataset;
using testing::ScriptedUi;

// Cell (2, 3) of a 4 x 3 grid of 10 x 6 km: its centre lies 1.5 cells east and
// 2.5 cells south of the north-west corner.
TEST(StatusLine, TheCellItsPlaceItsValueAndWhereItLies) {
    struct Case {
        const char* what;
        std::optional<Georeference> georef;
        bool outsideMask;
        const char* unit;
        std::string text;
    };
    const std::string cell = "セル (2, 3)　北西隅から東 3.75 km・南 5 km　値 203";
    const Case cases[] = {
        {"plain", std::nullopt, false, "m", cell + " m"},
        {"no unit", std::nullopt, false, "", cell},
        {"outside the mask", std::nullopt, true, "m", cell + " m（マスク外）"},
        // Degrees: one decimal more than the cell size needs (0.01: 3, 0.005: 4).
        {"WGS 84", Georeference{std::string(Wgs84Wkt), 135.25, 36.5, 0.01, 0.005}, false, "m",
         cell + " m　経度 135.265・緯度 36.4875（WGS 84 (EPSG:4326)）"},
        // Metres of a plane rectangular system, cells of 5 m: one decimal.
        {"plane rectangular", Georeference{tokyoPlaneRectangularWkt(9), -20000, 40000, 5, 5}, false, "m",
         cell + " m　X -19992.5・Y 39987.5（Tokyo / Japan Plane Rectangular CS IX (EPSG:30169)）"},
        {"a transform without a CRS", Georeference{"", 1000, 2000, 100, 100}, false, "m",
         cell + " m　X 1150・Y 1750"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppState s;
        fillDataset(s, 4, 3, cellCode, 10, 6);
        s.UnitName = c.unit;
        s.Georef = c.georef;
        s.MaskActive = c.outsideMask;
        s.MaskData[2][3] = c.outsideMask ? -1 : 0;
        EXPECT_EQ(cellStatusText(s, 2, 3), c.text);
    }
}

TEST(StatusLine, TheTextWhileThePointerIsOverACellOfTheGridNothingElsewhere) {
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    fillDataset(s, 4, 3, cellCode);
    s.DataViewOpen = true;
    PointerOverCell(session, 4, 3);
    PointerOverCell(session, 5, 3);  // a view drawn over a grid that has changed since
    PointerOverCell(session, 1, 1);
    PointerLeftCells(session);
    s.DataViewOpen = false;
    PointerOverCell(session, 1, 1);
    ASSERT_EQ(ui.statusTexts.size(), 5u);
    EXPECT_EQ(ui.statusTexts[0], cellStatusText(s, 4, 3));
    EXPECT_EQ(ui.statusTexts[1], "");
    EXPECT_NE(ui.statusTexts[2].find("値 101 m"), std::string::npos) << ui.statusTexts[2];
    EXPECT_EQ(ui.statusTexts[3], "");
    EXPECT_EQ(ui.statusTexts[4], "");
}

// A view with a text of its own on the line (the relief's light) keeps it
// after the cell, and alone off the cells.
TEST(StatusLine, AViewsOwnTextFollowsTheCellAndStaysOffTheCells) {
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    fillDataset(s, 4, 3, cellCode);
    s.DataViewOpen = true;
    const std::string light = "光源 方位 315.0° 高度 45.0°";
    PointerOverCell(session, 2, 2, light);
    PointerOverCell(session, 9, 9, light);
    PointerLeftCells(session, light);
    ASSERT_EQ(ui.statusTexts.size(), 3u);
    EXPECT_EQ(ui.statusTexts[0], cellStatusText(s, 2, 2) + "  " + light);
    EXPECT_EQ(ui.statusTexts[1], light);
    EXPECT_EQ(ui.statusTexts[2], light);
}

}  // namespace
}  // namespace tessel2
