/*
 * Turns the code at the start of a file name into a rectangle in its zone, and that into a
 * georeference. mapSheetOf decodes from coarse to fine, moving the north-west corner inward at
 * each step; mapSheetCells divides the resulting extent by the cell counts. A character out of
 * range gives nothing, and text after the code is not looked at.
 */
#include "core/geo/map_sheet.h"

namespace tessel2 {

namespace {

constexpr double Level50000Height = 30000, Level50000Width = 40000;
constexpr double NorthernEdge = 300000, WesternEdge = -160000;  // of row A and column A

// The index of a letter in 'A'..'A' + count - 1, either case, or -1.
int letterIndex(char c, int count) {
    const int upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    return upper >= 'A' && upper < 'A' + count ? upper - 'A' : -1;
}

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace

std::optional<MapSheet> mapSheetOf(std::string_view name, MapSheetLevel level) {
    const size_t length = level == MapSheetLevel::Level2500 ? 7 : 6;
    if (name.size() < length) return std::nullopt;
    const int zoneTens = digit(name[0]), zoneUnits = digit(name[1]);
    const int row = letterIndex(name[2], 20), column = letterIndex(name[3], 8);
    const int row5000 = digit(name[4]), column5000 = digit(name[5]);
    if (zoneTens < 0 || zoneUnits < 0 || row < 0 || column < 0 || row5000 < 0 || column5000 < 0) return std::nullopt;
    const int zone = zoneTens * 10 + zoneUnits;
    if (zone < 1 || zone > PlaneRectangularZoneCount) return std::nullopt;

    MapSheet sheet;
    sheet.zone = zone;
    sheet.width = Level50000Width / 10;
    sheet.height = Level50000Height / 10;
    // Rows count southward, so they are subtracted. For "09LD352", L is 11 and D is 3: north is
    // 300000 - 330000 - 9000 = -39000 and west is -160000 + 120000 + 20000 = -20000.
    sheet.north = NorthernEdge - row * Level50000Height - row5000 * sheet.height;
    sheet.west = WesternEdge + column * Level50000Width + column5000 * sheet.width;
    if (level == MapSheetLevel::Level2500) {
        const int quarter = digit(name[6]) - 1;  // 0 1 / 2 3
        if (quarter < 0 || quarter > 3) return std::nullopt;
        sheet.width /= 2;
        sheet.height /= 2;
        // The extent is already halved here. The final 2 of "09LD352" makes quarter 1: no step
        // south, one of 2000 m east, so west becomes -18000.
        sheet.north -= quarter / 2 * sheet.height;
        sheet.west += quarter % 2 * sheet.width;
    }
    return sheet;
}

std::optional<Georeference> mapSheetCells(std::string_view fileName, MapSheetLevel level, int columns, int rows) {
    const auto sheet = mapSheetOf(fileName, level);
    if (!sheet) return std::nullopt;
    return Georeference{tokyoPlaneRectangularWkt(sheet->zone), sheet->west, sheet->north, sheet->width / columns,
                        sheet->height / rows};
}

}  // namespace tessel2
