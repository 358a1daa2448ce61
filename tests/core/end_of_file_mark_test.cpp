// Files from older systems often end with the byte 0x1A, the old end-of-file
// mark. Every text reader ignores a single 0x1A at the very end: each reads
// a small file the same with the mark as without it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/dataset/ascii_grid.h"
#include "core/dataset/data_file.h"
#include "core/import/elevation_mesh.h"
#include "core/import/land_use.h"
#include "core/import/mesh5m.h"
#include "core/import/srtm_grid.h"
#include "core/ops/lookup.h"
#include "core/render/legend_file.h"
#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// What a reader made of a file, as values and flags to compare.
struct Reading {
    std::vector<float> values;
    std::vector<int> flags;
    // Compares element by element and exactly, without tolerance: both readings come from the same
    // digits. A NaN would make a reading differ from itself.
    bool operator==(const Reading&) const = default;
};

// Keeps the cells and their missing flags only; header, file names and notices are not compared.
Reading ofImport(const ImportResult& r) {
    const auto missing = testing::importMissing(r);
    return {testing::importValues(r), {missing.begin(), missing.end()}};
}

TEST(EndOfFileMark, EveryTextReaderIgnoresAFinal0x1A) {
    TempDir dir;
    std::map<std::string, std::string> paths;
    // The kinds used as keys below must be ones the fixtures write: operator[] would quietly add
    // an empty path for an unknown one.
    for (const auto& f : testing::writeImportFixtures(dir.root())) paths[f.kind] = f.path;
    // The header lines give 2 x 1 cells, so two values follow the dashes.
    writeBytes(dir.path("d.ts2"), "R\r\nV\r\nU\r\n1\r\n2\r\n1\r\n1\r\n1\r\n--------\r\n1.5\r\n-2\r\n");
    // No line end after the 4, so the mark will touch the last number; in the files that end in CR
    // LF it stands on a line of its own.
    writeBytes(dir.path("g.asc"), "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n3 4");
    writeBytes(dir.path("legend.txt"), "1\t1\t255\tA\r\n2\t2\r\n");
    writeBytes(dir.path("lookup.txt"), "10\r\n20\r\n");
    // The land-use record without its line end: the mark follows the last field.
    writeBytes(paths["landuse100"], readBytes(paths["landuse100"]).substr(0, 208));

    // Gives readers with different result types one signature, from a path to a Reading, so that a
    // single loop can test them all.
    struct Reader {
        std::string name, path;
        std::function<Reading(const std::string&)> read;
    };
    const std::vector<Reader> readers = {
        {"data file", dir.path("d.ts2"), [](const std::string& p) { return Reading{readDataFile(p).values, {}}; }},
        {"ESRI grid", dir.path("g.asc"),
         [](const std::string& p) {
             const AsciiGrid g = readAsciiGrid(p);
             return Reading{g.file.values, {g.missing.begin(), g.missing.end()}};
         }},
        {"50 m mesh", paths["gsi50"], [](const std::string& p) { return ofImport(readElevationMesh(p, ElevationMesh::Mesh50m)); }},
        {"1 km mesh", paths["gsi1km"], [](const std::string& p) { return ofImport(readElevationMesh(p, ElevationMesh::Mesh1km)); }},
        {"5 m mesh", paths["gsi5m"], [](const std::string& p) { return ofImport(readMesh5m(p)); }},
        {"land use 100 m", paths["landuse100"], [](const std::string& p) { return ofImport(readLandUse100m(p)); }},
        {"detailed land use", paths["ddi"], [](const std::string& p) { return ofImport(readDetailedLandUse(p)); }},
        {"SRTM", paths["srtm"],
         [](const std::string& p) { return ofImport(readSrtm(p, readSrtmTile(p), {39, 45, 135, 15})); }},
        {"legend file", dir.path("legend.txt"),
         [](const std::string& p) {
             const CategoryLegend l = readLegendFile(p);
             // Four numbers stand for the legend; its other contents are not compared.
             return Reading{{}, {l.L, l.CategoryCount, l.CodeToCategory[1], l.CodeToCategory[2]}};
         }},
        {"lookup file", dir.path("lookup.txt"), [](const std::string& p) {
             const auto table = readLookupTable(p);
             return Reading{{}, {table.begin(), table.end()}};
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        // Has to come before the next line, which overwrites the same file. It is outside the try,
        // so an exception on the unmarked file ends the whole test.
        const Reading plain = r.read(r.path);
        // The old bytes are read in full before the file is opened for writing, so using one path
        // for both works.
        writeBytes(r.path, readBytes(r.path) + "\x1A");
        // A reader that throws on the mark is recorded as a failure under its name, and the loop
        // goes on to the remaining readers.
        try {
            EXPECT_EQ(r.read(r.path), plain);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace
}  // namespace tessel2
