#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/ui/files_ui.h"
#include "core/import/global_tiles.h"
#include "core/import/srtm_grid.h"

namespace tessel2 {

// What the import centre dialogs show: the permitted ranges in their labels
// and the proposed entries.
struct Gtopo30DialogTexts {
    std::string latLabel, lonLabel;  // lblLat, lblLon
    std::string lat, lon;            // edtLat, edtLon
    bool operator==(const Gtopo30DialogTexts&) const = default;
};
struct SrtmDialogTexts {
    std::string latLabel, lonLabel;                // lblLat, lblLon
    std::string latDeg, latMin, lonDeg, lonMin;    // edtLatDeg, edtLatMin, edtLonDeg, edtLonMin
    bool operator==(const SrtmDialogTexts&) const = default;
};

// What the raster window dialog shows (the raster's size, the ranges of the
// centre's column and row, the proposed entries) and what it returns.
struct RasterWindowDialogTexts {
    std::string sizeLabel, colLabel, rowLabel, reduceLabel;  // lblSize, lblCol, lblRow, lblReduce
    std::string col, row, reduce;                            // edtCol, edtRow, edtReduce
    bool operator==(const RasterWindowDialogTexts&) const = default;
};
struct RasterWindowEntries {
    int col = 0, row = 0, reduce = 1;
    bool operator==(const RasterWindowEntries&) const = default;
};

// What the reduction dialog of an import whose grid exceeds 1200 cells shows:
// its caption, the grid's size, the permitted range and the proposed factor.
struct ReduceDialogTexts {
    std::string caption;                 // the import's name
    std::string sizeLabel, reduceLabel;  // lblSize, lblReduce
    std::string reduce;                  // edtReduce
    bool operator==(const ReduceDialogTexts&) const = default;
};

// The imports' own dialogs (the file dialogs and messages are the files
// family's, but for the choosers only the survey's imports use).
class ImportsUi {
public:
    virtual ~ImportsUi() = default;

    // The centre dialogs TDlgGtopo30 and TDlgSrtm: the entered whole numbers
    // (the dialog refuses other entries itself), or nothing when the user
    // closed the dialog without OK.
    virtual std::optional<GeoCenter> runGtopo30Dialog(const Gtopo30DialogTexts& texts) = 0;
    virtual std::optional<SrtmCenter> runSrtmDialog(const SrtmDialogTexts& texts) = 0;
    // The window dialog of a raster import (TDlgRasterWindow): the raster's
    // size and the permitted ranges in its labels, the proposed centre and
    // reduction in its edits. OK takes only whole numbers; nothing when the
    // user cancels.
    virtual std::optional<RasterWindowEntries> runRasterWindowDialog(const RasterWindowDialogTexts& texts) = 0;

    // The survey's downloads (FG-GML elevation models, elevation tiles).
    // The open dialog taking several files at once: the chosen files, or
    // nothing when the user cancels.
    virtual std::optional<std::vector<std::string>> runOpenFilesDialog(const FileDialogSettings& settings) = 0;
    // The folder chooser, starting where `settings` says: the chosen folder,
    // or nothing when the user cancels.
    virtual std::optional<std::string> runFolderDialog(const FileDialogSettings& settings) = 0;
    // The reduction dialog (TDlgReduce) of an import too large for the grid:
    // OK takes only a whole number, the factor K (K x K cells averaged into
    // one); nothing when the user cancels.
    virtual std::optional<int> runReduceDialog(const ReduceDialogTexts& texts) = 0;
};

}  // namespace tessel2
