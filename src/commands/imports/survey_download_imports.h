#pragma once

#include <span>
#include <string>

#include "commands/frame/session.h"
#include "commands/imports/import_format.h"
#include "commands/ui/imports_ui.h"

namespace tessel2 {

// The national survey's elevation data as it ships it today: its FG-GML
// elevation models and its elevation tiles, each laid on one grid.

namespace menu {
inline constexpr MenuId ImportFgdemItem{"ImportFgdemItem"};
inline constexpr MenuId ImportGsiTilesItem{"ImportGsiTilesItem"};
}  // namespace menu

// File > インポート(&I) > 基盤地図情報DEM（XML・ZIP）(&F): the FG-GML elevation
// models, several files or zip archives at once, laid on one grid. A grid of
// more than 1200 cells on an axis asks for a reduction first.
void ImportFgdemItemClick(Session& session);

// File > インポート(&I) > 標高タイル（PNG）(&T): the elevation tiles of a folder
// Z/X/Y.png (the highest zoom in it) as one grid, with the same reduction
// dialog.
void ImportGsiTilesItemClick(Session& session);

// What the reduction dialog shows for a grid of width x height cells: the
// least factor that fits 1200 x 1200 is proposed.
ReduceDialogTexts reduceDialogTexts(const std::string& caption, long long width, long long height);

// Their formats, in menu order.
std::span<const ImportFormat> surveyDownloadImports();

}  // namespace tessel2
