#include "commands/imports/import_format.h"

#include <gtest/gtest.h>

#include <set>

#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::TempDir;
using testing::writeBytes;

// The extensions of a format, one by one.
std::vector<std::string> extensionsOf(const ImportFormat& format) {
    std::vector<std::string> extensions;
    std::string list(format.extensions);
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(' ', start), list.size());
        extensions.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return extensions;
}

// A file named outside the menu goes to one import: a kind, an item and an
// extension belong to one format, and where two formats list one extension
// the one asked first takes only the files its test claims.
TEST(ImportFormats, EachKindItemAndFileBelongsToOneFormat) {
    std::set<std::string_view> kinds, items;
    std::map<std::string, const ImportFormat*> firstWith;
    int catchAll = 0;
    for (const ImportFormat& format : importFormats()) {
        SCOPED_TRACE(std::string(format.kind));
        EXPECT_TRUE(kinds.insert(format.kind).second);
        EXPECT_TRUE(items.insert(format.item.name()).second);
        EXPECT_EQ(importFormatOfKind(format.kind), &format);
        for (const std::string& extension : extensionsOf(format)) {
            if (extension == "*") {
                ++catchAll;
                continue;
            }
            EXPECT_EQ(extension.front(), '.') << extension;
            const auto [earlier, first] = firstWith.emplace(extension, &format);
            if (!first) {
                EXPECT_NE(earlier->second->claims, nullptr) << extension << ": " << earlier->second->kind;
            }
        }
    }
    EXPECT_EQ(catchAll, 1);
    EXPECT_EQ(importFormatOfKind("mesh"), nullptr);
}

TEST(ImportFormats, AFileNamedOutsideTheMenuGoesToTheImportOfItsKind) {
    TempDir dir;
    std::map<std::string, std::string> files;  // name -> the kind that opens it
    for (const auto& fixture : testing::writeImportFixtures(dir.root()))
        files[std::filesystem::path(fixture.path).filename().string()] = fixture.kind;
    files["gusgs2_0ll.img"] = "gdal";  // a GLCC file is named as no tile: any raster of its extension
    // Other files of the extensions of the tiles, an ESRI grid, a raster of
    // no extension GDAL knows, and the survey's files in any case.
    writeBytes(dir.path("small.asc"), "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\n1 2 3\n4 5 6\n");
    writeBytes(dir.path("grid.DEM"), "");
    writeBytes(dir.path("dem.tif"), "");
    writeBytes(dir.path("noextension"), "");
    writeBytes(dir.path("FG-GML-5339-46-00-DEM5A.XML"), "");
    writeBytes(dir.path("FG-GML-5339-46-DEM5A.Zip"), "");
    writeBytes(dir.path("A.MEM"), "");
    files.insert({{"small.asc", "gdal"}, {"grid.DEM", "gdal"}, {"dem.tif", "gdal"}, {"noextension", "gdal"},
                  {"FG-GML-5339-46-00-DEM5A.XML", "fgdem"}, {"FG-GML-5339-46-DEM5A.Zip", "fgdem"}, {"A.MEM", "gsi50"}});
    for (const auto& [name, kind] : files) EXPECT_EQ(importFormatForFile(dir.path(name)).kind, kind) << name;
}

}  // namespace
}  // namespace tessel2
