#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
namespace menu {
inline constexpr MenuId FileImportItem{"FileImportItem"};
inline constexpr MenuId ImportGSI50Item{"ImportGSI50Item"};
inline constexpr MenuId ImportGSI250Item{"ImportGSI250Item"};
inline constexpr MenuId ImportGSI1000Item{"ImportGSI1000Item"};
inline constexpr MenuId ImportGSI5Item{"ImportGSI5Item"};
inline constexpr MenuId ImportDDIItem{"ImportDDIItem"};
inline constexpr MenuId ImportGSI_LU100Item{"ImportGSI_LU100Item"};
inline constexpr MenuId ImportGtopo30Item{"ImportGtopo30Item"};
inline constexpr MenuId ImportGlccItem{"ImportGlccItem"};
inline constexpr MenuId ImportSrtmItem{"ImportSrtmItem"};
inline constexpr MenuId ImportBMPItem{"ImportBMPItem"};
inline constexpr MenuId ImportGdalItem{"ImportGdalItem"};
inline constexpr MenuId ImportFgdemItem{"ImportFgdemItem"};
inline constexpr MenuId ImportGsiTilesItem{"ImportGsiTilesItem"};
}  // namespace menu

// ﾌｧｲﾙ(&F) > インポート(&I) and its items, in menu order, with their commands.
std::span<const MenuEntry> importsMenu();

}  // namespace tessel2
