#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/frame/menu_items.h"
#include "core/import/fgdem.h"
#include "core/import/global_tiles.h"
#include "core/import/import_result.h"
#include "core/import/raster_window.h"
#include "core/import/srtm_grid.h"

namespace tessel2 {

// A raster's cell, by column and row from 0 at the top left.
struct RasterCell {
    long long col = 0, row = 0;
};

// What an import is told besides its file when it runs without its dialogs
// (tessel2-cli import): each choice as the dialog that asks it gives it; a
// choice not given is what the dialog proposes.
struct ImportChoices {
    std::vector<std::string> inputs = {};     // its file, or the files of an import that takes several
    std::optional<GeoCenter> center = {};       // the window's centre in whole degrees
    std::optional<SrtmCenter> srtmCenter = {};  // ... in degrees and minutes
    std::optional<RasterCell> cell = {};        // ... on a raster's cell
    std::optional<RasterWindow> window = {};    // a raster's cells; its reduction is `reduce`
    int band = 1;
    std::optional<int> reduce = {};
    std::optional<DemBox> bbox = {};
    std::optional<int> zoom = {};

    const std::string& input() const { return inputs.front(); }
};

// How an import's --center is written.
enum class CenterForm {
    None,            // it takes no centre
    Degrees,         // LAT,LON in whole degrees: ImportChoices::center
    DegreesMinutes,  // LATDEG:LATMIN,LONDEG:LONMIN: ImportChoices::srtmCenter
    Cell,            // COL,ROW of the raster: ImportChoices::cell
};

// Whether the dataset an import makes has its mask in force.
enum class MaskedResult { Always, Never, BySource };

struct ImportFormat;
// An import run from its menu item (no file: it asks for one in its open
// dialog) or for a file chosen outside the menu (the command line, a drop,
// the recent files), which it then takes as if chosen in that dialog; its
// own dialogs follow in both cases.
using ImportCommand = void (*)(Session& session, const ImportFormat& format, const std::optional<std::string>& file);

// One input format, described once: the File > インポート menu, the CLI's
// import (its kinds, their help and which options each takes), the routine
// that opens a file by its name and the random walk all read this list
// (importFormats()). A new format is its reader (core/import), its descriptor
// and command in the file of its family here (mesh_imports.cpp, ...; a new
// family's list joins importFormats() in imports_menu.cpp), and its tests,
// with a file of it among tests/support/import_fixtures.h's for the tests
// that run every import and for the walk.
struct ImportFormat {
    // Its item under ﾌｧｲﾙ(&F) > インポート(&I): name, caption and command
    // (the item's handler, which runs `import` without a file).
    MenuEntry item;
    // tessel2-cli import KIND: the kind's name and, for its help, what it reads.
    std::string_view kind;
    std::string_view reads;
    // The help lists the kinds in the menu's order, but a format naming a
    // kind here just before that kind (landuse100 before ddi, as the batch
    // tool has always listed them).
    std::string_view listedBefore = {};
    // Its open dialog's filter; empty for an import that asks for a folder.
    std::string_view filter = {};
    ImportCommand import;
    // The batch import: `read` makes the dataset from the choices; the
    // options it takes besides INPUT, -o and --mask-out.
    ImportResult (*read)(const ImportChoices& choices);
    CenterForm center = CenterForm::None;
    bool bandAndWindow = false;  // --band, --window
    bool reduce = false;         // --reduce
    bool bbox = false;           // --bbox
    bool zoom = false;           // --zoom
    // What INPUT is when it is not one file ("one or more .xml and .zip
    // files", "the folder"): it may then be several files where it says so.
    std::string_view input = {};
    bool severalInputs = false;
    // The extensions (in any case, "." included, blank-separated) of the
    // files it opens when they are named outside the menu; "*" for the import
    // of every file no other format claims. A format sharing an extension with
    // another names the test its own files pass (`claims`).
    std::string_view extensions = {};
    bool (*claims)(const std::string& path) = nullptr;
    // The dataset it makes: whether File > 上書き保存 may write it as it
    // stands, and whether it is masked.
    bool saveAllowed = false;
    MaskedResult masked = MaskedResult::Never;
};

// Every import in the order of the menu (imports_menu.cpp).
std::span<const ImportFormat> importFormats();

// The format of a KIND of tessel2-cli import; nullptr for none.
const ImportFormat* importFormatOfKind(std::string_view kind);
// The import that opens a file named outside the menu (one that is no data
// file): the format listing its extension whose test, if it has one, the
// file passes, else the format of every other file.
const ImportFormat& importFormatForFile(const std::string& path);

}  // namespace tessel2
