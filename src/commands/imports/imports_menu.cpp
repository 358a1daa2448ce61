#include "commands/imports/imports_menu.h"

#include <vector>

namespace tessel2 {

// The imports by what the user sees: the survey's meshes, the global tiles,
// pictures, the GIS programs' rasters, the survey's current downloads.
std::span<const ImportFormat> importFormats() {
    static const std::vector<ImportFormat> formats = [] {
        std::vector<ImportFormat> all;
        for (std::span<const ImportFormat> family :
             {meshImports(), globalTileImports(), pictureImports(), rasterImports(), surveyDownloadImports()})
            all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return formats;
}

std::span<const MenuEntry> importsMenu() {
    static const std::vector<MenuEntry> entries = [] {
        std::vector<MenuEntry> items{{menu::FileImportItem, 1, "インポート(&I)", "", true}};
        for (const ImportFormat& format : importFormats()) items.push_back(format.item);
        items.push_back(menuSeparator("N4", 1));
        return items;
    }();
    return entries;
}

}  // namespace tessel2
