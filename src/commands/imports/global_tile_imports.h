#pragma once

#include <span>

#include "commands/frame/session.h"
#include "commands/imports/import_format.h"
#include "commands/ui/imports_ui.h"

namespace tessel2 {

// The global tiles (GTOPO30 elevations, GLCC land cover, SRTM elevations):
// a window of 240 x 240 or 600 x 600 cells around the centre the user gives
// in the centre dialog.

namespace menu {
inline constexpr MenuId ImportGtopo30Item{"ImportGtopo30Item"};
inline constexpr MenuId ImportGlccItem{"ImportGlccItem"};
inline constexpr MenuId ImportSrtmItem{"ImportSrtmItem"};
}  // namespace menu

// File > インポート(&I) > ...
void ImportGtopo30ItemClick(Session& session);
void ImportGlccItemClick(Session& session);
void ImportSrtmItemClick(Session& session);

// What the centre dialogs show for a tile (range labels and proposed entries).
Gtopo30DialogTexts gtopo30DialogTexts(const Gtopo30Tile& tile);
Gtopo30DialogTexts glccDialogTexts();
SrtmDialogTexts srtmDialogTexts(const SrtmTile& tile);

// Their formats, in menu order.
std::span<const ImportFormat> globalTileImports();

}  // namespace tessel2
