#pragma once

#include <string>
#include <string_view>

#include "core/import/import_result.h"

namespace tessel2 {

// The national survey's elevation meshes of 50 m, 250 m and 1 km: one layout,
// N cells per side.
enum class ElevationMesh { Mesh50m, Mesh250m, Mesh1km };

struct ElevationMeshFormat {
    int cells;                // N
    const char* titleSuffix;  // appended to the region name: the proposed file name
};

const ElevationMeshFormat& elevationMeshFormat(ElevationMesh mesh);

// Reads a mesh file: the header record (corner coordinates, region name at
// columns 59-78, one presence flag per row from column 226), then one record
// per present row with N five-byte values in tenths of a metre from column 10.
// "-9999" and fields that hold no number are no data: 0 and masked (the
// latter counted in a notice). The extent comes from the corners, and so does
// the georeference (Tokyo datum, row 1 the northern row). Throws
// Error when the file cannot be read, a coordinate field is not an integer,
// or a record is missing or shorter than the format needs.
ImportResult readElevationMesh(const std::string& path, ElevationMesh mesh);
// The same on the bytes of a file already in memory; `path` names it.
ImportResult parseElevationMesh(std::string_view bytes, const std::string& path, ElevationMesh mesh);

}  // namespace tessel2
