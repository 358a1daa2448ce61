#pragma once

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The menu bar's menus; their items are the families' (commands/*/*_menu.h).
namespace menu {
inline constexpr MenuId FileItem{"FileItem"};
inline constexpr MenuId EditItem{"EditItem"};
inline constexpr MenuId DrawItem{"DrawItem"};
inline constexpr MenuId OpeItem{"OpeItem"};
inline constexpr MenuId StatItem{"StatItem"};
inline constexpr MenuId HelpItem{"HelpItem"};
}  // namespace menu

// The program's menu, made from the families' tables on first use.
const MenuList& mainMenu();

}  // namespace tessel2
