#include "commands/frame/status_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/dataset/format_value.h"
#include "core/geo/crs_measure.h"
#include "core/geo/georeference.h"

namespace tessel2 {

namespace {

// A distance along the grid in km: the float the extents are kept in, shown
// as every number of the program is.
std::string km(long double v) { return FormatValue(static_cast<float>(v)); }

// A coordinate with as many decimals as tell neighbouring cells apart: one
// digit more than the cell size needs.
std::string coordinate(double v, double cellSize) {
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(cellSize))) + 1, 0, 12);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string georeferenceText(const Georeference& g, int x, int y) {
    const double east = g.originX + (x - 0.5) * g.cellWidth;
    const double north = g.originY - (y - 0.5) * g.cellHeight;
    const bool geographic = isGeographicCrs(g.crs);
    std::string text = (geographic ? "経度 " : "X ") + coordinate(east, g.cellWidth) +
                       (geographic ? "・緯度 " : "・Y ") + coordinate(north, g.cellHeight);
    if (const std::string crs = crsLabel(g.crs); !crs.empty()) text += "（" + crs + "）";
    return text;
}

}  // namespace

std::string cellStatusText(const AppState& s, int x, int y) {
    const long double east = (x - 0.5L) * s.XSizeKm / s.XCount;
    const long double south = (y - 0.5L) * s.YSizeKm / s.YCount;
    std::string text = "セル (" + std::to_string(x) + ", " + std::to_string(y) + ")　北西隅から東 " + km(east) +
                       " km・南 " + km(south) + " km　値 " + FormatValue(s.Data[x][y]);
    if (!s.UnitName.empty()) text += " " + s.UnitName;
    if (s.MaskActive && !s.insideMask(x, y)) text += "（マスク外）";
    if (s.Georef) text += "　" + georeferenceText(*s.Georef, x, y);
    return text;
}

void PointerOverCell(Session& session, int x, int y, const std::string& viewText) {
    const AppState& s = session.s;
    const bool inGrid = s.DataViewOpen && x >= 1 && x <= s.XCount && y >= 1 && y <= s.YCount;
    if (!inGrid) return PointerLeftCells(session, viewText);
    const std::string cell = cellStatusText(s, x, y);
    session.ui.showStatus(viewText.empty() ? cell : cell + "  " + viewText);
}

void PointerLeftCells(Session& session, const std::string& viewText) { session.ui.showStatus(viewText); }

}  // namespace tessel2
