#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/terrain/profile_frame.h"

namespace tessel2 {

// The names a panorama gives its summits, from a point file: a place and a
// name. A place is given in longitude and latitude, or in km east and south
// of the grid's north-west corner.
struct PeakName {
    std::string name;
    std::optional<LonLat> lonLat;
    PointKm km;  // when lonLat is none
};

// A CSV text (UTF-8, or CP932 when it is no UTF-8; LF or CR LF): a row per
// place, "name,latitude,longitude". A first row that is no place names the
// columns: "name" (or 名前, 名称, 山名), "lat"/"latitude"/緯度 and
// "lon"/"longitude"/経度, or "x" and "y" for km; in any order, in any case.
// Empty rows are skipped. Throws Error naming `fileName` and the line of a
// row that lacks a column or whose place is no number.
std::vector<PeakName> parsePeakNames(std::string_view text, const std::string& fileName);
std::vector<PeakName> readPeakNames(const std::string& path);

}  // namespace tessel2
