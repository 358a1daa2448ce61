#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/frame/session.h"
#include "core/terrain/contour_overlay.h"

namespace tessel2 {

// The Contour dialog's first settings on a view without contours: a round
// interval giving about 20 lines over the data range (defaultContourInterval),
// base 0, an index contour every 5th line, the labels and the dark brown lines.
ContourSettings proposedContours(const AppState& s);

// 描画 > 等高線(&C)…: the contours of Data (inside the mask in force) over the
// active Plane, Relief or Surface View, or, by なし, none. The dialog starts
// from what the view shows. Lines are made once here; the view keeps them
// over every redraw. Levels with no line to draw (every square masked, no
// level in the range) are an error and the view stays as it was.
void DrawContourItemClick(Session& session);

// A Plane, Relief or Surface View closes: 等高線 stays as the active view
// has it when another, in the background, closes; when the active one
// closes, off until the next window comes up.
void ContourViewClosed(Session& session, ViewKind closing);

// The Contour dialog's three boxes (interval, base, index step) as OK reads
// them, checked against the data range as contourLevels checks them (a text
// that is no number is refused as such). Throws EntryError naming the box.
ContourSpec readContourEntries(const std::string& interval, const std::string& base, const std::string& indexEvery,
                               const std::optional<ValueRange>& range);

// A shapefile's .prj beside an input data file (the dataset, its mask) would
// be that file's own georeference, replaced or removed: throws Error naming
// both when `output` is such a shapefile. Inputs may be empty (no file).
void requireGeoreferencesKept(const std::string& output, const std::vector<std::string>& inputs);

// ﾌｧｲﾙ > 等高線書き出し(&K)…: the Contour dialog's levels, then a save
// dialog for a GeoJSON, GeoPackage or Shapefile (the filter's extension),
// written as `tessel2-cli contour` writes it, in the dataset's frame; never
// as a shapefile whose .prj is the dataset's.
void FileExportContourItemClick(Session& session);

}  // namespace tessel2
