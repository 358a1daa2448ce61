#include "commands/imports/picture_imports.h"

#include <filesystem>

#include "commands/imports/import_steps.h"
#include "core/import/picture_import.h"
#include "imageio/image_io.h"

namespace tessel2 {

namespace {

// The picture's dataset is named after no file: Untitled.ts2 in the current folder.
ImportResult readPicture(const ImportChoices& c) {
    return pictureDataset(readImportPicture(c.input()), std::filesystem::current_path().string());
}

// A picture too large for the grid is refused with its message, before any
// pixel is decoded.
void importPicture(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    session.OpenDialog.fileName.clear();
    const auto path = BeginImport(session, format.filter, file);
    if (!path) return;
    BusyCursor busy(session.ui);
    ImportResult result;
    try {
        result = format.read({{*path}});
    } catch (const PictureTooLargeError& e) {
        session.OpenDialog.filter = DataFileFilter;
        session.ui.showMessage(e.japanese());
        return;
    }
    FinishImport(session, result, format.saveAllowed);
}

constexpr ImportFormat Bmp{
    .item = {menu::ImportBMPItem, 2, "BMP画像ファイル(&B)", "", true, ImportBMPItemClick},
    .kind = "bmp",
    .reads = "a picture (.bmp)",
    .filter = "BMPﾌｧｲﾙ(*bmp)|*bmp",
    .import = importPicture,
    .read = readPicture,
    .extensions = ".bmp",
    .saveAllowed = true,
};

constexpr ImportFormat PictureImports[] = {Bmp};

}  // namespace

void ImportBMPItemClick(Session& session) { importFromMenu(session, Bmp); }

std::span<const ImportFormat> pictureImports() { return PictureImports; }

}  // namespace tessel2
