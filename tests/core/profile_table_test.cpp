#include "core/terrain/profile_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tessel2 {
namespace {

// Two cells of 0.5 km, 100 m and 200.25 m, the line from between their
// centres to beyond the grid's west border; then with the second cell masked.
TEST(ProfileTable, TabsAndCsvFromTheSameRows) {
    auto cells = std::make_unique<Grid>(), mask = std::make_unique<Grid>();
    (*cells)[1][1] = 100;
    (*cells)[2][1] = 200.25f;
    const ProfileGrid grid{{cells.get(), 2, 1}, {}, 1, 0.5};
    const std::vector<PointKm> line = {{0.6, 0.25}, {-0.25, 0.25}};
    const Profile p = takeProfile(grid, ProfileFrame(grid, std::nullopt), line, 0.5);
    EXPECT_EQ(profileTable(p, profileValueHeading("標高", "m"), TableFormat::Tabs),
              "距離 (m)\t東 (km)\t南 (km)\t標高 (m)\r\n"
              "0.000\t0.600000\t0.250000\t170.175\r\n"
              "500.000\t0.100000\t0.250000\t100\r\n"
              "850.000\t-0.250000\t0.250000\t\r\n");
    // A heading that holds a comma and a quotation mark is quoted in a CSV.
    EXPECT_EQ(profileTable(p, profileValueHeading("高さ, \"概算\"", ""), TableFormat::Csv),
              "\xEF\xBB\xBF"
              "距離 (m),東 (km),南 (km),\"高さ, \"\"概算\"\"\"\r\n"
              "0.000,0.600000,0.250000,170.175\r\n"
              "500.000,0.100000,0.250000,100\r\n"
              "850.000,-0.250000,0.250000,\r\n");

    (*mask)[2][1] = -1;
    const ProfileGrid masked{{cells.get(), 2, 1}, {mask.get()}, 1, 0.5};
    const Profile gap = takeProfile(masked, ProfileFrame(masked, std::nullopt), line, 0.5);
    EXPECT_EQ(profileTable(gap, profileValueHeading("", "m"), TableFormat::Csv),
              "\xEF\xBB\xBF"
              "距離 (m),東 (km),南 (km),値 (m)\r\n"
              "0.000,0.600000,0.250000,\r\n"
              "500.000,0.100000,0.250000,100\r\n"
              "850.000,-0.250000,0.250000,\r\n");
}

// On a survey 10 m grid the points 5 m apart differ in the fifth decimal of
// a degree: in seven significant digits (139.7512) most would share their
// longitude. The columns of degrees come after the place in km.
TEST(ProfileTable, LongitudesAndLatitudesTellNeighbouringPointsApart) {
    auto cells = std::make_unique<Grid>();
    const ProfileGrid mesh{{cells.get(), 1125, 750}, {}, 11.29, 9.26};
    const ProfileFrame frame(mesh, Georeference{std::string(Jgd2011Wkt), 139.75, 35.75, 1.0 / 9000, 1.0 / 9000});
    const std::vector<LonLat> line = {{139.7512, 35.6672}, {139.7612, 35.6672}};
    const Profile p = takeProfile(mesh, frame, verticesFromLonLat(frame, line));
    const std::string table = profileTable(p, profileValueHeading("標高", "m"), TableFormat::Tabs);
    ASSERT_EQ(table.substr(0, table.find("\r\n")), "距離 (m)\t東 (km)\t南 (km)\t経度\t緯度\t標高 (m)");
    const size_t firstRow = table.find("\r\n") + 2;
    EXPECT_EQ(table.substr(firstRow, table.find("\r\n", firstRow) - firstRow),
              "0.000\t0.108384\t9.200736\t139.751200000\t35.667200000\t0");
    std::set<std::string> longitudes;
    size_t rows = 0;
    for (size_t at = firstRow; at < table.size(); at = table.find("\r\n", at) + 2, ++rows) {
        const size_t lon = table.find('\t', table.find('\t', table.find('\t', at) + 1) + 1) + 1;
        longitudes.insert(table.substr(lon, table.find('\t', lon) - lon));
    }
    EXPECT_EQ(rows, p.samples.size());
    EXPECT_EQ(longitudes.size(), rows);
}

}  // namespace
}  // namespace tessel2
