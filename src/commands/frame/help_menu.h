#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
namespace menu {
inline constexpr MenuId HelpGuideItem{"HelpGuideItem"};
inline constexpr MenuId HelpSampleItem{"HelpSampleItem"};
inline constexpr MenuId HelpAboutItem{"HelpAboutItem"};
}  // namespace menu

// ﾍﾙﾌﾟ(&H)'s items, in menu order, with their commands.
std::span<const MenuEntry> helpMenu();

}  // namespace tessel2
