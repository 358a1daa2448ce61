/*
 * Checks the import of elevation tiles from a single pixel's colour up to the finished grid.
 * tileHeight is tested alone on colours; findElevationTiles runs on real temporary folders laid
 * out as zoom/X/Y.png and yields a TileSet of paths and bounds; readElevationTiles turns such a
 * set, built here by hand, into one grid with mask, header and georeference. That last step gets
 * its pictures through a callback, so the paths in the hand-made sets need not exist on disk.
 * Where the reason for a refusal matters, the English text of the Error is compared as well.
 */
#include "core/import/elevation_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>

#include "core/geo/georeference.h"
#include "support/import_fixtures.h"
#include "support/survey_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::importMissing;
using testing::importValues;
using testing::TempDir;
using testing::TileColour;
using testing::tileColour;
using testing::writeBytes;

// The three bytes form one 24-bit number of hundredths, red highest, read as two's complement: {0,
// 0x0F, 0x42} is 3906 and gives 39.06, {255, 255, 255} is -1 and gives -0.01. The single number
// 2^23 is set aside for "no value", so the range ends at 83886.07 on both sides of zero. Alpha 0
// takes the value away, while alpha 1 still keeps it.
TEST(ElevationTiles, APixelsHeightFromItsColour) {
    struct Case {
        std::uint8_t r, g, b, a;
        float height;  // NaN: no value
    };
    const float none = std::nanf("");
    const Case cases[] = {
        {0, 0, 0, 255, 0.0f},
        {0, 0, 1, 255, 0.01f},
        {0, 0x0F, 0x42, 255, 39.06f},      // 3906
        {0x05, 0x46, 0x28, 255, 3456.4f},  // 345640
        {0x7F, 0xFF, 0xFF, 255, 83886.07f},
        {128, 0, 0, 255, none},  // 2^23: no value
        {128, 0, 1, 255, -83886.07f},
        {255, 255, 255, 255, -0.01f},
        {0xFF, 0xFF, 0x38, 255, -2.0f},  // -200
        {0, 0, 1, 0, none},              // fully transparent
        {0, 0, 1, 1, 0.01f},
    };
    for (const Case& c : cases) {
        // NaN is unequal even to itself, so the cases without a value go through isnan; the others
        // must match to the last bit.
        const float h = tileHeight(c.r, c.g, c.b, c.a);
        if (std::isnan(c.height))
            EXPECT_TRUE(std::isnan(h)) << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
        else
            EXPECT_EQ(h, c.height) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// x / 100 rounded once to the float: checked exactly against the floats on
// either side (100 f is exact in extended precision). A reading through the
// float 0.01 rounds twice and misses some of them.
TEST(ElevationTiles, AHeightIsTheHundredthRoundedOnceToTheFloat) {
    // Counts the samples where the float product gives another result. The check after the loop
    // needs at least one, or the sample could not tell the two ways of reading apart.
    long twiceRounded = 0;
    // Steps of 97 give 86481 samples of the numbers without a sign, the last at 8388560, just
    // below 2^23.
    for (std::int32_t x = 0; x < (1 << 23); x += 97) {
        const TileColour c = tileColour(x);
        const float f = tileHeight(c.r, c.g, c.b);
        const long double error = std::fabs(100.0L * f - x);
        // The comparison is strict: f has to be nearer to x / 100 than both neighbouring floats,
        // and an equal distance fails too.
        for (float g : {std::nextafter(f, -1e9f), std::nextafter(f, 1e9f)})
            ASSERT_LT(error, std::fabs(100.0L * g - x)) << x;
        // The cast is exact, as x stays below 2^24. The two roundings are the one inside the
        // constant 0.01f and the one of the product.
        twiceRounded += static_cast<float>(x) * 0.01f != f;
    }
    EXPECT_GT(twiceRounded, 0);
}

// Gives each test its own temporary folder. The files written by put hold just the three letters
// "png", so whatever findElevationTiles accepts here it accepts by name and place, without a look
// at the picture inside.
class TileFolder : public ::testing::Test {
protected:
    TempDir dir;
    std::string root() const { return dir.root().string(); }
    void put(const std::string& relative) {
        const std::filesystem::path path = dir.root() / relative;
        // The zoom and X folders have to exist before the file can be written. For a name ending
        // in a slash, such as "16/5/", the parent path is that folder itself, so it is made here.
        std::filesystem::create_directories(path.parent_path());
        writeBytes(path.string(), "png");
    }
};

// Zooms 16 and 17 have folders but no tile, so the highest zoom that counts is 15, not the highest
// folder number.
TEST_F(TileFolder, TheHighestZoomUnlessOneIsAsked) {
    for (const char* tile : {"14/14551/6451.png", "15/29103/12903.PNG", "15/29104/12902.png", "15/29103/12904.png"})
        put(tile);
    // Names that must not count as tiles: another extension, something after the extension, an X
    // that is no number, a folder without files, a negative X and a file beside the zoom folders.
    for (const char* other : {"15/29103/notes.txt", "15/29103/12905.png.bak", "16/x/1.png", "16/5/", "15/-1/3.png",
                              "metadata.json"})
        put(other);
    std::filesystem::create_directories(dir.root() / "17");  // a zoom without tiles

    const TileSet highest = findElevationTiles(root());
    EXPECT_EQ(highest.zoom, 15);
    const auto file = [&](const char* relative) { return (dir.root() / relative).string(); };
    // The order is part of the result: by Y first, then by X. Tile 29104/12902 therefore comes
    // before 29103/12903 though its X is larger.
    EXPECT_EQ(highest.tiles, (std::vector<TileFile>{{29104, 12902, file("15/29104/12902.png")},
                                                    {29103, 12903, file("15/29103/12903.PNG")},
                                                    {29103, 12904, file("15/29103/12904.png")}}));
    EXPECT_EQ(highest.minX, 29103);
    EXPECT_EQ(highest.maxX, 29104);
    EXPECT_EQ(highest.minY, 12902);
    EXPECT_EQ(highest.maxY, 12904);
    // Both ends of the bounds count: X 29103 to 29104 is 2 tiles of 256 pixels, Y 12902 to 12904
    // is 3 tiles, so 768.
    EXPECT_EQ(highest.width(), 512);
    EXPECT_EQ(highest.height(), 768);

    const TileSet asked = findElevationTiles(root(), 14);
    EXPECT_EQ(asked.tiles, (std::vector<TileFile>{{14551, 6451, file("14/14551/6451.png")}}));
}

TEST_F(TileFolder, NoTilesOrATileOffItsZoomIsRefused) {
    put("readme.txt");
    EXPECT_THROW(findElevationTiles(root()), Error);
    EXPECT_THROW(findElevationTiles(root() + "/nothing"), Error);
    // A tile of another zoom does not stand in for the zoom asked: with only zoom 2 present,
    // asking for 3 is refused.
    put("2/1/1.png");
    EXPECT_THROW(findElevationTiles(root(), 3), Error);
    // At zoom z there are 2^z tiles each way, so at zoom 3 the X of 8 is the first one out of
    // range, while Y 0 is valid.
    put("3/8/0.png");  // zoom 3 has x 0..7
    try {
        findElevationTiles(root(), 3);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(e.english().find("not a tile of zoom 3 (X and Y are 0..7)"), std::string::npos) << e.english();
    }
}

// Each tile is read from the file the folder lists, whatever its name's case
// and leading zeros, zoom folders of one number together.
TEST_F(TileFolder, EachTileIsReadFromTheFileListed) {
    for (const char* tile : {"15/1/01.png", "15/02/1.png", "15/3/1.PNG", "015/4/1.png", "15/0005/00001.Png"}) put(tile);
    const auto file = [&](const char* relative) { return (dir.root() / relative).string(); };
    // The numbers are compared as numbers, but each path stays as it is spelled on disk. A path
    // rebuilt from the numbers, such as 15/2/1.png, would name no file here.
    EXPECT_EQ(findElevationTiles(root()).tiles,
              (std::vector<TileFile>{{1, 1, file("15/1/01.png")},
                                     {2, 1, file("15/02/1.png")},
                                     {3, 1, file("15/3/1.PNG")},
                                     {4, 1, file("015/4/1.png")},
                                     {5, 1, file("15/0005/00001.Png")}}));
    EXPECT_EQ(findElevationTiles(root(), 15).tiles.size(), 5u);
}

// Two spellings can lead to the same zoom, X and Y. Neither file is preferred: the set is refused,
// so the user decides which one stays.
TEST_F(TileFolder, TwoFilesOfOneTileAreRefusedNamingBoth) {
    const std::pair<const char*, const char*> cases[] = {
        {"15/1/01.png", "15/1/1.png"},
        {"15/1/1.PNG", "15/1/1.png"},
        {"15/01/1.png", "15/1/1.png"},
        {"015/1/1.png", "15/1/1.png"},
    };
    int n = 0;
    for (const auto& [a, b] : cases) {
        // Each pair gets a folder of its own, so the files of one case cannot clash with those of
        // the next. The extra tile 15/2/1 has a single file and must not appear in the message.
        const std::string folder = "case" + std::to_string(++n);
        put(folder + "/" + a);
        put(folder + "/" + b);
        put(folder + "/15/2/1.png");
        const std::string first = (dir.root() / folder / a).string(), second = (dir.root() / folder / b).string();
        try {
            findElevationTiles(root() + "/" + folder);
            ADD_FAILURE() << a << " " << b;
        } catch (const Error& e) {
            // The message names a before b, and in each pair a is the path that sorts first by its
            // characters ("0" before "1", "P" before "p").
            EXPECT_EQ(e.english(), first + " and " + second + " are both the tile 15/1/1; keep one of them");
        }
    }
}

// Pictures made here: each pixel's height in hundredths is the tile's
// number times 1000 plus x + y, pixel (0, 0) of tile 2 has no value.
TilePicture picture(int tile) {
    TilePicture p;
    p.width = p.height = TileSide;
    for (int y = 0; y < TileSide; ++y)
        for (int x = 0; x < TileSide; ++x) {
            // Pixel (3, 5) of tile 1 gets 1000 + 3 + 5 = 1008, so 10.08 m. As the tile number is
            // part of each height, a tile put in the wrong place shows at once.
            const TileColour c = tile == 2 && x == 0 && y == 0 ? TileColour{128, 0, 0} : tileColour(tile * 1000 + x + y);
            p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, 255});
        }
    return p;
}

// Two tiles on a diagonal span a grid of 2 x 2, so the result must hold 512 x 512 cells with two
// quarters masked. The paths are keys for the reader alone.
TEST(ElevationTileGrid, TilesOnOneGridWithTheAbsentOnesMasked) {
    TileSet set;
    set.folder = "/tiles";
    set.zoom = 10;
    // North-east and south-west: two tiles absent.
    set.tiles = {{909, 403, "/tiles/10/909/403.png"}, {908, 404, "/tiles/10/908/404.png"}};
    set.minX = 908;
    set.maxX = 909;
    set.minY = 403;
    set.maxY = 404;
    std::map<std::string, int> number = {{"/tiles/10/909/403.png", 1}, {"/tiles/10/908/404.png", 2}};
    std::vector<std::string> read;
    const TileReader reader = [&](const std::string& path) {
        read.push_back(path);
        // The map's at throws for a path it does not hold, so a request for one of the absent
        // tiles would fail the test; together with the count of 2 below, this shows that just the
        // present tiles are read.
        return picture(number.at(path));
    };
    const ImportResult r = readElevationTiles(set, 1, reader);
    ASSERT_EQ(r.header.XCount, 512);
    ASSERT_EQ(r.header.YCount, 512);
    EXPECT_EQ(read.size(), 2u);
    const auto values = importValues(r);
    const auto missing = importMissing(r);
    // Cells are numbered row by row from the north-west corner, both coordinates from 0.
    const auto at = [](int x, int y) { return static_cast<size_t>(y) * 512 + static_cast<size_t>(x); };
    EXPECT_TRUE(missing[at(0, 0)]);               // north-west: absent
    EXPECT_EQ(values[at(0, 0)], 0.0f);            // no value within 40 cells
    EXPECT_FALSE(missing[at(256 + 3, 5)]);        // north-east: tile 1
    EXPECT_EQ(values[at(256 + 3, 5)], 10.08f);    // 1000 + 3 + 5
    EXPECT_TRUE(missing[at(0, 256)]);             // tile 2's pixel without value
    // Around (0, 256) the row above belongs to the absent north-west tile, so the first row with
    // values is its own, where (1, 256) holds 2001 hundredths. The cell is filled but stays
    // masked.
    EXPECT_EQ(values[at(0, 256)], 20.01f);        // filled from its lowest neighbour
    EXPECT_EQ(values[at(1, 256)], 20.01f);
    EXPECT_TRUE(missing[at(300, 300)]);           // south-east: absent
    EXPECT_EQ(r.header.RegionName, "10/908/403");
    EXPECT_EQ(r.fileTitle, "10_908_403_DEMtile.ts2");
    EXPECT_EQ(r.filePath, "/tiles/10_908_403_DEMtile.ts2");

    // Web Mercator: tile 908 at zoom 10 starts 908/1024 of the way round the world.
    const double world = 2 * std::numbers::pi * 6378137;
    ASSERT_TRUE(r.georef);
    EXPECT_EQ(r.georef->crs, WebMercatorWkt);
    EXPECT_NEAR(r.georef->originX, -world / 2 + 908 * world / 1024, 1e-6);
    // Tile rows count from the north, so the top edge is found by going down from world / 2.
    EXPECT_NEAR(r.georef->originY, world / 2 - 403 * world / 1024, 1e-6);
    EXPECT_NEAR(r.georef->cellWidth, world / 1024 / 256, 1e-9);
    // 2 x 0.3515625 degrees of longitude along the southern edge (35.17 N),
    // and the tiles' span in latitude (35.17 to 35.75 N), on the sphere of 6370 km.
    EXPECT_FLOAT_EQ(r.header.XSizeKm, 63.9f);
    // The span is about 0.573 degrees of latitude, at 6370 x pi / 180 = 111.2 km a degree.
    EXPECT_FLOAT_EQ(r.header.YSizeKm, 63.67f);
}

TEST(ElevationTileGrid, ReducedBlocksAndPicturesOfAnotherSize) {
    TileSet set;
    set.folder = "/tiles";
    set.zoom = 12;
    set.tiles = {{3, 1, "/tiles/12/3/1.png"}};
    set.minX = set.maxX = 3;
    set.minY = set.maxY = 1;
    const ImportResult r = readElevationTiles(set, 3, [](const std::string&) { return picture(1); });
    ASSERT_EQ(r.header.XCount, 85);  // 256 / 3, the last pixel column dropped
    // Block (1, 0): pixels 3..5 x 0..2, heights 1000 + x + y from 3 to 7, mean 5.
    EXPECT_FLOAT_EQ(r.cells.value(2, 1), 10.05f);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].english,
              "the elevation tiles: the reduction by 3 leaves out the last 1 column and 1 row of their 256 x 256 cells");
    // A tile whose pixels all say "no value" (or are transparent) gives nothing to show.
    for (const TileColour none : {TileColour{128, 0, 0}, TileColour{0, 0, 5}}) {
        TilePicture empty = picture(1);
        // Four bytes a pixel. The colour with blue 5 would be 0.05 m if it were opaque, so it is
        // alpha 0 alone that takes its value away; the other colour stays opaque and has no value
        // by its number.
        for (size_t i = 0; i < empty.rgba.size(); i += 4) {
            empty.rgba[i] = none.r;
            empty.rgba[i + 1] = none.g;
            empty.rgba[i + 2] = none.b;
            empty.rgba[i + 3] = none.b == 5 ? 0 : 255;
        }
        try {
            readElevationTiles(set, 1, [&](const std::string&) { return empty; });
            ADD_FAILURE();
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), "the elevation tiles: no cell of the result holds a value: none of their 256 x 256 cells holds one");
        }
    }
    EXPECT_THROW(readElevationTiles(set, 1,
                                    [](const std::string&) {
                                        TilePicture p;
                                        // The buffer fits these sides, four bytes a pixel, so the
                                        // picture agrees with itself, but its side is not the 256
                                        // of a tile.
                                        p.width = p.height = 512;
                                        p.rgba.resize(512 * 512 * 4);
                                        return p;
                                    }),
                 Error);
}

}  // namespace
}  // namespace tessel2
