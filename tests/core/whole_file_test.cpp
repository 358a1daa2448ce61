// Files read whole: each reader takes a file up to the size its format can
// need, and a larger one is refused, named, before a byte is read.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/dataset/ascii_grid.h"
#include "core/error.h"
#include "core/geo/sidecars.h"
#include "core/import/elevation_mesh.h"
#include "core/import/land_use.h"
#include "core/import/mesh5m.h"
#include "core/io/files.h"
#include "core/ops/lookup.h"
#include "core/render/legend_file.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::TempDir;
using testing::writeBytes;

std::string refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& e) {
        return e.english();
    }
    return "";
}

TEST(WholeFile, AFileIsReadUpToTheLargestSizeItsReaderTakes) {
    TempDir dir;
    const std::string path = dir.path("f.txt");
    struct Case {
        std::uint64_t size, largest;
        std::string said;  // "": read whole
    };
    const Case cases[] = {
        {10, 10, ""},
        {11, 10, path + ": the file is larger than 10 bytes (11 bytes); it is not read"},
        {0, 0, ""},
        {LargestSmallFile, LargestSmallFile, ""},
        {LargestSmallFile + 1, LargestSmallFile,
         path + ": the file is larger than 16 MB (" + std::to_string(LargestSmallFile + 1) + " bytes); it is not read"},
    };
    for (const Case& c : cases) {
        writeBytes(path, std::string(c.size, 'x'));
        std::string bytes;
        EXPECT_EQ(refusal([&] { bytes = readWholeFile(path, c.largest); }), c.said) << c.size;
        EXPECT_EQ(bytes.size(), c.said.empty() ? c.size : 0) << c.size;
    }
}

// A file of 40 GB (sparse: it takes no room on the disk) where each reader
// expects its file.
TEST(WholeFile, EveryReaderOfAWholeFileRefusesAHugeOneNamingIt) {
    TempDir dir;
    const auto huge = [&](const std::string& name) {
        const std::string path = dir.path(name);
        writeBytes(path, "");
        std::filesystem::resize_file(path, std::uint64_t{40} << 30);
        return path;
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> read;
    };
    const Case cases[] = {
        {"legend.txt", [](const std::string& p) { readLegendFile(p); }},
        {"lookup.txt", [](const std::string& p) { readLookupTable(p); }},
        {"grid.asc", [](const std::string& p) { readAsciiGrid(p); }},
        {"5339.mem", [](const std::string& p) { readElevationMesh(p, ElevationMesh::Mesh50m); }},
        {"5339451401.lem", [](const std::string& p) { readMesh5m(p); }},
        {"5339.lus", [](const std::string& p) { readLandUse100m(p); }},
        {"53394611.tdu", [](const std::string& p) { readDetailedLandUse(p); }},
    };
    for (const Case& c : cases) {
        const std::string path = huge(c.name);
        const std::string said = refusal([&] { c.read(path); });
        EXPECT_EQ(said.rfind(path + ": the file is larger than ", 0), 0u) << said;
    }
    // A sidecar too large is passed over with a note that names it.
    writeBytes(dir.path("d.ts2"), "");
    huge("d.t2w");
    writeBytes(dir.path("d.prj"), "GEOGCS[]");
    const SidecarGeoreference sidecars = readSidecars(dir.path("d.ts2"));
    EXPECT_FALSE(sidecars.georef);
    EXPECT_EQ(sidecars.note.english.rfind(dir.path("d.t2w") + ": the file is larger than 16 MB", 0), 0u)
        << sidecars.note.english;
}

}  // namespace
}  // namespace tessel2
