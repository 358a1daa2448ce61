#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset/clipboard_text.h"
#include "core/import/global_tiles.h"
#include "core/import/srtm_grid.h"
#include "core/render/rgb_image.h"
#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"
#include "core/render/scene/viewpoint_window.h"

namespace tessel2 {

// The settings of one of the main window's two file dialogs. They persist
// between commands (a command sets what it needs before showing the dialog).
struct FileDialogSettings {
    std::string filter;      // "description|pattern", e.g. "Tessel2ﾌｧｲﾙ(*ts2)|*ts2"
    std::string defaultExt;  // appended to a name typed without an extension
    std::string fileName;    // proposed file name (empty for none)
    std::string initialDir = ".";
};

enum class Answer { Yes, No, Cancel };

// Element counts entered in the New Data dialog.
struct ArraySize {
    int x = 0;
    int y = 0;
    bool operator==(const ArraySize&) const = default;
};

// How the Edit Value dialog was closed, and the value it holds for Next and OK.
enum class EditAction { Next, Ok, Cancel };
struct EditAnswer {
    EditAction action = EditAction::Cancel;
    float value = 0;
};

// The view and statistics windows: at most one of each kind is open. File
// Close and closing the Data View close them in this order.
enum class ViewKind { PlaneView, ReliefView, SurfaceView, Histogram, Scattergram };

struct PlaneMapPicture;
class MaskDrawing;

// What the scattergram dialog (TdlgScat1) shows: both variables' lowest and
// highest value (lblMin, lblMax, lblMin2, lblMax2).
struct ScattergramDialogTexts {
    std::string min, max, min2, max2;
    bool operator==(const ScattergramDialogTexts&) const = default;
};

struct ReliefPicture;
struct SurfacePicture;

// The Viewpoint Setting window and the relief's light-source window as a
// command opens them: the small grey map, its place, and lblMessage's text.
struct SmallMapWindow {
    RgbImage map;
    WindowRect place;
    std::string message;
};
// What the window does after a mouse release on it: close, or show a new
// message and wait for the next click.
struct WindowClickResult {
    bool close = true;
    std::string message;
};
// The window's mouse-up handler: client coordinates of the release.
using WindowMouseUp = std::function<WindowClickResult(int X, int Y)>;

// What the Viewpoint Elevation and Angle dialog returns on OK.
struct EyeSettings {
    float elevation = 0;    // km, in the magnified frame
    float focalLength = 0;  // mm of a 35 mm camera
    bool operator==(const EyeSettings&) const = default;
};

// The Range dialog (TfrmSetRange) as a command fills it: its three texts
// (the defaults unless the command replaces them) and the scanned range.
struct RangeDialogRequest {
    std::string prompt = "グレイスケールの下限と上限を入力してください。";  // Label1
    std::string lowerLabel = "下限（黒）：";                                   // Label4
    std::string upperLabel = "上限（白）：";                                   // Label5
    std::string lowest, highest;  // FormatValue of the lowest and highest value found
};
// The bounds the user typed; the dialog closes only when both are numbers.
struct RangeBounds {
    float lower = 0, upper = 0;
    bool operator==(const RangeBounds&) const = default;
};

// The seven boxes of the dividing-value dialog; -99999 where a box is empty.
using DividerEntries = std::array<float, 7>;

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

// Everything a command needs from the user interface. The program implements
// it with Qt windows; the tests with a script that answers from a queue.
class Ui {
public:
    virtual ~Ui() = default;

    // The file dialogs; nothing when the user cancels. The save dialog asks
    // before it lets the user pick an existing file.
    virtual std::optional<std::string> runOpenDialog(const FileDialogSettings& settings) = 0;
    virtual std::optional<std::string> runSaveDialog(const FileDialogSettings& settings) = 0;

    // A plain message box with one OK button, captioned with the application title.
    virtual void showMessage(const std::string& text) = 0;
    // The box in which errors that end a command are shown.
    virtual void showError(const std::string& text) = 0;
    // A Yes/No/Cancel question with a warning icon.
    virtual Answer askYesNoCancel(const std::string& caption, const std::string& text) = 0;

    // The hourglass. While a dialog or message is up, the Ui shows the normal
    // cursor and brings the hourglass back afterwards.
    virtual void setBusy(bool busy) = 0;

    // The main window's caption and menu follow the session: called after
    // every command and window event that may have changed them.
    virtual void refreshFrame() = 0;

    // Builds the Data View from the state (header fields, count label, grid).
    virtual void showDataView() = 0;

    // The New Data dialog (caption "New Data") with `label` above two count
    // fields that start at `initial`. It accepts only whole numbers
    // 1..MaxGridCount; nothing when cancelled.
    virtual std::optional<ArraySize> askArraySize(const std::string& label, ArraySize initial) = 0;

    // --- Main window and Data View ---
    // The Edit Value dialog for cell (x, y) showing `text`, placed in the
    // middle of the screen when `centre`, else where "Next" last left it.
    // Next and OK accept only a number that a float holds.
    virtual EditAnswer runEditDialog(int x, int y, const std::string& text, bool centre) = 0;
    // The Data View shows cell (x, y) of Data anew and makes it the current cell.
    virtual void showDataCell(int x, int y) = 0;
    // Closes the Data View as its close box does, close query included;
    // false when it stays open.
    virtual bool closeDataView() = 0;
    // Closes the window of a view kind, when one is open, without asking.
    virtual void closeView(ViewKind kind) = 0;
    // Closes the main window (Exit); it asks the Data View first.
    virtual void closeMainWindow() = 0;
    // The version box, modal.
    virtual void showAboutBox() = 0;

    // --- Operations ---
    // The Constant dialog (TfrmSetConst): `prompt` in its label, `initial` in
    // its field. OK accepts only a number (otherwise the conversion message,
    // and the dialog stays open); nothing when cancelled.
    virtual std::optional<double> askConstant(const std::string& prompt, const std::string& initial) = 0;
    // The Set Threshold dialog (TdlgSetThres) with `initial` in its field;
    // OK accepts only a number a float holds, as above; nothing when cancelled.
    virtual std::optional<float> askThreshold(const std::string& initial) = 0;

    // --- Colour ranges, plane maps, saving pictures ---

    // The Range dialog; nothing when the user cancels.
    virtual std::optional<RangeBounds> chooseRange(const RangeDialogRequest& request) = 0;
    // The Missing Value dialog (TfrmMissing): true when the user answers that
    // negative values are missing values. "いいえ" is selected when it opens.
    virtual bool askNegativeAsMissing() = 0;
    // The dividing-value dialog (TdlgDivider) showing the value range
    // ("lowest ～ highest"); nothing when the user cancels.
    virtual std::optional<DividerEntries> chooseDividingValues(const std::string& valueRange) = 0;
    // Creates the Plane View showing the picture and makes it the active
    // child window. At most one exists: the commands close the previous one
    // first (closeView).
    virtual void showPlaneView(const PlaneMapPicture& picture) = 0;
    // The view window that is the active child window, if one is.
    virtual std::optional<ViewKind> activeView() = 0;
    // The client area of the window of a view kind as it is painted now.
    virtual RgbImage captureView(ViewKind kind) = 0;

    // ---- Imports.
    // A message box with its own caption and the error icon.
    virtual void showErrorBox(const std::string& caption, const std::string& text) = 0;
    // The centre dialogs TDlgGtopo30 and TDlgSrtm: the entered whole numbers
    // (the dialog refuses other entries itself), or nothing when the user
    // closed the dialog without OK.
    virtual std::optional<GeoCenter> runGtopo30Dialog(const Gtopo30DialogTexts& texts) = 0;
    virtual std::optional<SrtmCenter> runSrtmDialog(const SrtmDialogTexts& texts) = 0;

    // --- Shaded relief and perspective surface ---
    // The Magnification Factor dialog (TfrmSetMagni) with `initial` in its
    // field. OK accepts only a number a float holds (otherwise the
    // conversion message, and the dialog stays open); nothing when cancelled.
    virtual std::optional<float> askMagnification(const std::string& initial) = 0;
    // The relief's light-source window (TfrmSetLightSource) and the surface's
    // Viewpoint Setting window (TfrmSetViewpoint2), modal, 400 x 400. Every
    // mouse release on the window itself (not on its small map or label)
    // goes to `mouseUp`, which says whether the window closes. True when it
    // closed that way; false when the user closed it with its close box.
    virtual bool runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp) = 0;
    virtual bool runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp) = 0;
    // The Viewpoint Elevation and Angle dialog (TfrmSetAngle) with the two
    // texts in its fields. OK accepts any number as the eye height and a
    // positive one as the focal length (otherwise a message, and the dialog
    // stays open); nothing when cancelled.
    virtual std::optional<EyeSettings> askElevationAndAngle(const std::string& elevation,
                                                            const std::string& focalLength) = 0;
    // Create the Relief View or the Surface View showing the picture and make
    // it the active child window. At most one of each exists: the commands
    // close the previous one first (closeView).
    virtual void showReliefView(const ReliefPicture& picture) = 0;
    virtual void showSurfaceView(const SurfacePicture& picture) = 0;

    // --- Statistics ---
    // The histogram's first dialog (TdlgHist1) showing the data minimum and
    // maximum; the edits start empty, "２分割" checked. OK takes only what
    // readHistogramAxisEntries accepts; nothing when cancelled.
    virtual std::optional<HistogramAxis> askHistogramAxis(const std::string& minText, const std::string& maxText) = 0;
    // The second (TdlgHist2) showing `maxFrequencyText` (lblMaxFreq); OK
    // takes only a positive whole number; nothing when cancelled.
    virtual std::optional<FrequencyAxis> askFrequencyAxis(const std::string& maxFrequencyText) = 0;
    // The scattergram's dialog (TdlgScat1); OK takes only numbers; nothing
    // when cancelled.
    virtual std::optional<ScattergramAxes> askScattergramAxes(const ScattergramDialogTexts& texts) = 0;
    // Creates the Histogram or the Scattergram window showing the picture and
    // makes it the active child window. The commands close the previous one
    // of its kind first (closeView).
    virtual void showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) = 0;

    // --- Masks, clipboard and file insert ---
    // The New Mask window (modal) over a drawing of the dataset: the clicks
    // on its picture go to the drawing; true when the user confirms the
    // closed polygon with "OK", false on "Cancel".
    virtual bool runNewMaskWindow(MaskDrawing& drawing) = 0;
    // The Data View grid's selected block; at least the current cell.
    virtual CellBlock dataGridSelection() = 0;
    // The Data View shows every cell of Data anew.
    virtual void showAllDataCells() = 0;
    // A Data View header field (DataViewFocus 0..4) copies its selected text
    // to the clipboard / replaces its selection with the clipboard text, as
    // its own Copy and Paste do.
    virtual void copyDataViewField(int field) = 0;
    virtual void pasteDataViewField(int field) = 0;
    // The system clipboard as Unicode text (UTF-8 here).
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // --- GIS rasters ---
    // The window dialog of a raster import (TDlgRasterWindow): the raster's
    // size and the permitted ranges in its labels, the proposed centre and
    // reduction in its edits. OK takes only whole numbers; nothing when the
    // user cancels.
    virtual std::optional<RasterWindowEntries> runRasterWindowDialog(const RasterWindowDialogTexts& texts) = 0;

    // --- The survey's downloads (FG-GML elevation models, elevation tiles) ---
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

// Shows the hourglass for the life of a command.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
};

}  // namespace tessel2
