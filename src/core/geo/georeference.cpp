/*
 * Converts between the program's north-up frame and world files, and supplies, checks and names
 * WKT texts. A frame keeps the top left corner and a positive cell height, while a world file
 * keeps the centre of the top left cell and a negative height, so worldFileText and parseWorldFile
 * shift by half a cell and flip the sign in opposite directions. The WKT functions work on
 * characters and bracket depth without building a tree. crsNaming does the scan that both crsLabel
 * and epsgCode rest on.
 */
#include "core/geo/georeference.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/geo/wkt_tree.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

// Adjacent raw strings join into one text without line breaks. The system's own code stands last,
// directly inside the outermost object, where crsNaming looks for it.
const std::string_view Wgs84Wkt =
    R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],)"
    R"(AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],)"
    R"(AUTHORITY["EPSG","4326"]])";

// The Japanese geodetic datums on the GRS 1980 ellipsoid.
#define TESSEL2_JGD_GEOGCS(name, datum, datumCode, code)                                                       \
    R"(GEOGCS[")" name R"(",DATUM["Japanese_Geodetic_Datum_)" datum R"(",SPHEROID["GRS 1980",6378137,298.257222101,)" \
    R"(AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG",")" datumCode R"("]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)" \
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],)" \
    R"(AUTHORITY["EPSG",")" code R"("]])"

// The two datums differ only in the name, the datum's year and the two codes passed here.
const std::string_view Jgd2000Wkt = TESSEL2_JGD_GEOGCS("JGD2000", "2000", "6612", "4612");
const std::string_view Jgd2011Wkt = TESSEL2_JGD_GEOGCS("JGD2011", "2011", "1128", "6668");

#undef TESSEL2_JGD_GEOGCS

// The datum names the WGS 84 spheroid, but the projection is computed on a sphere; the PROJ4
// extension says so with equal a and b.
const std::string_view WebMercatorWkt =
    R"(PROJCS["WGS 84 / Pseudo-Mercator",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,)"
    R"(AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],)"
    R"(PROJECTION["Mercator_1SP"],PARAMETER["central_meridian",0],PARAMETER["scale_factor",1],)"
    R"(PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],)"
    R"(AXIS["Easting",EAST],AXIS["Northing",NORTH],)"
    R"(EXTENSION["PROJ4","+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m )"
    R"(+nadgrids=@null +wktext +no_defs"],AUTHORITY["EPSG","3857"]])";

// The Tokyo datum's geographic system up to its axes: GDAL writes it without
// axes inside a projected system.
#define TESSEL2_TOKYO_GEOGCS_HEAD                                                                             \
    R"(GEOGCS["Tokyo",DATUM["Tokyo",SPHEROID["Bessel 1841",6377397.155,299.1528128,AUTHORITY["EPSG","7004"]],)" \
    R"(AUTHORITY["EPSG","6301"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"                              \
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],)"

const std::string_view TokyoDatumWkt =
    TESSEL2_TOKYO_GEOGCS_HEAD R"(AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4301"]])";

namespace {

// Zone I..XIX: its numeral, the latitude of its origin and its central
// meridian in degrees, written as GDAL writes them.
struct PlaneRectangularZone {
    // The fields are texts rather than numbers so that they enter the WKT digit for digit, with no
    // formatting in between.
    const char* numeral;
    const char* latitude;
    const char* meridian;
};

// The order matters: tokyoPlaneRectangularWkt finds a zone by its position, and derives its EPSG
// code from the same number.
constexpr PlaneRectangularZone Zones[PlaneRectangularZoneCount] = {
    {"I", "33", "129.5"},
    {"II", "33", "131"},
    {"III", "36", "132.166666666667"},
    {"IV", "33", "133.5"},
    {"V", "36", "134.333333333333"},
    {"VI", "36", "136"},
    {"VII", "36", "137.166666666667"},
    {"VIII", "36", "138.5"},
    {"IX", "36", "139.833333333333"},
    {"X", "40", "140.833333333333"},
    {"XI", "44", "140.25"},
    {"XII", "44", "142.25"},
    {"XIII", "44", "144.25"},
    {"XIV", "26", "142"},
    {"XV", "26", "127.5"},
    {"XVI", "26", "124"},
    {"XVII", "26", "131"},
    {"XVIII", "20", "136"},
    {"XIX", "26", "154"},
};

}  // namespace

// The zone must lie in 1..PlaneRectangularZoneCount, as it is not checked before it indexes the
// table. Zone 9 takes Zones[8], numeral IX, and the code 30160 + 9 = 30169.
std::string tokyoPlaneRectangularWkt(int zone) {
    const PlaneRectangularZone& z = Zones[zone - 1];
    return std::string(R"(PROJCS["Tokyo / Japan Plane Rectangular CS )") + z.numeral + R"(",)" +
           TESSEL2_TOKYO_GEOGCS_HEAD R"(AUTHORITY["EPSG","4301"]],PROJECTION["Transverse_Mercator"],)" +
           R"(PARAMETER["latitude_of_origin",)" + z.latitude + R"(],PARAMETER["central_meridian",)" + z.meridian +
           R"(],PARAMETER["scale_factor",0.9999],PARAMETER["false_easting",0],PARAMETER["false_northing",0],)"
           R"(UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Northing",NORTH],AXIS["Easting",EAST],)"
           R"(AUTHORITY["EPSG",")" + std::to_string(30160 + zone) + R"("]])";
}

#undef TESSEL2_TOKYO_GEOGCS_HEAD

namespace {

// Compares with fixed ASCII characters, so the locale plays no part and bytes of UTF-8 text need
// no cast.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool isKeywordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// One number filling the whole token (an optional "+" allowed), finite.
template <typename T>
bool readFinite(std::string_view token, T& value) {
    // from_chars takes no leading plus sign, so it is dropped first; a lone "+" stays and fails to
    // parse.
    if (token.size() > 1 && token.front() == '+') token.remove_prefix(1);
    const char* last = token.data() + token.size();
    std::from_chars_result read;
    if constexpr (std::is_same_v<T, long double>)
        read = fromCharsExtended(token.data(), last, value);
    else
        read = std::from_chars(token.data(), last, value);
    // Stopping short of the end means trailing characters, as in "12m". from_chars also accepts
    // "inf" and "nan", hence the test for a finite value.
    return read.ec == std::errc() && read.ptr == last && std::isfinite(value);
}

}  // namespace

// The origin is copied unchanged, so the cells grow or shrink from the top left corner. Factors of
// 2 turn 50 by 50 cells into 100 by 100.
Georeference scaledCells(const Georeference& g, long double fx, long double fy) {
    Georeference scaled = g;
    scaled.cellWidth = static_cast<double>(g.cellWidth * fx);
    scaled.cellHeight = static_cast<double>(g.cellHeight * fy);
    return scaled;
}

// Both counts must be nonzero, as they divide the extent.
Georeference localFrame(const Header& h) {
    Georeference g;
    // The size goes through its text so that the double is the decimal FormatValue writes, not the
    // float's widened bits. A size of 10 km over 200 cells gives cells of 50 m.
    g.cellWidth = std::stod(FormatValue(h.XSizeKm)) * 1000 / h.XCount;
    g.cellHeight = std::stod(FormatValue(h.YSizeKm)) * 1000 / h.YCount;
    // The origin is the top edge, so this puts the grid's bottom edge at y = 0: 100 rows of 50 m
    // start at 5000.
    g.originY = h.YCount * g.cellHeight;
    return g;
}

std::string worldFileText(const Georeference& g) {
    // The half-cell shift is done and written in long double, so that reading the file back can
    // recover the corner. A corner at 1000, 5000 with cells of 10 has its centre at 1005, 4995.
    const long double centreX = static_cast<long double>(g.originX) + static_cast<long double>(g.cellWidth) / 2;
    const long double centreY = static_cast<long double>(g.originY) - static_cast<long double>(g.cellHeight) / 2;
    return shortestText(g.cellWidth) + "\r\n0\r\n0\r\n" + shortestText(-g.cellHeight) + "\r\n" +
           shortestText(centreX) + "\r\n" + shortestText(centreY) + "\r\n";
}

// Gives a frame only for six finite numbers that describe an unrotated, north-up grid. Otherwise
// it returns nothing and sets problem to the reason, naming no file; on success problem is left
// untouched.
std::optional<Georeference> parseWorldFile(std::string_view text, Notice& problem) {
    text = withoutEndOfFileMark(text);
    std::array<std::string_view, 6> tokens;
    size_t count = 0;
    for (size_t pos = 0;;) {
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        if (pos == text.size()) break;
        size_t end = pos;
        while (end < text.size() && !isSpace(text[end])) ++end;
        // Tested before storing, so a seventh token is reported instead of running past the array.
        if (count == tokens.size()) {
            problem = {"数が6つより多くあります", "more than six numbers"};
            return std::nullopt;
        }
        tokens[count++] = text.substr(pos, end - pos);
        pos = end;
    }
    if (count < tokens.size()) {
        problem = {"数が6つ必要なところに " + std::to_string(count) + " つしかありません",
                   std::to_string(count) + " numbers where six are needed"};
        return std::nullopt;
    }
    // The terms as doubles, the centre as the extended-precision value it was
    // written from.
    std::array<double, 4> terms{};
    std::array<long double, 2> centre{};
    for (size_t i = 0; i < tokens.size(); ++i) {
        // The first four tokens are the terms and the last two the centre, which is parsed at the
        // higher precision it was written with.
        const bool isCentre = i >= 4;
        if (!(isCentre ? readFinite(tokens[i], centre[i - 4]) : readFinite(tokens[i], terms[i]))) {
            // The quoted token is cut to 40 bytes to keep the message short when the file holds
            // something else entirely.
            const std::string token(tokens[i].substr(0, 40));
            problem = {"\"" + token + "\" は有限の数ではありません", "\"" + token + "\" is not a finite number"};
            return std::nullopt;
        }
    }
    // The names follow the order in the file, where the two rotation terms stand between the width
    // and the height.
    const auto [width, rotationY, rotationX, height] = terms;
    if (rotationX != 0 || rotationY != 0) {
        problem = {"格子が回転しています", "the grid is rotated"};
        return std::nullopt;
    }
    if (!(width > 0) || !(height < 0)) {
        problem = {"セルが北を上にしていません（幅は正、高さは負でなければなりません）",
                   "the cells are not north up (the width must be positive, the height negative)"};
        return std::nullopt;
    }
    Georeference g;
    g.cellWidth = width;
    g.cellHeight = -height;
    g.originX = static_cast<double>(centre[0] - static_cast<long double>(width) / 2);
    // height is still negative here, so subtracting half of it moves up to the top edge: 4995 -
    // (-10) / 2 = 5000.
    g.originY = static_cast<double>(centre[1] - static_cast<long double>(height) / 2);
    // A centre that is finite as a long double can still overflow when narrowed to a double, so
    // the corner is tested after the conversion.
    if (!std::isfinite(g.originX) || !std::isfinite(g.originY)) {
        problem = {"隅の座標が倍精度の範囲を超えています", "the corner lies beyond the range of a double"};
        return std::nullopt;
    }
    return g;
}

// Tests the shape only: one keyword, one balanced bracketed body, and nothing but blanks after it.
// Whether the keyword names a CRS is not looked at.
bool isWktText(std::string_view text) {
    text = withoutEndOfFileMark(text);
    size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    const size_t keyword = pos;
    while (pos < text.size() && isKeywordCharacter(text[pos])) ++pos;
    // There must be a keyword, and its bracket must follow at once; this also guarantees that the
    // loop below starts on an opening bracket.
    if (pos == keyword || pos == text.size() || (text[pos] != '[' && text[pos] != '(')) return false;
    // Brackets nest; "[" closes with "]" and "(" with ")"; a quoted text
    // ("" inside it is a quotation mark) may hold anything.
    std::string open;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            // Skips the quoted text so that brackets inside a name do not count as nesting.
            pos = wktQuotedTextEnd(text, pos);
        } else if (c == '[' || c == '(') {
            open += c;
        } else if (c == ']' || c == ')') {
            // The stack holds the brackets still open, so a closing one must match the innermost:
            // "A[B(1])" fails at "]".
            if (open.empty() || open.back() != (c == ']' ? '[' : '(')) return false;
            open.pop_back();
            if (open.empty()) break;
        }
    }
    if (pos >= text.size()) return false;  // never closed
    // Text after the outermost object, such as a second object, makes the whole thing no WKT.
    for (++pos; pos < text.size(); ++pos)
        if (!isSpace(text[pos])) return false;
    return true;
}

namespace {

// The name of a WKT's outermost object and its own authority code.
struct CrsNaming {
    // The first quoted text directly inside the outermost object; empty when there is none.
    std::string name;
    std::string authority, code;  // "EPSG", "4326"
};

// Tracks bracket depth: 1 is inside the outermost object, 2 inside one of its direct children.
// Only an AUTHORITY or ID at depth 2 counts, so in Wgs84Wkt the codes of the spheroid and the
// datum, which lie deeper, are passed over and 4326 is found. The brackets must balance for the
// depth to mean anything.
CrsNaming crsNaming(std::string_view wkt) {
    std::string name, authority, code;
    std::vector<std::string> element;  // the elements of an AUTHORITY or ID of the outermost object
    bool inAuthority = false;
    int depth = 0;
    std::string word;  // a keyword or a number being read; blanks may stand around it
    auto endWord = [&] {
        // Keeps unquoted elements, such as the number in ID["EPSG",4326]; quoted ones are stored
        // where they are read.
        if (inAuthority && depth == 2 && !word.empty()) element.push_back(word);
        word.clear();
    };
    for (size_t pos = 0; pos < wkt.size(); ++pos) {
        const char c = wkt[pos];
        if (c == '"') {
            std::string text;
            pos = wktQuotedTextEnd(wkt, pos, &text);
            if (depth == 1 && name.empty()) name = text;
            if (inAuthority && depth == 2) element.push_back(text);
        } else if (c == '[' || c == '(') {
            ++depth;
            if (depth == 2 && (word == "AUTHORITY" || word == "ID")) {
                inAuthority = true;
                element.clear();
            }
            // The word was the keyword of the object just opened, so it must not be taken for its
            // first element.
            word.clear();
        } else if (c == ']' || c == ')') {
            // The last element has no comma after it, so it is ended here, before the depth drops.
            endWord();
            if (inAuthority && depth == 2) {
                inAuthority = false;
                // An object with fewer than two elements leaves an earlier finding in place; of
                // several complete ones the last wins.
                if (element.size() >= 2) {
                    authority = element[0];
                    code = element[1];
                }
            }
            --depth;
        } else if (c == ',') {
            endWord();
        } else if (!isSpace(c)) {
            word += c;
        }
    }
    return {name, authority, code};
}

}  // namespace

// Wgs84Wkt gives "WGS 84 (EPSG:4326)". Without a name the code stands alone, without a code the
// name does, and without either the label is empty.
std::string crsLabel(std::string_view wkt) {
    const CrsNaming n = crsNaming(wkt);
    const std::string authority = n.authority.empty() ? "" : n.authority + ":" + n.code;
    if (n.name.empty()) return authority;
    return authority.empty() ? n.name : n.name + " (" + authority + ")";
}

std::optional<int> epsgCode(std::string_view wkt) {
    const CrsNaming n = crsNaming(wkt);
    if (n.authority != "EPSG") return std::nullopt;
    const auto code = parseInteger(n.code);
    // A code that is not an integer, or is zero or negative, counts as none.
    return code && *code > 0 ? code : std::nullopt;
}

}  // namespace tessel2
