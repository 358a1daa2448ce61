/*
 * Keeps the File menu's rows in two constant tables, one for its beginning and one for its end,
 * and hands them out as spans. The tables have static storage, so the spans stay valid as long as
 * the program runs.
 */
#include "commands/files/files_menu.h"

#include "commands/contours/contour_commands.h"
#include "commands/files/file_commands.h"
#include "commands/files/file_insert_command.h"
#include "commands/files/geotiff_export_command.h"
#include "commands/files/save_picture.h"
#include "commands/frame/frame_commands.h"

namespace tessel2 {

namespace {

// Row order is menu order. File Insert carries true where Save and the exports carry false; its
// handler returns at once by itself while DataViewOpen is not set.
constexpr MenuEntry FilesMenuHead[] = {
    {menu::FileNewItem, 1, "新規作成(&N)", "", true, FileNewItemClick},
    {menu::FileOpenItem, 1, "開く(&O)", "", true, FileOpenItemClick},
    {menu::FileCloseItem, 1, "閉じる(&C)", "", true, FileCloseItemClick},
    {menu::FileSaveItem, 1, "上書き保存", "", false, FileSaveItemClick},
    {menu::FileSaveAsItem, 1, "名前を付けて保存(&A)", "", false, FileSaveAsItemClick},
    {menu::FileExportGeoTiffItem, 1, "GeoTIFF書き出し(&G)", "", false, FileExportGeoTiffItemClick},
    {menu::FileExportContourItem, 1, "等高線書き出し(&K)…", "", false, FileExportContourItemClick},
    {menu::FileSavePicItem, 1, "ピクチャー保存(&P)", "", false, FileSavePicItemClick},
    menuSeparator("N3", 1),
    {menu::FileInsertItem, 1, "ファイル貼り込み(&F)", "", true, FileInsertItemClick},
};

// The recent files row names no command, since the items below it are made at run time.
constexpr MenuEntry FilesMenuTail[] = {
    // Its items are the recent files, made by the window from Session::RecentFiles.
    {menu::FileRecentItem, 1, "最近使ったファイル(&R)", "", true},
    menuSeparator("N9", 1),
    {menu::FileExitItem, 1, "終了(&X)", "", true, FileExitItemClick},
};

}  // namespace

std::span<const MenuEntry> filesMenuHead() { return FilesMenuHead; }

std::span<const MenuEntry> filesMenuTail() { return FilesMenuTail; }

}  // namespace tessel2
