#include "core/import/fgdem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/geo/georeference.h"
#include "support/import_fixtures.h"

namespace tessel2 {
namespace {

using testing::importMissing;
using testing::importValues;

constexpr float None = std::numeric_limits<float>::quiet_NaN();

// A model of the 3rd mesh `code` (its corner as the survey prints it) with
// `columns` x `rows` cells and the given values from `start` on.
DemMesh mesh(const std::string& code, int columns, int rows, std::vector<float> values, long long start = 0) {
    const auto digit = [&](size_t i) { return code[i] - '0'; };
    const double south = (digit(0) * 10 + digit(1)) / 1.5 + digit(4) * 5 / 60.0 + digit(6) * 30 / 3600.0;
    const double west = 100 + digit(2) * 10 + digit(3) + digit(5) * 7.5 / 60.0 + digit(7) * 45 / 3600.0;
    // Printed with nine decimals, as the envelopes are.
    const auto printed = [](double v) { return std::round(v * 1e9) / 1e9; };
    DemMesh m;
    m.source = code + ".xml";
    m.type = "5mメッシュ（標高）";
    m.mesh = code;
    m.south = printed(south);
    m.west = printed(west);
    m.north = printed(south + 30 / 3600.0);
    m.east = printed(west + 45 / 3600.0);
    m.columns = columns;
    m.rows = rows;
    m.start = start;
    m.values = std::move(values);
    return m;
}

std::vector<float> range(int n, float first = 1) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(first + static_cast<float>(i));
    return v;
}

// Values and missing flags of a result as one list: NaN where masked.
std::vector<float> seen(const ImportResult& r) {
    std::vector<float> values = importValues(r);
    const auto missing = importMissing(r);
    for (size_t i = 0; i < values.size(); ++i)
        if (missing[i]) values[i] = None;
    return values;
}

void expectCells(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (std::isnan(want[i]))
            EXPECT_TRUE(std::isnan(got[i])) << "cell " << i << " is " << got[i];
        else
            EXPECT_EQ(got[i], want[i]) << "cell " << i;
    }
}

// The cells before the start point and after the last tuple have no value;
// -9999 (NaN here) neither.
TEST(FgdemMosaic, OneModelFromItsStartPointToItsLastTuple) {
    const DemMosaic mosaic({mesh("53394600", 4, 3, {5, None, 7, 8, 9}, 2)}, "/data/");
    ASSERT_EQ(mosaic.width(), 4);
    ASSERT_EQ(mosaic.height(), 3);
    const ImportResult r = mosaic.read(1);
    expectCells(seen(r), {None, None, 5, None, 7, 8, 9, None, None, None, None, None});
    EXPECT_EQ(r.cells.mask(), ImportMask::Masked);
    // Each cell without a value holds the lowest of the first row with values
    // in the smallest square around it that has one.
    EXPECT_EQ(importValues(r), (std::vector<float>{7, 5, 5, 5, 7, 8, 9, 5, 7, 7, 8, 9}));
    const Header& h = r.header;
    EXPECT_EQ(h.RegionName, "53394600");
    EXPECT_EQ(h.VariableName, "標高");
    EXPECT_EQ(h.UnitName, "m");
    EXPECT_EQ(h.HeaderFlag, 1);
    // 45" of longitude along 35 deg 40' N, 30" of latitude, on the sphere of 6370 km.
    EXPECT_FLOAT_EQ(h.XSizeKm, 1.13f);
    EXPECT_FLOAT_EQ(h.YSizeKm, 0.93f);
    ASSERT_TRUE(r.georef);
    EXPECT_EQ(r.georef->crs, Jgd2011Wkt);
    EXPECT_DOUBLE_EQ(r.georef->originX, 139.75);
    EXPECT_DOUBLE_EQ(r.georef->originY, 35.675);
    // The envelope's corners as printed, to nine decimals.
    EXPECT_NEAR(r.georef->cellWidth, 45 / 3600.0 / 4, 1e-9);
    EXPECT_NEAR(r.georef->cellHeight, 30 / 3600.0 / 3, 1e-9);
    EXPECT_EQ(r.fileTitle, "53394600_DEM5m.ts2");
    EXPECT_EQ(r.filePath, "/data/53394600_DEM5m.ts2");
}

// Four 3rd meshes of a 2nd mesh block, one missing: its cells are masked,
// each model lies where its envelope says, the region is the 2nd mesh.
TEST(FgdemMosaic, ABlockWithAMissingMeshKeepsItsAreaMasked) {
    // 53394600 | 53394601   (north)
    // 53394610 | (missing)
    std::vector<DemMesh> meshes = {mesh("53394610", 2, 2, range(4, 20)), mesh("53394600", 2, 2, range(4, 10)),
                                   mesh("53394601", 2, 2, range(4, 0))};
    for (int order = 0; order < 2; ++order) {
        const DemMosaic mosaic(meshes, "");
        ASSERT_EQ(mosaic.width(), 4);
        ASSERT_EQ(mosaic.height(), 4);
        const ImportResult r = mosaic.read(1);
        expectCells(seen(r), {20, 21, None, None,  //
                              22, 23, None, None,  //
                              10, 11, 0, 1,        //
                              12, 13, 2, 3});
        const std::vector<float> values = importValues(r);
        EXPECT_EQ((std::vector<float>{values[2], values[3], values[6], values[7]}),
                  (std::vector<float>{21, 21, 21, 0}))
            << "the missing mesh is filled from its neighbours";
        EXPECT_EQ(r.header.RegionName, "533946");
        EXPECT_DOUBLE_EQ(r.georef->originX, 139.75);
        EXPECT_DOUBLE_EQ(r.georef->originY, 35.683333333);
        std::reverse(meshes.begin(), meshes.end());  // the order of the files changes nothing
    }
}

TEST(FgdemMosaic, AReducedCellIsTheMeanOfTheCellsOfItsBlockThatHaveAValue) {
    // 5 x 3 cells, K = 2: two reduced columns and one row; the fifth column
    // and the third row lie beyond the last whole block.
    const DemMosaic mosaic({mesh("53394600", 5, 3,
                                 {1, 2, None, None, 100,  //
                                  4, 6, None, None, 100,  //
                                  100, 100, 100, 100, 100})},
                           "");
    const ImportResult r = mosaic.read(2);
    ASSERT_EQ(r.header.XCount, 2);
    ASSERT_EQ(r.header.YCount, 1);
    expectCells(seen(r), {13 / 4.0f, None});
    EXPECT_NEAR(r.georef->cellWidth, 2 * 45 / 3600.0 / 5, 1e-9);
    EXPECT_NEAR(r.georef->cellHeight, 2 * 30 / 3600.0 / 3, 1e-9);
    // The extents of the grid's own corners: four fifths of 45", two thirds of 30".
    EXPECT_FLOAT_EQ(r.header.XSizeKm, 0.90f);
    EXPECT_FLOAT_EQ(r.header.YSizeKm, 0.62f);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].english,
              "the elevation models: the reduction by 2 leaves out the last 1 column and 1 row of their 5 x 3 cells");
}

// An import that would keep no value is refused, saying why: models far
// apart whose cells all lie beyond the last whole blocks, a model without a
// value.
TEST(FgdemMosaic, AResultWithoutAValueIsRefused) {
    // 53394699, the north-east corner of the 2nd mesh, and 53394600, its
    // south-west corner: a grid of 10 x 10 models, 30 x 20 cells.
    const std::vector<DemMesh> apart = {mesh("53394699", 3, 2, range(6)), mesh("53394600", 3, 2, range(6))};
    struct Case {
        std::vector<DemMesh> meshes;
        int reduce;
        std::string said;  // "": read, with the notes
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {apart, 9, "the reduction by 9 leaves out the last 3 columns and 2 rows of their 30 x 20 cells, and the cells it keeps hold none", {}},
        {apart, 7, "", {"the reduction by 7 leaves out the last 2 columns and 6 rows of their 30 x 20 cells"}},
        {apart, 2, "", {}},
        {{mesh("53394600", 3, 2, std::vector<float>(6, None))}, 1, "none of their 3 x 2 cells holds one", {}},
        {{mesh("53394600", 3, 2, {})}, 1, "none of their 3 x 2 cells holds one", {}},
    };
    for (const Case& c : cases) {
        try {
            const ImportResult r = DemMosaic(c.meshes, "").read(c.reduce);
            EXPECT_EQ(c.said, "") << "read";
            std::vector<std::string> notes;
            for (const ImportNotice& n : r.notices) notes.push_back(n.english.substr(n.english.find(": ") + 2));
            EXPECT_EQ(notes, c.notes) << c.reduce;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), "the elevation models: no cell of the result holds a value: " + c.said);
        }
    }
}

TEST(FgdemMosaic, ABoxKeepsTheWholeCellsInsideIt) {
    DemMesh m = mesh("53394600", 4, 3, range(12));
    const double cw = (m.east - m.west) / 4, ch = (m.north - m.south) / 3;
    // From the middle of column 0 to the east edge of column 2, from the top
    // of row 1 (within a float's step) to the middle of row 2.
    const DemBox box{m.north - 2.5 * ch, m.west + 0.5 * cw, m.north - ch + 1e-12, m.west + 3 * cw};
    const ImportResult r = DemMosaic({m}, "", box).read(1);
    ASSERT_EQ(r.header.XCount, 2);
    ASSERT_EQ(r.header.YCount, 1);
    expectCells(seen(r), {6, 7});
    EXPECT_NEAR(r.georef->originX, m.west + cw, 1e-12);
    EXPECT_NEAR(r.georef->originY, m.north - ch, 1e-12);
}

TEST(FgdemMosaic, ModelsThatDoNotLieOnOneGridAreRefusedNamingBoth) {
    DemMesh tenMetres = mesh("53394601", 2, 2, range(4));
    tenMetres.source = "ten.xml";
    tenMetres.type = "10mメッシュ（標高）";
    tenMetres.columns = 1;
    tenMetres.rows = 1;
    DemMesh jgd2000 = mesh("53394601", 2, 2, range(4));
    jgd2000.datum = DemDatum::Jgd2000;
    const DemMesh same = mesh("53394600", 2, 2, range(4));
    struct Case {
        std::vector<DemMesh> meshes;
        std::optional<DemBox> box;
        std::string said;
    };
    const Case cases[] = {
        {{same, tenMetres}, {}, "files \"53394600.xml\" (5mメッシュ（標高）) and \"ten.xml\" (10mメッシュ（標高）) have cells of different sizes"},
        {{same, jgd2000}, {}, "are on different datums"},
        {{same, same}, {}, "cover the same cells"},
        {{same}, DemBox{35, 139, 35.5, 139.5}, "the box holds no whole cell"},
        {{}, {}, "no elevation model"},
    };
    for (const Case& c : cases) {
        try {
            DemMosaic(c.meshes, "", c.box);
            ADD_FAILURE() << "accepted: " << c.said;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find(c.said), std::string::npos) << e.english();
        }
    }
}

TEST(FgdemMosaic, TheReductionMustGiveAGridOf1To1200Cells) {
    const DemMosaic mosaic({mesh("53394600", 2401, 3, {1})}, "");
    EXPECT_THROW(mosaic.read(1), Error);  // 2401 x 3
    EXPECT_NO_THROW(mosaic.read(2));      // 1200 x 1
    EXPECT_THROW(mosaic.read(4), Error);  // 600 x 0
}

}  // namespace
}  // namespace tessel2
