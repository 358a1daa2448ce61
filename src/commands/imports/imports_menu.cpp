#include "commands/imports/imports_menu.h"

#include "commands/imports/gis_commands.h"
#include "commands/imports/import_commands.h"
#include "commands/imports/survey_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry ImportsMenu[] = {
    {menu::FileImportItem, 1, "インポート(&I)", "", true},
    {menu::ImportGSI50Item, 2, "地理院50mメッシュ(&5)", "", true, ImportGSI50ItemClick},
    {menu::ImportGSI250Item, 2, "地理院250mメッシュ(&2)", "", true, ImportGSI250ItemClick},
    {menu::ImportGSI1000Item, 2, "地理院1kmメッシュ(&1)", "", true, ImportGSI1000ItemClick},
    {menu::ImportGSI5Item, 2, "地理院5mメッシュ(&E)", "", true, ImportGSI5ItemClick},
    {menu::ImportDDIItem, 2, "細密数値情報(&U)", "", true, ImportDDIItemClick},
    {menu::ImportGSI_LU100Item, 2, "土地利用100mメッシュ(&L)", "", true, ImportGSI_LU100ItemClick},
    {menu::ImportGtopo30Item, 2, "GTOPO30(&3)", "", true, ImportGtopo30ItemClick},
    {menu::ImportGlccItem, 2, "GLCC(&C)", "", true, ImportGlccItemClick},
    {menu::ImportSrtmItem, 2, "SRTM (ASC)(&S)", "", true, ImportSrtmItemClick},
    {menu::ImportBMPItem, 2, "BMP画像ファイル(&B)", "", true, ImportBMPItemClick},
    {menu::ImportGdalItem, 2, "GDALラスタ（GeoTIFFなど）(&G)", "", true, ImportGdalItemClick},
    {menu::ImportFgdemItem, 2, "基盤地図情報DEM（XML・ZIP）(&F)", "", true, ImportFgdemItemClick},
    {menu::ImportGsiTilesItem, 2, "標高タイル（PNG）(&T)", "", true, ImportGsiTilesItemClick},
    menuSeparator("N4", 1),
};

}  // namespace

std::span<const MenuEntry> importsMenu() { return ImportsMenu; }

}  // namespace tessel2
