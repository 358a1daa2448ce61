#include "core/geo/map_sheet.h"

#include <gtest/gtest.h>

#include "core/import/land_use.h"
#include "core/import/mesh5m.h"
#include "support/import_fixtures.h"

namespace tessel2 {
namespace {

using Level = MapSheetLevel;

struct SheetCase {
    const char* name;
    Level level;
    std::optional<MapSheet> sheet;  // zone, west, north, width, height
};

TEST(MapSheet, CodesNameTheirSheets) {
    const SheetCase cases[] = {
        // Row L (12th from the north) from -30 km, column D (4th) from -40 km;
        // level 5000 sheet 35: 3 rows south, 5 columns east; quarter 2: north-east.
        {"09LD352.lem", Level::Level2500, MapSheet{9, -18000, -39000, 2000, 1500}},
        {"09LD351", Level::Level2500, MapSheet{9, -20000, -39000, 2000, 1500}},
        {"09LD353", Level::Level2500, MapSheet{9, -20000, -40500, 2000, 1500}},
        {"09LD354", Level::Level2500, MapSheet{9, -18000, -40500, 2000, 1500}},
        {"09LD35.tdu", Level::Level5000, MapSheet{9, -20000, -39000, 4000, 3000}},
        {"09LD3501.tdu", Level::Level5000, MapSheet{9, -20000, -39000, 4000, 3000}},
        // The corners of the area: row A, column A, sheet 00, quarter 1 ...
        {"01AA001", Level::Level2500, MapSheet{1, -160000, 300000, 2000, 1500}},
        // ... and row T, column H, sheet 99, quarter 4, ending at -300 km, 160 km.
        {"19TH994", Level::Level2500, MapSheet{19, 158000, -298500, 2000, 1500}},
        {"19TH99", Level::Level5000, MapSheet{19, 156000, -297000, 4000, 3000}},
        // Letters in either case, as file names come from other systems.
        {"09ld352.lem", Level::Level2500, MapSheet{9, -18000, -39000, 2000, 1500}},
        // Names that begin with no code of the level.
        {"09LD35.lem", Level::Level2500, std::nullopt},   // no quarter
        {"09LD355", Level::Level2500, std::nullopt},      // quarter 5
        {"09LD350", Level::Level2500, std::nullopt},      // quarter 0
        {"09LD3", Level::Level5000, std::nullopt},        // too short
        {"", Level::Level5000, std::nullopt},
        {"00LD35", Level::Level5000, std::nullopt},       // zone 00
        {"20LD35", Level::Level5000, std::nullopt},       // zone 20
        {"9LD352", Level::Level2500, std::nullopt},       // zone of one digit
        {"09UD35", Level::Level5000, std::nullopt},       // row after T
        {"09LI35", Level::Level5000, std::nullopt},       // column after H
        {"09L135", Level::Level5000, std::nullopt},
        {"09LDA5", Level::Level5000, std::nullopt},
        {"5339451401.lem", Level::Level2500, std::nullopt},  // a grid-square code
        {"53394611.tdu", Level::Level5000, std::nullopt},
    };
    for (const SheetCase& c : cases) EXPECT_EQ(mapSheetOf(c.name, c.level), c.sheet) << c.name;
}

// The imports place their cells on the sheet of their file name: row 1 at
// the northern edge, 5 m and 10 m cells, in the zone's system.
TEST(MapSheet, ImportsOfSheetFilesLieOnTheirSheet) {
    using testing::crlfLines;
    const std::vector<std::string> lem(300, std::string(2010, ' ')), tdu(300, std::string(807, ' '));
    const ImportResult mesh = parseMesh5m(crlfLines(lem), "/d/09LD352.lem");
    EXPECT_EQ(mesh.georef, (Georeference{tokyoPlaneRectangularWkt(9), -18000, -39000, 5, 5}));
    // Row A, column B; sheet 90: the 10th row from the north, the western column.
    const ImportResult landUse = parseDetailedLandUse(crlfLines(tdu), "/d/02AB90xy.tdu");
    EXPECT_EQ(landUse.georef, (Georeference{tokyoPlaneRectangularWkt(2), -120000, 273000, 10, 10}));
    // Other names leave them without georeference, and change nothing else.
    const ImportResult other = parseMesh5m(crlfLines(lem), "/09LD352/5339451401.lem");
    EXPECT_FALSE(other.georef);
    EXPECT_EQ(other.header.RegionName, "5339451");
    EXPECT_FALSE(parseDetailedLandUse(crlfLines(tdu), "/d/09LD3.tdu").georef);
}

}  // namespace
}  // namespace tessel2
