#pragma once

#include <span>

#include "commands/frame/menu_items.h"
#include "commands/imports/global_tile_imports.h"
#include "commands/imports/mesh_imports.h"
#include "commands/imports/picture_imports.h"
#include "commands/imports/raster_imports.h"
#include "commands/imports/survey_download_imports.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them: the
// submenu's here, each import's beside its format (the headers above).
namespace menu {
inline constexpr MenuId FileImportItem{"FileImportItem"};
}  // namespace menu

// ﾌｧｲﾙ(&F) > インポート(&I): the submenu, then each format's item in the order
// of importFormats() (the .cpp beside this header), with their commands.
std::span<const MenuEntry> importsMenu();

}  // namespace tessel2
