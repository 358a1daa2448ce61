/*
 * Checks that place lists in UTF-8 or CP932 text are read by their header's column order, that a
 * bad row throws an Error giving the file and line, and that a viewshed grid is summed into
 * counts, area and percentage. Parsed places are compared as one flattened string, so a wrong
 * count, order or kind of coordinate also fails.
 */
#include "core/terrain/peak_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/terrain/viewshed_area.h"
#include "core/terrain/viewshed_params.h"
#include "core/text/cp932.h"

namespace tessel2 {
namespace {

std::string describe(const std::vector<PeakName>& names) {
    std::string text;
    // A place prints as lat/lon when lonLat is set, otherwise as km; std::to_string fixes six
    // decimals, so 1.5 becomes "1.500000" in the expected texts.
    for (const PeakName& n : names)
        text += n.name + (n.lonLat ? " lat " + std::to_string(n.lonLat->lat) + " lon " + std::to_string(n.lonLat->lon)
                                   : " km " + std::to_string(n.km.x) + " " + std::to_string(n.km.y)) +
                "; ";
    return text;
}

TEST(PeakNames, RowsAsTheirHeaderNamesTheColumns) {
    const struct {
        std::string text;
        std::string expected;
    } table[] = {
        // Without a header: name, latitude, longitude.
        {"富士山,35.3606,138.7274\r\n\r\n", "富士山 lat 35.360600 lon 138.727400; "},
        {"name,lon,lat\n\"Mt A\", 139.5 , 35.25\n", "Mt A lat 35.250000 lon 139.500000; "},
        {"経度,緯度,山名\n139,36,筑波\n", "筑波 lat 36.000000 lon 139.000000; "},
        {"\xEF\xBB\xBFY,X,Name\n0.25,1.5,a\n", "a km 1.500000 0.250000; "},
        {*utf8ToCp932("山名,x,y\n岩木山,2,3\n"), "岩木山 km 2.000000 3.000000; "},
    };
    for (const auto& row : table) EXPECT_EQ(describe(parsePeakNames(row.text, "p.csv")), row.expected) << row.text;
}

TEST(PeakNames, ARowWithoutItsPlaceIsRefusedByItsLine) {
    const struct {
        std::string text, message;
    } table[] = {
        {"name,lat,lon\nA,35,139\nB,35\n", "p.csv: line 3: a place needs 3 columns"},
        {"A,35,139\nB,north,139\n", "p.csv: line 2: the latitude and longitude are no numbers"},
        {"x,y,name\n1,nan,C\n", "p.csv: line 2: x and y (km) are no numbers"},
    };
    for (const auto& row : table) {
        try {
            parsePeakNames(row.text, "p.csv");
            ADD_FAILURE() << row.text;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), row.message);
        }
    }
}

TEST(ViewshedArea, CountsTheSeenAmongTheConsideredCells) {
    Grid cells;
    const float values[] = {VisibleCell, HiddenCell, UnconsideredCell, VisibleCell, VisibleCell, HiddenCell};
    // Indices start at 1 and x runs fastest: i = 3 lands in cells[1][2].
    for (int i = 0; i < 6; ++i) cells[i % 3 + 1][i / 3 + 1] = values[i];
    const ViewshedArea a = viewshedArea({&cells, 3, 2}, {10, 20});
    EXPECT_EQ(a.seen, 3);
    EXPECT_EQ(a.considered, 5);
    // Each cell covers 10 x 20 = 200 square metres, and 3 of 5 considered cells give 60 percent.
    EXPECT_DOUBLE_EQ(a.squareKm, 3 * 200 / 1e6);
    EXPECT_DOUBLE_EQ(a.percent, 60);
    Grid none;
    none[1][1] = UnconsideredCell;
    // With no considered cell the percentage is 0, not the NaN of 0 / 0.
    EXPECT_EQ(viewshedArea({&none, 1, 1}, {10, 10}).percent, 0);
}

}  // namespace
}  // namespace tessel2
