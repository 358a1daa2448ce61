#include "core/import/fgdem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/dataset/grid.h"
#include "core/geo/georeference.h"
#include "core/import/block_grid.h"
#include "core/import/gap_fill.h"
#include "core/import/raster_window.h"

namespace tessel2 {

namespace {

// Two models' cells are of one size when they differ by less than this part
// of a cell: the envelopes are printed with 9 decimals, some 1e-7 of a cell.
constexpr double SameCellSize = 1e-5;

// A grid wider than this along an axis is no grid of elevation models that
// belong together (and its cell counts would not fit the arithmetic).
constexpr double WidestGrid = 1e12;

// A box edge within this part of a cell of a cell edge lies on it: the
// envelopes' nine decimals put the edges of 5 m cells up to 1e-5 cells off.
constexpr double OnEdge = 1e-3;

std::string describe(const DemMesh& m) {
    return "\"" + m.source + "\"" + (m.type.empty() ? "" : "（" + m.type + "）");
}
std::string describeEn(const DemMesh& m) { return "\"" + m.source + "\"" + (m.type.empty() ? "" : " (" + m.type + ")"); }

[[noreturn]] void failPair(const DemMesh& a, const DemMesh& b, const std::string& japanese, const std::string& english) {
    throw Error("ファイル " + describe(a) + " と " + describe(b) + " " + japanese,
                "files " + describeEn(a) + " and " + describeEn(b) + " " + english);
}

double cellWidthOf(const DemMesh& m) { return (m.east - m.west) / static_cast<double>(m.columns); }
double cellHeightOf(const DemMesh& m) { return (m.north - m.south) / static_cast<double>(m.rows); }

bool sameSize(double a, double b) { return std::fabs(a - b) <= SameCellSize * std::max(a, b); }

// The mesh code the models share: all of it when they have one code, else the
// longest common 2nd mesh (6 digits) or 1st mesh (4 digits); empty when they
// share none.
std::string commonMeshCode(const std::vector<const DemMesh*>& meshes) {
    if (meshes.empty()) return "";
    const std::string& first = meshes.front()->mesh;
    size_t common = first.size();
    bool allSame = true;
    for (const DemMesh* m : meshes) {
        allSame = allSame && m->mesh == first;
        size_t n = 0;
        while (n < common && n < m->mesh.size() && m->mesh[n] == first[n]) ++n;
        common = n;
    }
    if (allSame) return first;
    for (size_t level : {6, 4})
        if (common >= level) return first.substr(0, level);
    return "";
}

// "_DEM5m.ts2" for a model of the type "5mメッシュ（標高）": the cell size the
// type names, in the file name File > Save As proposes.
std::string titleSuffix(const std::string& type) {
    const size_t end = type.find("メッシュ");
    const std::string size = end == std::string::npos ? "" : type.substr(0, end);
    const bool plain = !size.empty() && size.size() <= 8 &&
                       std::all_of(size.begin(), size.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    return "_DEM" + (plain ? size : "") + ".ts2";
}

}  // namespace

std::optional<DemDatum> demDatum(std::string_view srsName) {
    if (srsName == "fguuid:jgd2011.bl" || srsName == "fguuid:jgd2024.bl") return DemDatum::Jgd2011;
    if (srsName == "fguuid:jgd2000.bl") return DemDatum::Jgd2000;
    return std::nullopt;
}

DemMosaic::DemMosaic(std::vector<DemMesh> meshes, std::string folder, const std::optional<DemBox>& box)
    : meshes_(std::move(meshes)), folder_(std::move(folder)) {
    if (meshes_.empty())
        throw Error("基盤地図情報の標高モデル（DEM）がありません。", "no elevation model (DEM) of the national survey");
    // North to south, west to east: the order does not depend on the order
    // of the files, and neither do the sums of a reduction.
    std::stable_sort(meshes_.begin(), meshes_.end(), [](const DemMesh& a, const DemMesh& b) {
        return a.north != b.north ? a.north > b.north : a.west < b.west;
    });
    const DemMesh& first = meshes_.front();
    const double cw = cellWidthOf(first), ch = cellHeightOf(first);
    double west = first.west, north = first.north, east = first.east, south = first.south;
    for (const DemMesh& m : meshes_) {
        if (!sameSize(cellWidthOf(m), cw) || !sameSize(cellHeightOf(m), ch))
            failPair(first, m, "はセルの大きさが違います（一つの格子に並べられません）。",
                     "have cells of different sizes (they cannot lie on one grid)");
        if (m.datum != first.datum)
            failPair(first, m, "は測地系が違います（JGD2000 と JGD2011）。", "are on different datums (JGD2000 and JGD2011)");
        west = std::min(west, m.west);
        north = std::max(north, m.north);
        east = std::max(east, m.east);
        south = std::min(south, m.south);
    }
    if ((east - west) / cw > WidestGrid || (north - south) / ch > WidestGrid)
        throw Error("ファイル " + describe(first) + " などの標高モデルは離れすぎていて一つの格子に並べられません。",
                    "the elevation models of " + describeEn(first) + " and the others lie too far apart for one grid");

    // Each model snapped to whole cells of the first one's size.
    west_ = west;
    north_ = north;
    for (size_t i = 0; i < meshes_.size(); ++i) {
        const DemMesh& m = meshes_[i];
        const Placed p{i, std::llround((m.west - west) / cw), std::llround((north - m.north) / ch)};
        width_ = std::max(width_, p.col + m.columns);
        height_ = std::max(height_, p.row + m.rows);
        placed_.push_back(p);
    }
    for (size_t i = 0; i < placed_.size(); ++i)
        for (size_t j = i + 1; j < placed_.size(); ++j) {
            const Placed &a = placed_[i], &b = placed_[j];
            const DemMesh &ma = meshes_[a.mesh], &mb = meshes_[b.mesh];
            if (a.col < b.col + mb.columns && b.col < a.col + ma.columns && a.row < b.row + mb.rows &&
                b.row < a.row + ma.rows)
                failPair(ma, mb, "は同じセルを覆っています（同じメッシュのファイルが二つあります）。",
                         "cover the same cells (two files of the same mesh)");
        }
    // The grid's own cell size: its extent over its cells.
    cellWidth_ = (east - west) / static_cast<double>(width_);
    cellHeight_ = (north - south) / static_cast<double>(height_);

    if (box) {
        // Cell edges as counted from the grid's corner, clamped to the grid.
        const auto edgeAfter = [](double cells, long long most) {
            return std::clamp(std::ceil(cells - OnEdge), 0.0, static_cast<double>(most));
        };
        const auto edgeBefore = [](double cells, long long most) {
            return std::clamp(std::floor(cells + OnEdge), 0.0, static_cast<double>(most));
        };
        const auto c0 = static_cast<long long>(edgeAfter((box->west - west_) / cellWidth_, width_));
        const auto c1 = static_cast<long long>(edgeBefore((box->east - west_) / cellWidth_, width_));
        const auto r0 = static_cast<long long>(edgeAfter((north_ - box->north) / cellHeight_, height_));
        const auto r1 = static_cast<long long>(edgeBefore((north_ - box->south) / cellHeight_, height_));
        if (c1 <= c0 || r1 <= r0)
            throw Error("指定された範囲には標高モデルのセルが一つもありません。",
                        "the box holds no whole cell of the elevation models");
        cutCol_ = c0;
        cutRow_ = r0;
        width_ = c1 - c0;
        height_ = r1 - r0;
    }

    // The models with cells in the grid name it.
    std::vector<const DemMesh*> inside;
    for (const Placed& p : placed_) {
        const DemMesh& m = meshes_[p.mesh];
        if (p.col < cutCol_ + width_ && p.col + m.columns > cutCol_ && p.row < cutRow_ + height_ &&
            p.row + m.rows > cutRow_)
            inside.push_back(&m);
    }
    region_ = commonMeshCode(inside);
    titleSuffix_ = titleSuffix(first.type);
}

ImportResult DemMosaic::read(int reduce) const {
    const ReducedGrid cells{width_, height_, reduce, "標高モデル", "the elevation models"};
    ImportResult r = newReducedResult(cells, "標高", "m");
    r.notices = notices_;
    const int xCount = r.header.XCount, yCount = r.header.YCount;
    BlockGrid grid(r, cells);
    const long long usedWidth = static_cast<long long>(xCount) * reduce;
    const long long usedHeight = static_cast<long long>(yCount) * reduce;
    for (const Placed& p : placed_) {
        const DemMesh& m = meshes_[p.mesh];
        const long long tuples = static_cast<long long>(m.values.size());
        // The model's rows in the grid, from the one of its first tuple; in
        // each, the tuples of the columns in the grid.
        const long long c0 = std::max(0LL, cutCol_ - p.col), c1 = std::min(m.columns, cutCol_ + usedWidth - p.col);
        if (c1 <= c0) continue;
        const long long firstRow = std::max({0LL, cutRow_ - p.row, m.start / m.columns});
        const long long endRow = std::min(m.rows, cutRow_ + usedHeight - p.row);
        for (long long row = firstRow; row < endRow; ++row) {
            const long long rowStart = row * m.columns - m.start;  // the tuple of its column 0
            if (rowStart + c0 >= tuples) break;
            const long long t0 = std::max(rowStart + c0, 0LL), t1 = std::min(rowStart + c1, tuples);
            if (t1 <= t0) continue;
            grid.add(p.col + (t0 - rowStart) - cutCol_, p.row + row - cutRow_, m.values.data() + t0, t1 - t0);
        }
    }
    grid.finish();
    fillImportGaps(r);

    const double cw = cellWidth_ * reduce, ch = cellHeight_ * reduce;
    const double west = west_ + static_cast<double>(cutCol_) * cellWidth_;
    const double north = north_ - static_cast<double>(cutRow_) * cellHeight_;
    Header& h = r.header;
    h.RegionName = headerText(region_);
    setCornerExtents(h, static_cast<long double>(north) - static_cast<long double>(ch) * yCount, west, north,
                     static_cast<long double>(west) + static_cast<long double>(cw) * xCount);
    const std::string_view crs = meshes_.front().datum == DemDatum::Jgd2000 ? Jgd2000Wkt : Jgd2011Wkt;
    r.georef = Georeference{std::string(crs), west, north, cw, ch};
    r.fileTitle = safeFileTitle(h.RegionName + titleSuffix_);
    r.filePath = folder_ + r.fileTitle;
    return r;
}

}  // namespace tessel2
