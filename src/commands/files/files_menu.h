#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
namespace menu {
inline constexpr MenuId FileNewItem{"FileNewItem"};
inline constexpr MenuId FileOpenItem{"FileOpenItem"};
inline constexpr MenuId FileCloseItem{"FileCloseItem"};
inline constexpr MenuId FileSaveItem{"FileSaveItem"};
inline constexpr MenuId FileSaveAsItem{"FileSaveAsItem"};
inline constexpr MenuId FileExportGeoTiffItem{"FileExportGeoTiffItem"};
inline constexpr MenuId FileExportContourItem{"FileExportContourItem"};
inline constexpr MenuId FileSavePicItem{"FileSavePicItem"};
inline constexpr MenuId FileInsertItem{"FileInsertItem"};
inline constexpr MenuId FileRecentItem{"FileRecentItem"};
inline constexpr MenuId FileExitItem{"FileExitItem"};
}  // namespace menu

// ﾌｧｲﾙ(&F)'s first items: the dataset's file, its picture, File Insert, in menu order, with their commands.
std::span<const MenuEntry> filesMenuHead();
// ﾌｧｲﾙ(&F)'s last items: the recent files and Exit, in menu order, with their commands.
std::span<const MenuEntry> filesMenuTail();

}  // namespace tessel2
