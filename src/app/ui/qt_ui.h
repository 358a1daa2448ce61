#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/frame/qt_strings.h"
#include "commands/ui/ui.h"

class QLineEdit;
class QWidget;

namespace tessel2 {

class TMainForm;
class TfrmEditDialog;
class TdlgSetThres;
class TdlgDivider;
class TfrmMissing;
class TDlgGtopo30;
class TDlgSrtm;
class TDlgRasterWindow;
class TDlgReduce;
class TdlgHist1;
class TdlgHist2;
class TdlgScat1;

// The Ui port shown with Qt windows.
//
// Adding a dialog for a command: declare what it asks in its family's
// interface (commands/ui/*_ui.h) and answer it in ScriptedUi
// (tests/support/scripted_ui.h); write the dialog as a QDialog class of its
// own in app/dialogs/ (one file per dialog, view windows in app/views/);
// implement the Ui method in the qt_ui_*.cpp file of its family: create the
// dialog with parent(), run it inside a NormalCursor, return what the user
// entered (nothing on Cancel).
class QtUi : public Ui {
public:
    explicit QtUi(TMainForm& mainForm);
    ~QtUi() override;

    // While one is alive the normal cursor shows, also inside a command that
    // shows the hourglass; the hourglass comes back afterwards. Every dialog
    // and message box runs inside one.
    class NormalCursor {
    public:
        explicit NormalCursor(QtUi& ui);
        ~NormalCursor();
        NormalCursor(const NormalCursor&) = delete;
        NormalCursor& operator=(const NormalCursor&) = delete;

    private:
        QtUi& ui_;
    };

    // The parent of dialogs and message boxes.
    QWidget* parent() const;

    // --- Files, messages and the frame (qt_ui.cpp) ---
    std::optional<std::string> runOpenDialog(const FileDialogSettings& settings) override;
    std::optional<std::string> runSaveDialog(const FileDialogSettings& settings) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void showErrorBox(const std::string& caption, const std::string& text) override;
    Answer askYesNoCancel(const std::string& caption, const std::string& text) override;
    void setBusy(bool busy) override;
    void refreshFrame() override;
    void showStatus(const std::string& text) override;
    void closeView(ViewKind kind) override;
    std::optional<ViewKind> activeView() override;
    RgbImage captureView(ViewKind kind) override;
    PictureResolution screenResolution() override;
    void closeMainWindow() override;
    void showAboutBox() override;
    bool showInBrowser(const std::string& path) override;

    // --- Data View (qt_ui_data_view.cpp) ---
    void showDataView() override;
    bool closeDataView() override;
    std::optional<ArraySize> askArraySize(const std::string& label, ArraySize initial) override;
    EditAnswer runEditDialog(int x, int y, const std::string& text, bool centre) override;
    void showDataCell(int x, int y) override;
    void showAllDataCells() override;
    CellBlock dataGridSelection() override;
    void copyDataViewField(int field) override;
    void pasteDataViewField(int field) override;

    // --- Operations (qt_ui_ops.cpp) ---
    std::optional<double> askConstant(const std::string& prompt, const std::string& initial) override;
    std::optional<float> askThreshold(const std::string& initial) override;

    // --- Colour ranges and plane maps (qt_ui_plane_maps.cpp) ---
    std::optional<RangeBounds> chooseRange(const RangeDialogRequest& request) override;
    bool askNegativeAsMissing() override;
    std::optional<DividerEntries> chooseDividingValues(const std::string& valueRange) override;
    void showPlaneView(const PlaneMapPicture& picture) override;

    // --- Shaded relief and perspective surface (qt_ui_views3d.cpp) ---
    std::optional<float> askMagnification(const std::string& initial) override;
    bool runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                              const WindowMouseMove& mouseMove) override;
    bool runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                            const WindowMouseMove& mouseMove) override;
    std::optional<EyeSettings> askElevationAndAngle(const std::string& elevation,
                                                    const std::string& focalLength) override;
    void showReliefView(const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene) override;
    void showSurfaceView(const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene) override;

    // --- Statistics (qt_ui_statistics.cpp) ---
    std::optional<HistogramAxis> askHistogramAxis(const std::string& minText, const std::string& maxText) override;
    std::optional<FrequencyAxis> askFrequencyAxis(const std::string& maxFrequencyText) override;
    std::optional<ScattergramAxes> askScattergramAxes(const ScattergramDialogTexts& texts) override;
    void showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) override;
    std::string statisticsTable(ViewKind kind) override;

    // --- Masks and the clipboard (qt_ui_masks.cpp) ---
    bool runNewMaskWindow(MaskDrawing& drawing) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;

    // --- Imports (qt_ui_imports.cpp) ---
    std::optional<GeoCenter> runGtopo30Dialog(const Gtopo30DialogTexts& texts) override;
    std::optional<SrtmCenter> runSrtmDialog(const SrtmDialogTexts& texts) override;
    std::optional<RasterWindowEntries> runRasterWindowDialog(const RasterWindowDialogTexts& texts) override;
    std::optional<std::vector<std::string>> runOpenFilesDialog(const FileDialogSettings& settings) override;
    std::optional<std::string> runFolderDialog(const FileDialogSettings& settings) override;
    std::optional<int> runReduceDialog(const ReduceDialogTexts& texts) override;

private:
    std::optional<std::string> runFileDialog(const FileDialogSettings& settings, bool save);
    // Where a file dialog opens: its own folder, or, when it starts in ".",
    // where one of its kind was last left (ProgramSettings).
    QString dialogFolder(const FileDialogSettings& settings) const;
    void rememberDialogFolder(const FileDialogSettings& settings, const QString& chosen);

    TMainForm& mainForm_;
    int busyDepth_ = 0;    // nested setBusy(true)
    int normalDepth_ = 0;  // nested NormalCursor
    std::unique_ptr<TfrmEditDialog> editDialog_;  // one for the whole run
    std::unique_ptr<TdlgSetThres> thresDialog_;   // one for the whole run
    std::unique_ptr<TdlgDivider> divider_;        // one for the whole run
    std::unique_ptr<TfrmMissing> missing_;        // one for the whole run
    std::unique_ptr<TDlgGtopo30> gtopo30Dialog_;  // one for the whole run
    std::unique_ptr<TDlgSrtm> srtmDialog_;        // one for the whole run
    std::unique_ptr<TdlgHist1> hist1Dialog_;      // one for the whole run
    std::unique_ptr<TdlgHist2> hist2Dialog_;      // one for the whole run
    std::unique_ptr<TdlgScat1> scat1Dialog_;      // one for the whole run
    std::unique_ptr<TDlgRasterWindow> rasterWindowDialog_;  // one for the whole run
    std::unique_ptr<TDlgReduce> reduceDialog_;              // one for the whole run
};

// A message box captioned with the application title ("Tessel2d"), for
// dialogs that report a bad entry themselves. Plain (no icon) or with one.
void showMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);

// The whole numbers in a dialog's edits, in order. At the first edit that
// holds none: the message, the focus and selection on that edit, and nothing.
std::optional<std::vector<int>> wholeNumberEntries(QWidget* dialog, std::initializer_list<QLineEdit*> edits);

// "description|pattern|description|pattern…" as Qt name filters: each
// description as it stands when it names its patterns in parentheses, as in
// "Tessel2ﾌｧｲﾙ(*ts2)" (the ";" between patterns there becomes the blank Qt
// reads: "(*.xml *.zip)"); otherwise the patterns are added in parentheses.
QStringList qtNameFilters(const std::string& filter);

// Puts a top-level window in the middle of the screen.
void centreOnScreen(QWidget* window);

}  // namespace tessel2
