#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/import_result.h"

namespace tessel2 {

// The national survey's elevation models as it ships them today (基盤地図情報
// 数値標高モデル, FG-GML DEM): one XML file per mesh, 5 m or 10 m cells in
// latitude and longitude. The XML itself is read in the survey layer
// (survey/fgdem_xml.h); this is what one model holds, and how several are
// laid on one grid.

// The datum of a model's envelope (its srsName).
enum class DemDatum {
    Jgd2000,  // "fguuid:jgd2000.bl"
    Jgd2011,  // "fguuid:jgd2011.bl", and "fguuid:jgd2024.bl": the 2024 revision
              // kept JGD2011's horizontal coordinates
};

// The datum an srsName names, or nothing for one the import does not know.
std::optional<DemDatum> demDatum(std::string_view srsName);

// One model (a DEM element): a grid of `columns` x `rows` cells between the
// corners of its envelope, rows from north to south, and the values of its
// tuple list from the cell `start` on (cells before it and after the last
// tuple have no value).
struct DemMesh {
    std::string source;  // the file ("ARCHIVE.zip:ENTRY.xml" inside an archive), for messages
    std::string type;    // <type>, e.g. "5mメッシュ（標高）"
    std::string mesh;    // <mesh>, the mesh code
    DemDatum datum = DemDatum::Jgd2011;
    double south = 0, west = 0, north = 0, east = 0;  // degrees, from the envelope
    long long columns = 0, rows = 0;
    long long start = 0;        // cell (x, y) of the first tuple as x + y * columns
    std::vector<float> values;  // one per tuple; NaN where the file says -9999 (no value)
};

// A box in degrees: whole cells inside it are kept.
struct DemBox {
    double south = 0, west = 0, north = 0, east = 0;
};

// The models of an import on one grid covering their bounding box, each
// snapped to whole cells of it, cut to a box when one is given.
class DemMosaic {
public:
    // Throws Error when there is no model, when two differ in cell size (a
    // 5 m and a 10 m file) or datum, when two cover the same cells, and when
    // the box holds no whole cell. `folder` is where File > Save As proposes
    // to save the dataset.
    DemMosaic(std::vector<DemMesh> meshes, std::string folder, const std::optional<DemBox>& box = std::nullopt);

    // A remark the import passes on (archives passed over), before its own.
    void addNotice(ImportNotice notice) { notices_.push_back(std::move(notice)); }

    // The grid's cells before any reduction.
    long long width() const { return width_; }
    long long height() const { return height_; }

    // The import: cell blocks of `reduce` x `reduce` averaged into one (over
    // the cells that have a value; none: no value), whole blocks only. Cells
    // without a value (water, sea, cells no model covers) are masked and
    // filled by the water fill of imports (0 where no value lies near). RegionName is the mesh code common
    // to the models ("533946" for a block of one 2nd mesh), VariableName
    // "標高", UnitName "m"; the extents follow from the corners as for the
    // elevation meshes; the georeference is JGD2011 or JGD2000 in degrees.
    // Throws Error when the reduced grid does not get 1..1200 cells on each
    // axis, and when none of its cells holds a value (see BlockGrid).
    ImportResult read(int reduce) const;

private:
    struct Placed {
        size_t mesh;         // in meshes_
        long long col, row;  // of its cell (0, 0) in the grid before the box cut
    };

    std::vector<DemMesh> meshes_;
    std::string folder_;
    std::vector<Placed> placed_;
    double cellWidth_ = 0, cellHeight_ = 0;  // degrees
    double west_ = 0, north_ = 0;            // the corner of the grid before the box cut
    long long cutCol_ = 0, cutRow_ = 0;      // the box's first cell
    long long width_ = 0, height_ = 0;
    std::string region_, titleSuffix_;
    std::vector<ImportNotice> notices_;
};

}  // namespace tessel2
