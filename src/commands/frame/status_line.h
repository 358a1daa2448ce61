#pragma once

#include <string>

#include "commands/frame/session.h"

namespace tessel2 {

// The main window's status line while the pointer is over the cells of a
// map picture (Plane View, Relief View) or of the Data View's grid.

// What the status line says about cell (x, y) of the dataset: the cell, its
// centre in km east and south of the grid's north-west corner, its value
// (FormatValue) with the unit, "マスク外" for a cell outside the mask in
// force, and, for a georeferenced dataset, the centre in the dataset's CRS.
std::string cellStatusText(const AppState& s, int x, int y);

// The pointer is over cell (x, y); a cell outside the grid (a view drawn
// before the dataset changed) shows nothing. `viewText` is what the view
// itself shows on the line (the Relief View's light), kept after the cell.
void PointerOverCell(Session& session, int x, int y, const std::string& viewText = {});
// The pointer left the cells: the line shows the view's own text alone.
void PointerLeftCells(Session& session, const std::string& viewText = {});

}  // namespace tessel2
