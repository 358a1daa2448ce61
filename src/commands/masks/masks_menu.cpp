/*
 * Holds two constant tables, the mask submenu and the edit menu's items, and hands each out as a
 * span for the menu to be built from.
 */
#include "commands/masks/masks_menu.h"

#include "commands/masks/clipboard_commands.h"
#include "commands/masks/mask_commands.h"
#include "commands/masks/undo_commands.h"

namespace tessel2 {

namespace {

// All items start disabled, the submenu's own entry included; MaskMenuStep changes the mask items
// later.
constexpr MenuEntry MasksMenu[] = {
    {menu::MaskItem, 1, "マスクを", "", false},
    {menu::NewMaskItem, 2, "新規作成", "", false, NewMaskItemClick},
    {menu::OpenMaskItem, 2, "開く", "", false, OpenMaskItemClick},
    {menu::SaveMaskItem, 2, "保存", "", false, SaveMaskItemClick},
    {menu::RemoveMaskItem, 2, "はずす", "", false, RemoveMaskItemClick},
    menuSeparator("N1", 1),
};

// 元に戻す and やり直し name the step they take (HistoryMenuStep).
constexpr MenuEntry EditMenu[] = {
    {menu::UndoItem, 1, "元に戻す(&U)", "Ctrl+Z", false, UndoItemClick},
    {menu::RedoItem, 1, "やり直し(&R)", "Ctrl+Y; Ctrl+Shift+Z", false, RedoItemClick},
    menuSeparator("NUndo", 1),
    {menu::CopyItem, 1, "ｺﾋﾟｰ(&C)", "Ctrl+C", true, CopyItemClick},
    {menu::PasteItem, 1, "貼り付け(&P)", "Ctrl+V", true, PasteItemClick},
};

}  // namespace

std::span<const MenuEntry> masksMenu() { return MasksMenu; }

// Undo and redo start disabled, whereas copy and paste are available from the start.
std::span<const MenuEntry> editMenu() { return EditMenu; }

}  // namespace tessel2
