#include "targets.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/dataset/app_state.h"
#include "core/dataset/ascii_grid.h"
#include "core/dataset/clipboard_text.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/geo/sidecars.h"
#include "core/import/elevation_mesh.h"
#include "core/import/elevation_tiles.h"
#include "core/import/fgdem.h"
#include "core/import/global_tiles.h"
#include "core/import/land_use.h"
#include "core/import/mesh5m.h"
#include "core/import/picture_import.h"
#include "core/import/raster_window.h"
#include "core/import/srtm_grid.h"
#include "core/io/files.h"
#include "core/ops/lookup.h"
#include "core/recovery/recovery_file.h"
#include "core/render/legend_file.h"
#include "core/render/legends.h"
#include "core/text/numbers.h"
#include "imageio/image_io.h"
#include "survey/fgdem_files.h"
#include "survey/fgdem_xml.h"

namespace tessel2::fuzz {

namespace {

// Inputs that carry what the program takes from elsewhere (a file name, the
// centre typed into a dialog, a file's size) put it in lines before the
// file's bytes.
std::string_view takeLine(std::string_view& bytes) {
    const size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    return line;
}

// Whole numbers of such a line, separated by blanks; false unless there are n.
template <typename T, size_t N>
bool numbers(std::string_view line, std::array<T, N>& out) {
    for (T& n : out) {
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), n);
        if (error != std::errc()) return false;
        line.remove_prefix(static_cast<size_t>(end - line.data()));
    }
    return true;
}

// The grids are allocated once, as in the program.
AppState& state() {
    static AppState s;
    return s;
}

// File Open, and each second-file reader against a dataset of 200 x 200.
void dataFile(std::string_view bytes) {
    const DataFile file = parseDataFile(bytes, "fuzz.ts2");
    AppState& s = state();
    loadDataset(s, file);
    s.XSizeKm = ShownValue(s.XSizeKm);
    s.YSizeKm = ShownValue(s.YSizeKm);
    storeValues(file, s.WorkData);  // LoadSecondFile, LoadInsertFile
    if (const int k = drapeFactor(file.header.XCount, file.header.YCount, 200, 200)) storeEnlarged(file, k, s.WorkData);
}

// A reader that takes the file's name: the first line is the name.
template <ImportResult (*Parse)(std::string_view, const std::string&)>
void named(std::string_view bytes) {
    const std::string name(takeLine(bytes));
    Parse(bytes, "fuzz/" + name);
}

template <ElevationMesh Mesh>
void elevationMesh(std::string_view bytes) {
    parseElevationMesh(bytes, "fuzz.mem", Mesh);
}

// Lines: the file name, the centre "LAT LON", the file's size; then its first bytes.
void gtopo30(std::string_view bytes) {
    const std::string path = "fuzz/" + std::string(takeLine(bytes));
    std::array<int, 2> centre{};
    std::array<std::uint64_t, 1> size{};
    if (!numbers(takeLine(bytes), centre) || !numbers(takeLine(bytes), size)) return;
    const Gtopo30Tile tile = gtopo30TileOf(path);
    const MemorySource file(path, bytes, std::min<std::uint64_t>(size[0], std::uint64_t{1} << 40));
    readGtopo30(file, tile, {centre[0], centre[1]});
}

// Lines: the centre "LAT LON", the file's size; then its first bytes.
void glcc(std::string_view bytes) {
    std::array<int, 2> centre{};
    std::array<std::uint64_t, 1> size{};
    if (!numbers(takeLine(bytes), centre) || !numbers(takeLine(bytes), size)) return;
    const MemorySource file("fuzz.img", bytes, std::min<std::uint64_t>(size[0], std::uint64_t{1} << 40));
    readGlcc(file, {centre[0], centre[1]});
}

// Lines: the centre "LATDEG LATMIN LONDEG LONMIN"; then the tile.
void srtm(std::string_view bytes) {
    std::array<int, 4> c{};
    if (!numbers(takeLine(bytes), c)) return;
    MemorySource header("fuzz.asc", bytes);
    const SrtmTile tile = readSrtmTile(header);
    MemorySource file("fuzz.asc", bytes);
    readSrtm(file, tile, {c[0], c[1], c[2], c[3]});
}

void picture(std::string_view bytes) { pictureDataset(decodeImportPicture(bytes, "fuzz.bmp"), "."); }

// The models laid on one grid at the reduction the import proposes.
void demMosaic(std::vector<DemMesh> meshes) {
    if (meshes.empty()) return;
    const DemMosaic mosaic(std::move(meshes), "fuzz/");
    mosaic.read(fittingReduction(mosaic.width(), mosaic.height()));
}

// An FG-GML file.
void fgdemXml(std::string_view bytes) {
    MemorySource file("fuzz.xml", bytes);
    demMosaic(survey::readDemXml(file));
}

// A zip archive of FG-GML files.
void fgdemZip(std::string_view bytes) { demMosaic(survey::readDemArchive(std::string(bytes), "fuzz.zip").meshes); }

// An elevation tile: its picture, then its heights on a grid of one tile.
void elevationTile(std::string_view bytes) {
    TileSet set;
    set.folder = "fuzz";
    set.zoom = 1;
    set.tiles = {{1, 0, "fuzz.png"}};
    set.minX = set.maxX = 1;
    const TilePicture picture = decodeTilePicture(bytes, "fuzz.png");
    readElevationTiles(set, 1, [&](const std::string&) { return picture; });
}

// The legend read, then every value's colour and the legend boxes.
void legendFile(std::string_view bytes) {
    const CategoryLegend legend = parseLegendFile(bytes, "fuzz.txt");
    CategoryPainter paint(legend);
    for (const float v : {-1.5f, -0.5f, 0.0f, 1.0f, 2.9f, 15.0f, 200.0f, 201.0f, 1e30f,
                          std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        paint(v);
    DrawCategoryLegend(600, legend);
}

void lookupFile(std::string_view bytes) { parseLookupTable(bytes, "fuzz.txt"); }

// The world file, then a line "%%" and the .prj (none without that line).
void sidecars(std::string_view bytes) {
    const size_t split = bytes.find("\n%%\n");
    std::optional<std::string_view> prj;
    if (split != std::string_view::npos) prj = bytes.substr(split + 4);
    const SidecarGeoreference g = parseSidecars(bytes.substr(0, split), prj, "fuzz.ts2");
    if (g.georef) worldFileText(*g.georef);
}

// Edit > Paste with the selection at cell (3, 2) of a dataset of 7 x 5, so
// that wide and long texts are cut at both edges; a refused text's message.
void paste(std::string_view text) {
    const PasteParse parse = parsePastedText(text);
    if (parse.error) {
        pasteErrorMessage(*parse.error);
        return;
    }
    storePastedValues(parse.values, 3, 2, 7, 5, state().Data);
}

// A recovery file a run that ended left behind, restored as the dataset.
void recoveryFile(std::string_view bytes) { adoptRecovered(state(), parseRecoveryFile(bytes, "fuzz.ts2")); }

// One line per target: a new reader of outside data is added here.
constexpr FuzzTarget Targets[] = {
    {"data-file", dataFile},
    {"ascii-grid", [](std::string_view b) { parseAsciiGrid(b, "fuzz.asc"); }},
    {"mesh-50m", elevationMesh<ElevationMesh::Mesh50m>},
    {"mesh-250m", elevationMesh<ElevationMesh::Mesh250m>},
    {"mesh-1km", elevationMesh<ElevationMesh::Mesh1km>},
    {"mesh-5m", named<parseMesh5m>},
    {"land-use-100m", named<parseLandUse100m>},
    {"detailed-land-use", named<parseDetailedLandUse>},
    {"gtopo30", gtopo30},
    {"glcc", glcc},
    {"srtm", srtm},
    {"picture", picture},
    {"legend-file", legendFile},
    {"lookup-file", lookupFile},
    {"sidecars", sidecars},
    {"paste", paste},
    {"fgdem-xml", fgdemXml},
    {"fgdem-zip", fgdemZip},
    {"elevation-tile", elevationTile},
    {"recovery-file", recoveryFile},
};

}  // namespace

std::span<const FuzzTarget> fuzzTargets() { return Targets; }

const FuzzTarget* findFuzzTarget(std::string_view name) {
    for (const FuzzTarget& t : Targets)
        if (name == t.name) return &t;
    return nullptr;
}

void runFuzzTarget(const FuzzTarget& target, std::string_view bytes) {
    try {
        target.run(bytes);
    } catch (const Error&) {
        // The reader refused the bytes with its message: what it should do.
    }
}

}  // namespace tessel2::fuzz
