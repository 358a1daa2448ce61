/*
 * Holds the table of the Help menu's items, which mainMenu places after the HelpItem entry, so
 * that their depth of 1 makes them its children.
 */
#include "commands/frame/help_menu.h"

#include "commands/files/open_file.h"
#include "commands/frame/frame_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry HelpMenu[] = {
    {menu::HelpGuideItem, 1, "使い方(&U)", "", true, HelpGuideItemClick},
    {menu::HelpSampleItem, 1, "サンプルデータを開く(&S)", "", true, HelpSampleItemClick},
    menuSeparator("N10", 1),
    {menu::HelpAboutItem, 1, "ﾊﾞｰｼﾞｮﾝ情報(&A)", "", true, HelpAboutItemClick},
};

}  // namespace

std::span<const MenuEntry> helpMenu() { return HelpMenu; }

}  // namespace tessel2
