#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tessel2 {

// Every item of the main menu, in menu order; separators included, since they
// are items of their own.
enum class MenuId {
    FileItem, FileNewItem, FileOpenItem, FileCloseItem, FileSaveItem, FileSaveAsItem, FileExportGeoTiffItem, FileSavePicItem, N3,
    FileInsertItem, FileImportItem, ImportGSI50Item, ImportGSI250Item, ImportGSI1000Item, ImportGSI5Item,
    ImportDDIItem, ImportGSI_LU100Item, ImportGtopo30Item, ImportGlccItem, ImportSrtmItem, ImportBMPItem,
    ImportGdalItem, ImportFgdemItem, ImportGsiTilesItem, N4,
    MaskItem, NewMaskItem, OpenMaskItem, SaveMaskItem, RemoveMaskItem, N1, FileRecentItem, N9, FileExitItem,
    EditItem, CopyItem, PasteItem,
    DrawItem, DrawPlaneMap0Item, DrawPlaneMapItem, DrawPlaneMapGrayItem, DrawPlaneMapSColorItem,
    DrawPlaneMapSHColorItem, DrawPlaneMapColorItem, DrawPlaneMapClassItem, DrawPlaneMapClassSpeItem,
    DrawPlaneMapClassNewAgeItem, DrawPlaneMapCatItem, PlaneMapDualItem, PlaneMapDualRGItem, PlaneMapDualSItem, N8,
    DrawReliefItem, DrawReliefNormalItem, DrawReliefDrapeImageItem, DrawReliefDrapeParentItem, DrawReliefDrapeItem,
    DrawReliefDrapeSHItem, DrawReliefDrapeNewAgeItem, DrawReliefDrapeClassParentItem, DrawReliefDrapeClassSpeItem,
    DrawReliefDrapeClassNewAgeItem, DrawReliefCatDrapeItem, N2,
    DrawSurface0Item, DrawSurface2Item, DrawSurfaceDrapeImageItem, DrawSurfaceDrapeParentItem, DrawSurfaceDrapeItem,
    DrawSurfaceDrapeSHItem, DrawSurfaceDrapeNewAgeItem, DrawSurfaceDrapeClassParentItem,
    DrawSurfaceDrapeClassSpeItem, DrawSurfaceDrapeClassNewAgeItem, DrawSurfaceCatDrapeItem,
    OpeItem, OpeSmoothItem, OpeReliefEnergyItem, OpeGradientItem, OpeAspectItem, OpelapItem, N6, OpeDistanceItem, N7,
    OpeResampleItem, OpeResample2Item, OpeResample2ArbItem, OpeResample2CatItem, OpeLookupItem, N5,
    OpeArithmeticItem, OpeAddItem, OpeAddVarItem, OpeAddConItem, OpeSubtractItem, OpeSubtractVarItem,
    OpeSubtractConItem, OpeMultiplyItem, OpeMultiplyVarItem, OpeMultiplyConItem, OpeDivideItem, OpePercentItem,
    StatItem, HistogramItem, ScattergramItem,
    HelpItem, HelpGuideItem, HelpSampleItem, N10, HelpAboutItem,
    Count
};

inline constexpr std::size_t MenuItemCount = static_cast<std::size_t>(MenuId::Count);

struct MenuEntry {
    MenuId id;
    std::string_view name;      // the item's name, e.g. "FileOpenItem"
    int depth;                  // 0 for the menu bar's menus, 1 for their items, ...
    std::string_view caption;   // "-" for a separator; "&" marks the mnemonic
    std::string_view shortcut;  // e.g. "Ctrl+C", or empty
    bool enabledAtStart;

    bool isSeparator() const { return caption == "-"; }
};

// The whole menu in order; an entry's parent is the nearest earlier entry one
// level up.
extern const std::array<MenuEntry, MenuItemCount> MenuEntries;

const MenuEntry& menuEntry(MenuId id);
// The submenu that holds an item, or MenuId::Count for the menu bar's menus.
MenuId parentOf(MenuId id);

}  // namespace tessel2
