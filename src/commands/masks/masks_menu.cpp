#include "commands/masks/masks_menu.h"

#include "commands/masks/clipboard_commands.h"
#include "commands/masks/mask_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry MasksMenu[] = {
    {menu::MaskItem, 1, "マスクを", "", false},
    {menu::NewMaskItem, 2, "新規作成", "", false, NewMaskItemClick},
    {menu::OpenMaskItem, 2, "開く", "", false, OpenMaskItemClick},
    {menu::SaveMaskItem, 2, "保存", "", false, SaveMaskItemClick},
    {menu::RemoveMaskItem, 2, "はずす", "", false, RemoveMaskItemClick},
    menuSeparator("N1", 1),
};

constexpr MenuEntry EditMenu[] = {
    {menu::CopyItem, 1, "ｺﾋﾟｰ(&C)", "Ctrl+C", true, CopyItemClick},
    {menu::PasteItem, 1, "貼り付け(&P)", "Ctrl+V", true, PasteItemClick},
};

}  // namespace

std::span<const MenuEntry> masksMenu() { return MasksMenu; }

std::span<const MenuEntry> editMenu() { return EditMenu; }

}  // namespace tessel2
