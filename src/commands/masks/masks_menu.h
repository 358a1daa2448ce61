#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
namespace menu {
inline constexpr MenuId MaskItem{"MaskItem"};
inline constexpr MenuId NewMaskItem{"NewMaskItem"};
inline constexpr MenuId OpenMaskItem{"OpenMaskItem"};
inline constexpr MenuId SaveMaskItem{"SaveMaskItem"};
inline constexpr MenuId RemoveMaskItem{"RemoveMaskItem"};
inline constexpr MenuId UndoItem{"UndoItem"};
inline constexpr MenuId RedoItem{"RedoItem"};
inline constexpr MenuId CopyItem{"CopyItem"};
inline constexpr MenuId PasteItem{"PasteItem"};
}  // namespace menu

// ﾌｧｲﾙ(&F) > マスクを and its items, in menu order, with their commands.
std::span<const MenuEntry> masksMenu();
// 編集(&E)'s items, in menu order, with their commands.
std::span<const MenuEntry> editMenu();

}  // namespace tessel2
