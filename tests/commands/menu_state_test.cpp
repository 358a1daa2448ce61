/*
 * Checks the program's menu as a table and the state that says which of its items can be used. The
 * table is a flat list of entries with depths, from which an item's parent follows; a list with a
 * repeated name or a skipped level is refused when it is built. The state starts with no dataset,
 * and the step functions change it as a dataset is opened, views appear and the dataset is closed.
 * The tests call those steps directly on a MenuState, without a session or any window.
 */
#include "commands/frame/menu_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/files/files_menu.h"
#include "commands/frame/help_menu.h"
#include "commands/frame/main_menu.h"
#include "commands/imports/imports_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/masks/masks_menu.h"
#include "commands/ops/ops_menu.h"
#include "commands/stats/stats_menu.h"
#include "commands/views3d/views3d_menu.h"

namespace tessel2 {
namespace {

// Looking up each entry's id has to lead back to its own index; if two entries shared a name, one
// of them would find the other's. An item of the menu bar has no parent, and an unknown name
// throws instead of returning some index.
TEST(MenuItems, TheProgramsMenuFindsEveryItemByNameAndKnowsItsParent) {
    const MenuList& list = mainMenu();
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.indexOf(list.entries()[i].id), i) << list.entries()[i].name();
    EXPECT_EQ(list.parentOf(menu::DrawPlaneMapGrayItem), menu::DrawPlaneMapItem);
    EXPECT_EQ(list.parentOf(menu::DrawReliefItem), menu::DrawItem);
    EXPECT_EQ(list.parentOf(menu::FileRecentItem), menu::FileItem);
    EXPECT_EQ(list.parentOf(menu::HelpItem), std::nullopt);
    EXPECT_EQ(list.entry(menu::CopyItem).shortcut, "Ctrl+C");
    EXPECT_THROW(list.indexOf(MenuId{"NoSuchItem"}), std::logic_error);
}

// The names of the items of one submenu, separators included, in menu order.
std::vector<std::string_view> itemsOf(MenuId submenu) {
    // Only direct children are collected: an item deeper down has a nearer parent. Menu bar items
    // never match, as their parent is nullopt.
    std::vector<std::string_view> names;
    for (const MenuEntry& entry : mainMenu().entries())
        if (mainMenu().parentOf(entry.id) == submenu) names.push_back(entry.name());
    return names;
}

// The order is compared in full, separators included, so an item added to or moved within these
// submenus has to be entered here too.
TEST(MenuItems, TheFamiliesSectionsLieInTheOrderTheMenuShows) {
    EXPECT_EQ(itemsOf(menu::FileItem),
              (std::vector<std::string_view>{"FileNewItem", "FileOpenItem", "FileCloseItem", "FileSaveItem",
                                             "FileSaveAsItem", "FileExportGeoTiffItem", "FileExportContourItem",
                                             "FileSavePicItem", "N3",
                                             "FileInsertItem", "FileImportItem", "N4", "MaskItem", "N1",
                                             "FileRecentItem", "N9", "FileExitItem"}));
    EXPECT_EQ(itemsOf(menu::DrawItem),
              (std::vector<std::string_view>{"DrawPlaneMap0Item", "N8", "DrawReliefItem", "N2", "DrawSurface0Item", "N11",
                                             "DrawContourItem", "DrawOverlayItem", "DrawOverlayListItem",
                                             "DrawMapLayoutItem", "NTerrainViews", "DrawViewshedItem",
                                             "DrawPanoramaItem", "DrawProfileSeparator", "DrawProfileItem"}));
    // Depth 0 marks the items of the menu bar itself.
    std::vector<std::string_view> bar;
    for (const MenuEntry& entry : mainMenu().entries())
        if (entry.depth == 0) bar.push_back(entry.name());
    EXPECT_EQ(bar, (std::vector<std::string_view>{"FileItem", "EditItem", "DrawItem", "OpeItem", "StatItem", "HelpItem"}));
}

TEST(MenuItems, AMenuThatNamesAnItemTwiceOrSkipsALevelIsRefusedNamingTheItem) {
    // The arrays are static so that the lambdas below can name them without a capture.
    static constexpr MenuEntry File[] = {{{"FileItem"}, 0, "ﾌｧｲﾙ(&F)", "", true}, {{"OpenItem"}, 1, "開く(&O)", "", true}};
    static constexpr MenuEntry AgainOpen[] = {{{"OpenItem"}, 1, "開く", "", true}};
    static constexpr MenuEntry Deep[] = {{{"DeepItem"}, 3, "深い", "", true}};
    static constexpr MenuEntry Separator[] = {menuSeparator("N1", 1)};
    static constexpr MenuEntry Top[] = {{{"TopItem"}, 1, "上", "", true}};
    struct Case {
        // The list is built only when this is called. Built directly in the table, a refused menu
        // would throw before the loop could catch it.
        std::function<MenuList()> make;
        const char* named;  // the item the refusal names; nullptr: the menu is sound
    };
    // Separators need names of their own as well, so N1 twice is refused. DeepItem goes from depth
    // 1 to 3 with no parent at 2, and TopItem at depth 1 is refused when it comes first but
    // accepted after FileItem. The sound menu has 2 + 1 + 1 = 4 entries.
    const Case cases[] = {
        {[] { return MenuList{File, AgainOpen}; }, "OpenItem"},
        {[] { return MenuList{File, Separator, Separator}; }, "N1"},
        {[] { return MenuList{File, Deep}; }, "DeepItem"},
        {[] { return MenuList{Top, File}; }, "TopItem"},
        {[] { return MenuList{File, Separator, Top}; }, nullptr},
    };
    for (const Case& c : cases) {
        if (!c.named) {
            EXPECT_EQ(c.make().size(), 4u);
            continue;
        }
        try {
            c.make();
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "a menu with " << c.named << " twice or too deep was accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// A default MenuState is the state without a dataset. Being under File is not enough to be usable:
// the save items are off, while FileCloseItem and FileInsertItem are on.
TEST(MenuState, AtStartOnlyFileAndHelpAreUsable) {
    const MenuState m;
    for (MenuId id : {menu::FileNewItem, menu::FileOpenItem, menu::ImportGSI50Item, menu::FileCloseItem,
                      menu::FileInsertItem, menu::FileExitItem, menu::HelpGuideItem, menu::HelpAboutItem})
        EXPECT_TRUE(m.usable(id)) << id.name;
    for (MenuId id : {menu::FileSaveItem, menu::FileSaveAsItem, menu::FileSavePicItem, menu::NewMaskItem,
                      menu::CopyItem, menu::DrawPlaneMapGrayItem, menu::OpeSmoothItem, menu::HistogramItem,
                      menu::OpeDistanceItem})
        EXPECT_FALSE(m.usable(id)) << id.name;
}

// The first flag decides FileSaveItem alone; FileSaveAsItem is on either way. The second swaps the
// mask items, New and Open against Save and Remove. CopyItem and FileSavePicItem stay off, since
// opening a dataset does not turn them on.
TEST(MenuState, EnableDatasetMenusFollowsItsArguments) {
    struct Case {
        bool save, mask;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        // A new state for each case, so that nothing a previous call enabled can hide an item this
        // call fails to set.
        MenuState m;
        EnableDatasetMenus(m, c.save, c.mask);
        EXPECT_FALSE(m.enabled(menu::FileNewItem));
        EXPECT_FALSE(m.enabled(menu::FileOpenItem));
        EXPECT_FALSE(m.enabled(menu::FileImportItem));
        EXPECT_EQ(m.enabled(menu::FileSaveItem), c.save);
        EXPECT_TRUE(m.enabled(menu::FileSaveAsItem));
        EXPECT_EQ(m.usable(menu::NewMaskItem), !c.mask);
        EXPECT_EQ(m.usable(menu::OpenMaskItem), !c.mask);
        EXPECT_EQ(m.usable(menu::SaveMaskItem), c.mask);
        EXPECT_EQ(m.usable(menu::RemoveMaskItem), c.mask);
        EXPECT_TRUE(m.usable(menu::DrawPlaneMapGrayItem));
        EXPECT_TRUE(m.usable(menu::OpeAddConItem));
        EXPECT_TRUE(m.usable(menu::ScattergramItem));
        EXPECT_FALSE(m.usable(menu::CopyItem));
        EXPECT_FALSE(m.enabled(menu::FileSavePicItem));
    }
}

// Both flags and both view steps are applied first, so the step back has plenty to undo.
TEST(MenuState, NoDatasetStepReturnsToTheStartState) {
    MenuState m;
    EnableDatasetMenus(m, true, true);
    DataViewActivated(m);
    PictureViewShown(m);
    NoDatasetMenuStep(m, true);
    // Compares the whole state rather than chosen items, which also catches an item left on that
    // no other test names.
    EXPECT_EQ(m, MenuState());

    // Starts again from the same m, which the check above has shown to equal the start state.
    EnableDatasetMenus(m, true, false);
    PictureViewShown(m);
    NoDatasetMenuStep(m, false);  // closing the Data View leaves Save Picture
    EXPECT_TRUE(m.enabled(menu::FileSavePicItem));
}

}  // namespace
}  // namespace tessel2
