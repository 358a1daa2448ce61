// Files that are empty, cut short, mis-sized, hand-edited or hostile, fed to
// every reader of outside data through tessel2-cli. Each is either refused
// (exit 1, one line naming the file and, where there is one, the line, and
// no output written) or, where the formats allow it, read; then a command
// that cannot use what was read refuses it with a message.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "support/import_fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::runCli;
using testing::TempDir;
using testing::writeBytes;

// A data file with the given header fields and value lines (CR LF).
std::string dataFile(const std::string& counts, const std::string& sizes, const std::string& values,
                     const std::string& region = "R") {
    return region + "\r\nV\r\nU\r\n1\r\n" + counts + "\r\n" + sizes + "\r\n--------\r\n" + values;
}
const std::string TwoByTwo = "1\r\n2\r\n3\r\n4\r\n";
const std::string ThreeByThree = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n";

std::string grid(const std::string& header, const std::string& values = "1 2\n3 4\n") {
    return header + values;
}
const std::string GridHead = "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\n";

// How a file is put in place: bytes, or something that is no readable file,
// or the bytes followed by zeros to 40 GB (a sparse file).
enum class Place { Bytes, Folder, UnderARegularFile, NamedPipe, Huge };

struct Case {
    std::string reader;  // the tessel2-cli arguments before the file
    std::string name;    // the file's name (its extension picks the format)
    std::string what;
    std::string bytes;
    Place place = Place::Bytes;
    // Refused: what the one line of stderr holds besides the file's name. Read:
    // empty, and `then` is a command on the result (OUT) that must refuse it.
    std::string refusal;
    std::string then = "";
    std::string thenRefusal = "";
};

std::vector<Case> cases() {
    const std::string mb(1 << 20, 'x');
    std::vector<Case> c = {
        // The data file, as `info` and File Open read it.
        {"info", "d.ts2", "empty", "", Place::Bytes, "file ends before line 1"},
        {"info", "d.ts2", "cut in the header", "R\r\nV\r\nU\r\n1\r\n2", Place::Bytes, "line 6"},
        {"info", "d.ts2", "cut in the values", dataFile("2\r\n2", "1\r\n1", "1\r\n2\r\n3"), Place::Bytes, "line 13"},
        {"info", "d.ts2", "count 0", dataFile("0\r\n2", "1\r\n1", TwoByTwo), Place::Bytes, "line 5: element count 0"},
        {"info", "d.ts2", "count 1201", dataFile("2\r\n1201", "1\r\n1", TwoByTwo), Place::Bytes, "line 6: element count 1201"},
        {"info", "d.ts2", "count 2^31", dataFile("2147483648\r\n2", "1\r\n1", TwoByTwo), Place::Bytes, "line 5: not a number"},
        {"info", "d.ts2", "value not a number", dataFile("2\r\n2", "1\r\n1", "1\r\nabc\r\n3\r\n4\r\n"), Place::Bytes, "line 11: not a number"},
        {"info", "d.ts2", "value beyond a float", dataFile("2\r\n2", "1\r\n1", "1\r\n1E39\r\n3\r\n4\r\n"), Place::Bytes, "line 11"},
        {"info", "d.ts2", "NUL as a value", dataFile("2\r\n2", "1\r\n1", std::string("1\r\n\0\r\n3\r\n4\r\n", 12)), Place::Bytes, "line 11: not a number"},
        {"info", "d.ts2", "a folder", "", Place::Folder, "cannot read file (Is a directory)"},
        {"info", "d.ts2", "under a regular file", "", Place::UnderARegularFile, "cannot read file (Not a directory)"},
        {"info", "d.ts2", "a named pipe", "", Place::NamedPipe, "cannot read file (not a regular file)"},
        // Read as the format allows, then refused by what cannot use it.
        {"convert", "d.ts2", "extent 0", dataFile("2\r\n2", "0\r\n1", TwoByTwo), Place::Bytes, "", "plane", "both extents must be positive"},
        {"convert", "d.ts2", "extent negative", dataFile("3\r\n3", "-1\r\n1", ThreeByThree), Place::Bytes, "", "resample --to 4,4", "must be positive and finite"},
        {"convert", "d.ts2", "extent NaN", dataFile("2\r\n2", "1\r\nNAN", TwoByTwo), Place::Bytes, "", "plane", "both extents must be positive"},
        {"convert", "d.ts2", "extent infinite", dataFile("3\r\n3", "INF\r\n1", ThreeByThree), Place::Bytes, "", "resample --to 4,4", "must be positive and finite"},
        {"convert", "d.ts2", "extent below the smallest float", dataFile("2\r\n2", "1E-50\r\n1", TwoByTwo), Place::Bytes, "", "plane", "both extents must be positive"},
        {"info", "d.ts2", "trailing junk", dataFile("2 x\r\n2", "1 km\r\n1", "1 a\r\n2\r\n3\r\n4e2xyz\r\n"), Place::Bytes, ""},
        {"info", "d.ts2", "CR only", "R\rV\rU\r1\r2\r2\r1\r1\r--------\r1\r2\r3\r4\r", Place::Bytes, ""},
        {"info", "d.ts2", "mixed line ends", "R\nV\r\nU\n1\r\n2\n2\r\n1\n1\r\n--------\n1\r\n2\n3\r\n4", Place::Bytes, ""},
        {"info", "d.ts2", "a line of 1 MB", dataFile("2\r\n2", "1\r\n1", TwoByTwo, mb), Place::Bytes, ""},
        {"info", "d.ts2", "NUL in a name", dataFile("2\r\n2", "1\r\n1", TwoByTwo, std::string("a\0b", 3)), Place::Bytes, ""},
        {"convert", "d.ts2", "invalid CP932 in a name", dataFile("2\r\n2", "1\r\n1", TwoByTwo, "\x81\x20\xFF"), Place::Bytes, "",
         "convert", "CP932 cannot hold; nothing was written"},

        // The ESRI ASCII grid.
        {"convert", "g.asc", "empty", "", Place::Bytes, "no ncols in the header"},
        {"convert", "g.asc", "cut in the header", "ncols 2\nnrows", Place::Bytes, "line 2: no value after \"nrows\""},
        {"convert", "g.asc", "cut in the values", grid(GridHead + "cellsize 1\n", "1 2 3"), Place::Bytes, "values short"},
        {"convert", "g.asc", "count 0", grid("ncols 0\n"), Place::Bytes, "line 1: ncols 0 is outside 1..1200"},
        {"convert", "g.asc", "count 1201", grid("ncols 2\nnrows 1201\n"), Place::Bytes, "line 2: nrows 1201 is outside"},
        {"convert", "g.asc", "count 2^31", grid("ncols 2147483648\n"), Place::Bytes, "line 1: ncols 2147483648 is outside"},
        {"convert", "g.asc", "cell size 0", grid(GridHead + "cellsize 0\n"), Place::Bytes, "line 5: cellsize must be positive"},
        {"convert", "g.asc", "cell size negative", grid(GridHead + "dx -1\n"), Place::Bytes, "line 5: dx must be positive"},
        {"convert", "g.asc", "cell size NaN", grid(GridHead + "cellsize nan\n"), Place::Bytes, "line 5: cellsize must be positive"},
        {"convert", "g.asc", "value not a number", grid(GridHead + "cellsize 1\n", "1 2\n3 x4\n"), Place::Bytes, "line 7: not a number"},
        {"convert", "g.asc", "trailing junk", grid(GridHead + "cellsize 1\n", "1 2\n3 4m\n"), Place::Bytes, "line 7: not a number"},
        {"convert", "g.asc", "a line of 1 MB", grid(GridHead + "cellsize 1\n", "1 2\n3 " + mb + "\n"), Place::Bytes, "line 7: not a number"},
        {"convert", "g.asc", "NUL", grid(GridHead + "cellsize 1\n", std::string("1 2\n3 \0\n", 8)), Place::Bytes, "line 7: not a number"},
        {"convert", "g.asc", "a folder", "", Place::Folder, "Is a directory"},
        {"convert", "g.asc", "cell size infinite", grid(GridHead + "cellsize inf\n"), Place::Bytes, "", "plane", "both extents must be positive"},
        {"convert", "g.asc", "CR only", "ncols 1\rnrows 2\rxllcorner 0\ryllcorner 0\rcellsize 1\r5\r6\r", Place::Bytes, ""},

        // The lookup file and the legend file.
        {"lookup LUT", "t.txt", "not an integer", "1\r\nx2\r\n", Place::Bytes, "line 2: not an integer"},
        {"lookup LUT", "t.txt", "a named pipe", "", Place::NamedPipe, "not a regular file"},
        {"lookup LUT", "t.txt", "CR only and the end mark", "10\r20\r\x1A", Place::Bytes, ""},
        {"plane LUT -o OUT.png --legend", "l.txt", "code out of range", "201\t1\r\n", Place::Bytes, "line 1: the data code 201 is outside 0..200"},
        {"plane LUT -o OUT.png --legend", "l.txt", "three fields", "1\t1\t255\r\n", Place::Bytes, "line 1"},
        {"plane LUT -o OUT.png --legend", "l.txt", "NUL", std::string("1\t\0\r\n", 5), Place::Bytes, "line 1"},
        {"plane LUT -o OUT.png --legend", "l.txt", "a folder", "", Place::Folder, "Is a directory"},
    };
    // Files read whole, far larger than their formats can be; pictures that
    // libpng reads, damaged: the one line is the program's.
    const std::string png = testing::readBytes(std::string(TESSEL2_TEST_DATA) + "/imagemagick/tile-rgb.png");
    const std::vector<std::array<std::string, 3>> huge = {{"plane LUT -o OUT.png --legend", "l.txt", ""},
                                                           {"lookup LUT", "t.txt", ""},
                                                           {"convert", "g.asc", ""},
                                                           {"import gsi50", "a.mem", ""},
                                                           {"import bmp", "p.png", png}};
    for (const auto& [reader, name, bytes] : huge)
        c.push_back({reader, name, "40 GB", bytes, Place::Huge, ": the file is larger than "});
    c.push_back({"import bmp", "p.png", "a PNG cut short", png.substr(0, 600), Place::Bytes, "the PNG is cut short (Read Error)"});
    c.push_back({"import bmp", "p.png", "a PNG with signature only", png.substr(0, 8), Place::Bytes, "the PNG is cut short"});
    // What Qt's JPEG reader says of a file cut short is the reason it is refused.
    const std::string jpeg = testing::readBytes(std::string(TESSEL2_TEST_DATA) + "/imagemagick/gradient.jpg");
    c.push_back({"import bmp", "p.jpg", "a JPEG cut short", jpeg.substr(0, jpeg.size() - 100), Place::Bytes,
                 "cannot read picture (Corrupt JPEG data: premature end of data segment)"});

    std::string lines257;
    for (int i = 0; i < 257; ++i) lines257 += "1\r\n";
    c.push_back({"lookup LUT", "t.txt", "257 lines", lines257, Place::Bytes, "line 257: a lookup table holds at most 256 lines"});

    // Every import: the file empty, cut short, with a line of 1 MB or NUL bytes,
    // a folder or a named pipe in its place.
    const std::vector<std::pair<std::string, std::string>> imports = {
        {"import gsi50", "a.mem"}, {"import gsi250", "a.sem"}, {"import gsi1km", "a.tem"}, {"import gsi5m", "5339451401.lem"},
        {"import landuse100", "5339.lus"}, {"import ddi", "53394611.tdu"}, {"import gtopo30", "E100N40.DEM"},
        {"import glcc", "g.img"}, {"import srtm", "s.asc"}, {"import bmp", "p.bmp"}};
    for (const auto& [reader, name] : imports) {
        // The land-use mesh reads records in any number: an empty file covers no
        // cell (all class 15), and a line whose mesh digits are no digits is a
        // record it skips (with a note).
        const std::string refused = reader == "import landuse100" ? "" : name;
        c.push_back({reader, name, "empty", "", Place::Bytes, refused});
        c.push_back({reader, name, "a line of 1 MB", mb + "\r\n", Place::Bytes, refused});
        c.push_back({reader, name, "NUL bytes", std::string(600, '\0'), Place::Bytes, refused});
        c.push_back({reader, name, "a folder", "", Place::Folder, "Is a directory"});
        c.push_back({reader, name, "a named pipe", "", Place::NamedPipe, "not a regular file"});
        c.push_back({reader, name, "under a regular file", "", Place::UnderARegularFile, "Not a directory"});
    }
    return c;
}

TEST(CliBadInputs, EachFileIsRefusedInOneLineOrReadAndThenRefused) {
    TempDir dir;
    const std::string lut = dir.path("lut.ts2");
    writeBytes(lut, dataFile("2\r\n2", "1\r\n1", TwoByTwo));
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.reader + " " + c.name + ": " + c.what);
        std::filesystem::remove_all(dir.path("in"));
        std::filesystem::create_directories(dir.path("in"));
        std::string path = dir.path("in/" + c.name);
        switch (c.place) {
            case Place::Bytes: writeBytes(path, c.bytes); break;
            case Place::Folder: std::filesystem::create_directory(path); break;
            case Place::UnderARegularFile:
                writeBytes(dir.path("in/plain"), "x");
                path = dir.path("in/plain/" + c.name);
                break;
            case Place::NamedPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
            case Place::Huge:
                writeBytes(path, c.bytes);
                std::filesystem::resize_file(path, std::uint64_t{40} << 30);
                break;
        }
        std::string reader = c.reader;
        if (const size_t at = reader.find("LUT"); at != std::string::npos) reader.replace(at, 3, quote(lut));
        if (const size_t at = reader.find("OUT.png"); at != std::string::npos) reader.replace(at, 7, quote(dir.path("in/out.png")));
        const bool plane = reader.starts_with("plane");
        const std::string out = dir.path(c.reader == "convert" && c.name.ends_with(".ts2") ? "in/out.asc" : "in/out.ts2");
        const auto r = runCli(reader + " " + quote(path) + (c.reader == "info" || plane ? "" : " -o " + quote(out)));
        if (!c.refusal.empty()) {
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 300);
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err.substr(0, 300);
            EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err.substr(0, 300);
            EXPECT_FALSE(std::filesystem::exists(out));
            EXPECT_FALSE(std::filesystem::exists(dir.path("in/out.png")));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 300);
        if (c.then.empty()) continue;
        // What was read, as a data file, fed to a command that cannot use it.
        const std::string read = c.reader == "convert" && c.name.ends_with(".ts2") ? path : out;
        const std::string next = dir.path("in/next" + std::string(c.then == "plane" ? ".png" : ".ts2"));
        const size_t verbEnd = std::min(c.then.find(' '), c.then.size());
        const auto t = runCli(c.then.substr(0, verbEnd) + " " + quote(read) + c.then.substr(verbEnd) + " -o " + quote(next));
        EXPECT_EQ(t.exitCode, 1) << t.err;
        EXPECT_EQ(std::count(t.err.begin(), t.err.end(), '\n'), 1) << t.err;
        EXPECT_NE(t.err.find(c.thenRefusal), std::string::npos) << t.err;
        EXPECT_FALSE(std::filesystem::exists(next));
    }
}

}  // namespace
}  // namespace tessel2
