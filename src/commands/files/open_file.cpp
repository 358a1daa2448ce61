#include "commands/files/open_file.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "commands/files/file_commands.h"
#include "commands/imports/gis_commands.h"
#include "commands/imports/import_commands.h"
#include "commands/imports/survey_commands.h"
#include "core/error.h"
#include "core/import/global_tiles.h"
#include "core/import/srtm_grid.h"
#include "core/io/files.h"

namespace tessel2 {

namespace {

// Kinds that share an extension with others: the import takes only its own.
bool isGtopo30Tile(const std::string& path) {
    try {
        gtopo30TileOf(path);  // a name such as "E100N40.DEM"
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool isSrtmTile(const std::string& path) {
    try {
        readSrtmTile(path);  // a header of 6000 x 6000 cells
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Which command opens a file, by its extension (in any case). A kind whose
// extension other files use too names a test; a file it refuses, and a file
// of any extension not listed, goes to the GDAL raster import.
struct FileKind {
    std::string_view extension;
    Command open;
    bool (*takes)(const std::string& path) = nullptr;
};

constexpr FileKind FileKinds[] = {
    {".ts2", FileOpenItemClick},
    {".mem", ImportGSI50ItemClick},
    {".sem", ImportGSI250ItemClick},
    {".tem", ImportGSI1000ItemClick},
    {".lem", ImportGSI5ItemClick},
    {".lus", ImportGSI_LU100ItemClick},
    {".tdu", ImportDDIItemClick},
    {".dem", ImportGtopo30ItemClick, isGtopo30Tile},
    {".asc", ImportSrtmItemClick, isSrtmTile},
    {".bmp", ImportBMPItemClick},
    {".xml", ImportFgdemItemClick},
    {".zip", ImportFgdemItemClick},
};

Command commandFor(const std::string& path) {
    const std::string ext = lowerExtension(path);
    for (const FileKind& kind : FileKinds)
        if (kind.extension == ext && (!kind.takes || kind.takes(path))) return kind.open;
    return ImportGdalItemClick;
}

}  // namespace

void OpenFileByName(Session& session, const std::string& path) {
    // A file that is not there or cannot be read is told as every reader tells it.
    { const InputFile probe(path); }
    session.NamedFile = path;
    try {
        commandFor(path)(session);
    } catch (...) {
        session.NamedFile.reset();
        throw;
    }
    session.NamedFile.reset();
}

void OpenRecentFile(Session& session, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::erase(session.RecentFiles, path);
        session.ui.showMessage("\"" + path + "\" が見つかりません。最近使ったファイルの一覧から外しました。");
        return;
    }
    OpenFileByName(session, path);
}

void HelpSampleItemClick(Session& session) { OpenFileByName(session, session.SampleFile); }

}  // namespace tessel2
