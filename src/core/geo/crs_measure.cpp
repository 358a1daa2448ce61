/*
 * Parses a WKT text into a tree once and reads the measuring facts off it with small helpers that
 * look at keywords and values. A helper that finds no usable number gives nothing or a default
 * instead of failing. An unreadable text leaves CrsMeasure at its defaults, while a readable one
 * of another kind can still yield an ellipsoid.
 */
#include "core/geo/crs_measure.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/geo/wkt_tree.h"

namespace tessel2 {

namespace {

bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool isGeographic(const WktNode& crs) {
    const std::string& k = crs.keyword;
    if (k == "GEOGCS" || k == "GEOGCRS" || k == "GEOGRAPHICCRS") return true;
    if (k != "GEODCRS" && k != "GEODETICCRS") return false;
    // A geodetic CRS may also be geocentric with Cartesian axes, so only its CS object tells
    // whether it holds longitude and latitude.
    const WktNode* cs = crs.child({"CS"});
    return cs && !cs->values.empty() && sameWord(cs->values[0], "ellipsoidal");
}

bool isProjected(const WktNode& crs) {
    return crs.keyword == "PROJCS" || crs.keyword == "PROJCRS" || crs.keyword == "PROJECTEDCRS";
}

bool isWebMercator(const WktNode& crs) {
    const WktNode* id = crs.child({"AUTHORITY", "ID"});
    return id && id->values.size() >= 2 && sameWord(id->values[0], "EPSG") && id->values[1] == "3857";
}

// The factor of a UNIT or LENGTHUNIT object, when it is a positive number.
std::optional<double> unitFactor(const WktNode* unit) {
    if (!unit) return std::nullopt;
    const std::optional<double> factor = unit->number(1);
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!factor || !(*factor > 0)) return std::nullopt;
    return factor;
}

std::optional<Ellipsoid> ellipsoidOf(const WktNode& crs) {
    const WktNode* e = crs.find({"SPHEROID", "ELLIPSOID"});
    if (!e) return std::nullopt;
    const std::optional<double> a = e->number(1), inverseFlattening = e->number(2);
    // An inverse flattening above 0 and up to 1 would give a flattening of 1 or more, which is no
    // ellipsoid; 0 stands for a sphere.
    if (!a || !(*a > 0) || !inverseFlattening || !(*inverseFlattening == 0 || *inverseFlattening > 1))
        return std::nullopt;
    const double metres = unitFactor(e->child({"LENGTHUNIT", "UNIT"})).value_or(1);
    // The zero case is split off to avoid dividing by it; 298.257223563 gives about 0.00335.
    return Ellipsoid{*a * metres, *inverseFlattening == 0 ? 0 : 1 / *inverseFlattening};
}

double linearUnitOf(const WktNode& crs) {
    if (auto factor = unitFactor(crs.child({"UNIT", "LENGTHUNIT"}))) return *factor;
    if (const WktNode* axis = crs.child({"AXIS"}))
        if (auto factor = unitFactor(axis->child({"LENGTHUNIT", "UNIT"}))) return *factor;
    return 1;
}

}  // namespace

CrsMeasure crsMeasure(std::string_view wkt) {
    const std::optional<WktNode> crs = parseWkt(wkt);
    CrsMeasure m;
    if (!crs) return m;
    m.ellipsoid = ellipsoidOf(*crs);
    if (isGeographic(*crs)) {
        m.kind = CrsMeasure::Kind::Geographic;
    } else if (isProjected(*crs)) {
        m.kind = isWebMercator(*crs) ? CrsMeasure::Kind::WebMercator : CrsMeasure::Kind::Projected;
        // Set for Web Mercator too, whose kind replaces Projected.
        m.metresPerUnit = linearUnitOf(*crs);
    }
    return m;
}

bool isGeographicCrs(std::string_view wkt) {
    const std::optional<WktNode> crs = parseWkt(wkt);
    return crs && isGeographic(*crs);
}

}  // namespace tessel2
