#include "commands/frame/menu_state.h"

#include <gtest/gtest.h>

#include <set>

namespace tessel2 {
namespace {

TEST(MenuItems, TableFollowsTheEnumAndNamesAreUnique) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < MenuItemCount; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(MenuEntries[i].id), i) << MenuEntries[i].name;
        EXPECT_TRUE(names.insert(MenuEntries[i].name).second) << MenuEntries[i].name;
    }
    EXPECT_EQ(parentOf(MenuId::DrawPlaneMapGrayItem), MenuId::DrawPlaneMapItem);
    EXPECT_EQ(parentOf(MenuId::DrawReliefItem), MenuId::DrawItem);
    EXPECT_EQ(parentOf(MenuId::HelpItem), MenuId::Count);
    EXPECT_EQ(menuEntry(MenuId::CopyItem).shortcut, "Ctrl+C");
}

TEST(MenuState, AtStartOnlyFileAndHelpAreUsable) {
    const MenuState m;
    for (MenuId id : {MenuId::FileNewItem, MenuId::FileOpenItem, MenuId::ImportGSI50Item, MenuId::FileCloseItem,
                      MenuId::FileInsertItem, MenuId::FileExitItem, MenuId::HelpGuideItem, MenuId::HelpAboutItem})
        EXPECT_TRUE(m.usable(id)) << menuEntry(id).name;
    for (MenuId id : {MenuId::FileSaveItem, MenuId::FileSaveAsItem, MenuId::FileSavePicItem, MenuId::NewMaskItem,
                      MenuId::CopyItem, MenuId::DrawPlaneMapGrayItem, MenuId::OpeSmoothItem, MenuId::HistogramItem,
                      MenuId::OpeDistanceItem})
        EXPECT_FALSE(m.usable(id)) << menuEntry(id).name;
}

TEST(MenuState, EnableDatasetMenusFollowsItsArguments) {
    struct Case {
        bool save, mask;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        MenuState m;
        EnableDatasetMenus(m, c.save, c.mask);
        EXPECT_FALSE(m.enabled(MenuId::FileNewItem));
        EXPECT_FALSE(m.enabled(MenuId::FileOpenItem));
        EXPECT_FALSE(m.enabled(MenuId::FileImportItem));
        EXPECT_EQ(m.enabled(MenuId::FileSaveItem), c.save);
        EXPECT_TRUE(m.enabled(MenuId::FileSaveAsItem));
        EXPECT_EQ(m.usable(MenuId::NewMaskItem), !c.mask);
        EXPECT_EQ(m.usable(MenuId::OpenMaskItem), !c.mask);
        EXPECT_EQ(m.usable(MenuId::SaveMaskItem), c.mask);
        EXPECT_EQ(m.usable(MenuId::RemoveMaskItem), c.mask);
        EXPECT_TRUE(m.usable(MenuId::DrawPlaneMapGrayItem));
        EXPECT_TRUE(m.usable(MenuId::OpeAddConItem));
        EXPECT_TRUE(m.usable(MenuId::ScattergramItem));
        EXPECT_FALSE(m.usable(MenuId::CopyItem));
        EXPECT_FALSE(m.enabled(MenuId::FileSavePicItem));
    }
}

TEST(MenuState, NoDatasetStepReturnsToTheStartState) {
    MenuState m;
    EnableDatasetMenus(m, true, true);
    DataViewActivated(m);
    PictureViewShown(m);
    NoDatasetMenuStep(m, true);
    EXPECT_EQ(m, MenuState());

    EnableDatasetMenus(m, true, false);
    PictureViewShown(m);
    NoDatasetMenuStep(m, false);  // closing the Data View leaves Save Picture
    EXPECT_TRUE(m.enabled(MenuId::FileSavePicItem));
}

}  // namespace
}  // namespace tessel2
