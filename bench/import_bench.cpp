// Every import reader on files of full size in the page cache: the meshes with
// every row present, a 5 m mesh with scattered and with almost no data (the
// fill's worst case), full land-use files, GTOPO30 and GLCC windows (the GLCC
// grid a sparse 933 MB file), a 1200 x 1200 picture, SRTM windows in the
// middle and at the far corner of a full tile.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/import/elevation_mesh.h"
#include "core/import/global_tiles.h"
#include "core/import/land_use.h"
#include "core/import/mesh5m.h"
#include "core/import/picture_import.h"
#include "core/import/srtm_grid.h"
#include "core/io/files.h"
#include "imageio/image_io.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

namespace fs = std::filesystem;

// The folder with the fixtures, written on first use and removed at exit.
const fs::path& folder() {
    // The process id keeps runs at the same time out of each other's folders.
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("tessel2-import-bench-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() { fs::remove_all(path); }
    };
    // Made on the first call; as a static it is destroyed at normal exit, which removes the
    // fixtures.
    static Folder f;
    return f.path;
}

// The bytes are made only when the file is not there yet, since the library may call a benchmark
// function several times while it settles the iteration count. A name must therefore stand for one
// content: an existing file is returned unchecked.
std::string fixture(const std::string& name, const std::function<std::string()>& bytes) {
    const std::string path = (folder() / name).string();
    if (!fs::exists(path)) writeFileAtomically(path, bytes());
    return path;
}

// Right-aligned and padded with spaces, so 123 in width 5 becomes two spaces and 123. The width is
// a minimum: a longer number would shift the rest of its row.
std::string field(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%*d", width, value);
    return text;
}

// Height in tenths, rounded to nearest: 123.46 gives 1235. Five characters hold up to 9999.9.
int tenths(int x, int y) { return static_cast<int>(std::lround(bench::syntheticDem().Data[x][y] * 10)); }

std::string meshFile(int n) {
    std::string text = std::string(29, 'H') + "0350000139000003540001400000 " + "BENCH" + std::string(15, ' ');
    // Pads the header to 225 characters, then adds one '1' for each of the n rows to mark it as
    // present.
    text += std::string(225 - text.size(), ' ') + std::string(static_cast<size_t>(n), '1') + "\r\n";
    for (int y = 1; y <= n; ++y) {
        text += "RRRRRRRRR";
        // As 97 is prime, the missing cells are the columns and rows whose number is a multiple of
        // 97. The text -9999 is as wide as a field, so every row keeps the same length.
        for (int x = 1; x <= n; ++x) text += (x * y) % 97 == 0 ? "-9999" : field(tenths(x, y), 5);
        text += "\r\n";
    }
    return text;
}

std::string mesh5mFile(bool sparse) {
    std::string text;
    for (int y = 1; y <= 300; ++y) {
        text += "RRRRRRRRRR";
        for (int x = 1; x <= 400; ++x) {
            // Sparse leaves a value only in the very last cell, (400, 300). Dense drops one cell
            // in ten, 40 in each row: in row 1 those are x = 1, 11, 21 and so on.
            const bool missing = sparse ? (x != 400 || y != 300) : (x * 7 + y * 13) % 10 == 0;
            text += missing ? "-9999" : field(tenths(x, y), 5);
        }
        text += "\r\n";
    }
    return text;
}

// 8 * 8 * 10 * 10 = 6400 records of 210 bytes: an eight-digit code, 100 values of two characters
// and the line end.
std::string landUseFile() {
    std::string text;
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b)
            for (int c = 0; c < 10; ++c)
                for (int d = 0; d < 10; ++d) {
                    text += "5339" + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d);
                    // The codes run from 1 to 16 and start at another place from record to record.
                    for (int i = 0; i < 100; ++i) text += field((a + b + c + d + i) % 16 + 1, 2);
                    text += "\r\n";
                }
    return text;
}

std::string detailedFile() {
    std::string text;
    for (int y = 1; y <= 300; ++y) {
        text += "TTTTTTT";
        // Codes from 1 to 18, two characters each, so a row is 7 + 800 + 2 = 809 bytes.
        for (int x = 1; x <= 400; ++x) text += field((x * y) % 18 + 1, 2);
        text += "\r\n";
    }
    return text;
}

void BM_ImportElevationMesh(benchmark::State& state) {
    const auto mesh = static_cast<ElevationMesh>(state.range(0));
    const int n = elevationMeshFormat(mesh).cells;
    // The cell count names the file, so meshes of different sizes get fixtures of their own.
    std::string name = std::to_string(n);  // (a concatenation here trips a false -Wrestrict in GCC 12)
    name += ".mem";
    const std::string path = fixture(name, [n] { return meshFile(n); });
    for (auto _ : state) benchmark::DoNotOptimize(readElevationMesh(path, mesh));
}
BENCHMARK(BM_ImportElevationMesh)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ImportMesh5m(benchmark::State& state) {
    const bool sparse = state.range(0) != 0;
    // Two names, because fixture would otherwise hand the first variant's file to the second.
    const std::string path = fixture(sparse ? "sparse.lem" : "dense.lem", [sparse] { return mesh5mFile(sparse); });
    for (auto _ : state) benchmark::DoNotOptimize(readMesh5m(path));
}
BENCHMARK(BM_ImportMesh5m)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportLandUse100m(benchmark::State& state) {
    const std::string path = fixture("5339.lus", landUseFile);
    for (auto _ : state) benchmark::DoNotOptimize(readLandUse100m(path));
}
BENCHMARK(BM_ImportLandUse100m)->Unit(benchmark::kMillisecond);

void BM_ImportDetailedLandUse(benchmark::State& state) {
    const std::string path = fixture("53394611.tdu", detailedFile);
    for (auto _ : state) benchmark::DoNotOptimize(readDetailedLandUse(path));
}
BENCHMARK(BM_ImportDetailedLandUse)->Unit(benchmark::kMillisecond);

void BM_ImportGtopo30(benchmark::State& state) {
    const std::string path = fixture("E100N40.DEM", [] {
        // 4800 x 6000 cells of two bytes, high byte first. Only the low byte is set, so the
        // heights cycle through 0 to 250.
        std::string tile(9600ULL * 6000, '\0');
        for (size_t i = 0; i < tile.size(); i += 2) tile[i + 1] = static_cast<char>(i / 2 % 251);
        return tile;
    });
    const Gtopo30Tile tile = gtopo30TileOf(path);
    // The tile reaches 40 degrees east and 50 degrees south from E100 N40, so this centre lies one
    // degree inside its south-east corner.
    for (auto _ : state) benchmark::DoNotOptimize(readGtopo30(path, tile, {-9, 139}));
}
BENCHMARK(BM_ImportGtopo30)->Unit(benchmark::kMillisecond);

void BM_ImportGlcc(benchmark::State& state) {
    const std::string path = (folder() / "gusgs2_0ll.img").string();
    // Bypasses fixture, which would need all the bytes in memory. Growing an empty file to one
    // byte for each of 43200 x 21600 cells leaves a hole that reads as zeros.
    if (!fs::exists(path)) {
        std::ofstream(path).close();
        fs::resize_file(path, 43200ULL * 21600);
    }
    for (auto _ : state) benchmark::DoNotOptimize(readGlcc(path, {-89, 179}));
}
BENCHMARK(BM_ImportGlcc)->Unit(benchmark::kMillisecond);

void BM_ImportPicture(benchmark::State& state) {
    const std::string path = (folder() / "p.bmp").string();
    if (!fs::exists(path)) {
        RgbImage picture(1200, 1200);
        // The casts keep the low eight bits, so the colours repeat every 256 pixels: x = 300 gives
        // 44.
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1200; ++x)
                picture.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y)};
        writeImage(path, picture);
    }
    // Times the whole import: the size read alone, the check against the grid, then the full
    // decoding and the conversion to a dataset.
    for (auto _ : state) {
        const ImageSize size = readImageSize(path);
        benchmark::DoNotOptimize(pictureFitsGrid(size.width, size.height));
        benchmark::DoNotOptimize(pictureDataset(readImage(path), "."));
    }
}
BENCHMARK(BM_ImportPicture)->Unit(benchmark::kMillisecond);

// The SRTM tile comes from bench/run (TESSEL2_SRTM_TILE); without it the
// benchmark is skipped.
void BM_ImportSrtm(benchmark::State& state) {
    const char* path = std::getenv("TESSEL2_SRTM_TILE");
    if (!path) {
        // The return has to follow, as SkipWithError does not leave the function itself.
        state.SkipWithError("TESSEL2_SRTM_TILE is not set");
        return;
    }
    const SrtmTile tile = readSrtmTile(path);
    // Degrees and minutes of latitude, then of longitude. Argument 0 takes the middle of the tile
    // and 1 the corner, so the tile named by the variable has to contain both centres.
    const SrtmCenter center = state.range(0) ? SrtmCenter{35, 15, 139, 45} : SrtmCenter{37, 30, 137, 30};
    for (auto _ : state) benchmark::DoNotOptimize(readSrtm(path, tile, center));
}
BENCHMARK(BM_ImportSrtm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
