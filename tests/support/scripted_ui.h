#pragma once

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

#include "commands/dataview/data_view_commands.h"
#include "commands/frame/frame_commands.h"
#include "commands/ui/ui.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/mask/mask_drawing.h"
#include "core/render/plane_maps.h"
#include "core/render/relief.h"
#include "core/render/surface.h"

namespace tessel2::testing {

// A Ui that answers every dialog from a queue the test fills in advance and
// records what the command showed. A dialog with no answer queued, or an
// answer of the wrong kind, fails the test.
class ScriptedUi : public Ui {
public:
    // Queue the answer of the next dialog: std::optional<std::string> for a
    // file dialog, Answer for a question, a dialog's own result type otherwise.
    template <typename T>
    void answer(T value) {
        answers.emplace_back(std::move(value));
    }
    void chooseFile(const std::string& path) { answer(std::optional<std::string>(path)); }
    void cancelFileDialog() { answer(std::optional<std::string>()); }

    std::deque<std::any> answers;
    std::vector<std::string> messages;  // plain message boxes
    std::vector<std::string> errors;    // error boxes
    std::vector<std::string> questions; // caption + "|" + text
    std::vector<FileDialogSettings> openDialogs, saveDialogs;
    std::vector<std::string> errorBoxes;  // caption + "|" + text
    std::vector<Gtopo30DialogTexts> gtopo30Dialogs;
    std::vector<SrtmDialogTexts> srtmDialogs;
    int dataViewsShown = 0;
    int frameRefreshes = 0;
    int busyDepth = 0;

    std::optional<std::string> runOpenDialog(const FileDialogSettings& settings) override {
        openDialogs.push_back(settings);
        return next<std::optional<std::string>>("open dialog");
    }
    std::optional<std::string> runSaveDialog(const FileDialogSettings& settings) override {
        saveDialogs.push_back(settings);
        return next<std::optional<std::string>>("save dialog");
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void showError(const std::string& text) override { errors.push_back(text); }
    Answer askYesNoCancel(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        return next<Answer>("Yes/No/Cancel question");
    }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void refreshFrame() override { ++frameRefreshes; }
    std::vector<std::string> statusTexts;  // every text of the status line
    void showStatus(const std::string& text) override { statusTexts.push_back(text); }
    void showDataView() override { ++dataViewsShown; }

    // Answers: std::optional<ArraySize> for the New Data dialog.
    std::vector<std::string> arraySizeLabels;  // one per New Data dialog
    std::vector<ArraySize> arraySizeInitials;
    std::optional<ArraySize> askArraySize(const std::string& label, ArraySize initial) override {
        arraySizeLabels.push_back(label);
        arraySizeInitials.push_back(initial);
        return next<std::optional<ArraySize>>("New Data dialog");
    }

    // --- Main window and Data View ---
    // Answers: EditAnswer for the Edit Value dialog. When `session` is set,
    // closeDataView and closeMainWindow run the window's own close handlers
    // on it, as the program's windows do.
    Session* session = nullptr;
    struct EditDialogShown {
        int x, y;
        std::string text;
        bool centre;
    };
    std::vector<EditDialogShown> editDialogs;
    std::vector<std::pair<int, int>> dataCellsShown;
    std::vector<ViewKind> viewsClosed;
    int dataViewCloses = 0;
    int mainWindowCloses = 0;
    bool mainWindowClosed = false;
    int aboutBoxes = 0;
    EditAnswer runEditDialog(int x, int y, const std::string& text, bool centre) override {
        editDialogs.push_back({x, y, text, centre});
        return next<EditAnswer>("Edit Value dialog");
    }
    void showDataCell(int x, int y) override { dataCellsShown.emplace_back(x, y); }
    bool closeDataView() override {
        ++dataViewCloses;
        if (!session) return true;
        if (!DataViewFormCloseQuery(*session)) return false;
        DataViewFormClose(*session);
        return true;
    }
    void closeView(ViewKind kind) override {
        viewsClosed.push_back(kind);
        if (kind == ViewKind::PlaneView) planeViewOpen = false;
        if (kind == ViewKind::Histogram) histogramOpen = false;
        if (kind == ViewKind::Scattergram) scattergramOpen = false;
        if (kind == ViewKind::ReliefView) reliefViewOpen = false;
        if (kind == ViewKind::SurfaceView) surfaceViewOpen = false;
        if (active == kind) active.reset();
    }
    void closeMainWindow() override {
        ++mainWindowCloses;
        if (session) mainWindowClosed = MainFormCloseQuery(*session);
    }
    void showAboutBox() override { ++aboutBoxes; }
    // The pages handed to the browser; whether the desktop shows them.
    std::vector<std::string> browserPages;
    bool browserShows = true;
    bool showInBrowser(const std::string& path) override {
        browserPages.push_back(path);
        return browserShows;
    }

    // --- Operations ---
    // Answers: std::optional<double> for the Constant dialog,
    // std::optional<float> for the Set Threshold dialog. Each records what
    // it showed: "prompt|initial" and the initial text.
    std::vector<std::string> constantDialogs;
    std::vector<std::string> thresholdDialogs;
    std::optional<double> askConstant(const std::string& prompt, const std::string& initial) override {
        constantDialogs.push_back(prompt + "|" + initial);
        return next<std::optional<double>>("Constant dialog");
    }
    std::optional<float> askThreshold(const std::string& initial) override {
        thresholdDialogs.push_back(initial);
        return next<std::optional<float>>("Set Threshold dialog");
    }

    // Colour ranges, plane maps, saving pictures. Answers: std::optional<RangeBounds>
    // for the Range dialog, bool for the Missing Value dialog,
    // std::optional<DividerEntries> for the dividing values.
    void answerRange(float lower, float upper) { answer(std::optional<RangeBounds>(RangeBounds{lower, upper})); }
    void cancelRange() { answer(std::optional<RangeBounds>()); }
    void answerDividers(DividerEntries values) { answer(std::optional<DividerEntries>(values)); }
    void cancelDividers() { answer(std::optional<DividerEntries>()); }

    std::vector<RangeDialogRequest> rangeRequests;
    std::vector<std::string> dividerRequests;  // the value range each showed
    int missingQuestions = 0;
    std::vector<PlaneMapPicture> planeViews;   // every Plane View shown
    bool planeViewOpen = false;
    std::optional<ViewKind> active;            // what activeView() reports
    RgbImage activePicture;                    // what captureView() returns for it

    std::optional<RangeBounds> chooseRange(const RangeDialogRequest& request) override {
        rangeRequests.push_back(request);
        return next<std::optional<RangeBounds>>("Range dialog");
    }
    bool askNegativeAsMissing() override {
        ++missingQuestions;
        return next<bool>("Missing Value dialog");
    }
    std::optional<DividerEntries> chooseDividingValues(const std::string& valueRange) override {
        dividerRequests.push_back(valueRange);
        return next<std::optional<DividerEntries>>("Dividing Values dialog");
    }
    void showPlaneView(const PlaneMapPicture& picture) override {
        EXPECT_FALSE(planeViewOpen) << "a second Plane View";
        planeViews.push_back(picture);
        planeViewOpen = true;
        active = ViewKind::PlaneView;
    }
    std::optional<ViewKind> activeView() override { return active; }
    RgbImage captureView(ViewKind kind) override {
        EXPECT_EQ(active, kind) << "a capture of a window that is not the active one";
        return activePicture;
    }

    // Imports: the centre dialogs take std::optional<GeoCenter> / std::optional<SrtmCenter>.
    void showErrorBox(const std::string& caption, const std::string& text) override {
        errorBoxes.push_back(caption + "|" + text);
    }
    std::optional<GeoCenter> runGtopo30Dialog(const Gtopo30DialogTexts& texts) override {
        gtopo30Dialogs.push_back(texts);
        return next<std::optional<GeoCenter>>("GTOPO30 dialog");
    }
    std::optional<SrtmCenter> runSrtmDialog(const SrtmDialogTexts& texts) override {
        srtmDialogs.push_back(texts);
        return next<std::optional<SrtmCenter>>("SRTM dialog");
    }

    // --- Shaded relief and perspective surface ---
    // Answers: std::optional<float> for the Magnification Factor dialog,
    // WindowClicks for the light-source and Viewpoint Setting windows,
    // std::optional<EyeSettings> for the elevation and angle dialog.
    struct WindowClicks {
        // Client points, each one the window takes; when they run out before
        // the handler closes the window, the user closes it with its close box.
        std::vector<std::pair<int, int>> clicks;
    };
    void answerMagnification(float m) { answer(std::optional<float>(m)); }
    void cancelMagnification() { answer(std::optional<float>()); }
    void answerClicks(std::vector<std::pair<int, int>> clicks) { answer(WindowClicks{std::move(clicks)}); }
    void answerEye(float elevation, float focalLength) {
        answer(std::optional<EyeSettings>(EyeSettings{elevation, focalLength}));
    }
    void cancelEye() { answer(std::optional<EyeSettings>()); }

    std::vector<std::string> magnificationDialogs;  // the initial text of each
    std::vector<SmallMapWindow> lightSourceWindows, viewpointWindows;
    std::vector<std::string> windowMessages;  // lblMessage after each click that left the window open
    std::vector<std::pair<int, int>> windowMarks;  // the points marked with the red cross
    std::vector<std::pair<std::string, std::string>> eyeDialogs;  // elevation and focal length texts
    std::vector<ReliefPicture> reliefViews;
    std::vector<SurfacePicture> surfaceViews;
    // The scenes of the last views shown, which their views would draw again.
    std::unique_ptr<ReliefScene> reliefScene;
    std::unique_ptr<SurfaceScene> surfaceScene;
    bool reliefViewOpen = false, surfaceViewOpen = false;

    std::optional<float> askMagnification(const std::string& initial) override {
        magnificationDialogs.push_back(initial);
        return next<std::optional<float>>("Magnification Factor dialog");
    }
    bool runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                              const WindowMouseMove& mouseMove) override {
        lightSourceWindows.push_back(window);
        return clickWindow(mouseUp, mouseMove, "light-source window");
    }
    bool runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                            const WindowMouseMove& mouseMove) override {
        viewpointWindows.push_back(window);
        return clickWindow(mouseUp, mouseMove, "Viewpoint Setting window");
    }
    std::optional<EyeSettings> askElevationAndAngle(const std::string& elevation,
                                                    const std::string& focalLength) override {
        eyeDialogs.emplace_back(elevation, focalLength);
        return next<std::optional<EyeSettings>>("elevation and angle dialog");
    }
    void showReliefView(const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene) override {
        EXPECT_FALSE(reliefViewOpen) << "a second Relief View";
        reliefViews.push_back(picture);
        reliefScene = std::move(scene);
        reliefViewOpen = true;
        active = ViewKind::ReliefView;
    }
    void showSurfaceView(const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene) override {
        EXPECT_FALSE(surfaceViewOpen) << "a second Surface View";
        surfaceViews.push_back(picture);
        surfaceScene = std::move(scene);
        surfaceViewOpen = true;
        active = ViewKind::SurfaceView;
    }

    // --- Statistics ---
    // Answers: std::optional<HistogramAxis>, std::optional<FrequencyAxis>,
    // std::optional<ScattergramAxes>.
    std::vector<std::pair<std::string, std::string>> histogramAxisDialogs;  // lblMin, lblMax
    std::vector<std::string> frequencyAxisDialogs;                         // lblMaxFreq
    std::vector<ScattergramDialogTexts> scattergramDialogs;
    struct StatisticsWindowShown {
        ViewKind kind;
        StatisticsPicture picture;
    };
    std::vector<StatisticsWindowShown> statisticsWindows;  // every window shown
    bool histogramOpen = false, scattergramOpen = false;

    std::optional<HistogramAxis> askHistogramAxis(const std::string& minText, const std::string& maxText) override {
        histogramAxisDialogs.emplace_back(minText, maxText);
        return next<std::optional<HistogramAxis>>("histogram dialog");
    }
    std::optional<FrequencyAxis> askFrequencyAxis(const std::string& maxFrequencyText) override {
        frequencyAxisDialogs.push_back(maxFrequencyText);
        return next<std::optional<FrequencyAxis>>("frequency dialog");
    }
    std::optional<ScattergramAxes> askScattergramAxes(const ScattergramDialogTexts& texts) override {
        scattergramDialogs.push_back(texts);
        return next<std::optional<ScattergramAxes>>("scattergram dialog");
    }
    void showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) override {
        bool& open = kind == ViewKind::Histogram ? histogramOpen : scattergramOpen;
        EXPECT_FALSE(open) << "a second statistics window of one kind";
        open = true;
        statisticsWindows.push_back({kind, picture});
        active = kind;
    }
    std::string statisticsTable(ViewKind kind) override {
        for (auto w = statisticsWindows.rbegin(); w != statisticsWindows.rend(); ++w)
            if (w->kind == kind) return w->picture.table;
        return {};
    }

    // --- Masks, clipboard and file insert ---
    // Answers: NewMaskAnswer for the New Mask window. Its clicks go to the
    // drawing as the window passes them on; "OK" or "Cancel" can be pressed
    // only once the polygon is closed.
    struct MaskClick {
        int x = 0, y = 0;
        bool right = false;
    };
    struct NewMaskAnswer {
        std::vector<MaskClick> clicks;
        bool ok = true;
    };
    void answerNewMask(std::vector<MaskClick> clicks, bool ok = true) { answer(NewMaskAnswer{std::move(clicks), ok}); }
    std::vector<RgbImage> maskPictures;  // what each New Mask window showed when it opened
    std::vector<std::string> maskMessages;  // its message line when it closed
    bool runNewMaskWindow(MaskDrawing& drawing) override {
        maskPictures.push_back(drawing.picture());
        const auto a = next<NewMaskAnswer>("New Mask window");
        for (const MaskClick& c : a.clicks) drawing.click(c.x, c.y, c.right);
        maskMessages.push_back(drawing.message());
        EXPECT_TRUE(drawing.closed()) << "OK and Cancel are disabled until the polygon is closed";
        return a.ok;
    }
    // What the Data View reports and holds: the grid's selection, the
    // clipboard, the header fields' own copies and pastes.
    CellBlock selection;
    std::string clipboard;
    std::vector<int> fieldCopies, fieldPastes;
    int allCellsShown = 0;
    CellBlock dataGridSelection() override { return selection; }
    void showAllDataCells() override { ++allCellsShown; }
    void copyDataViewField(int field) override { fieldCopies.push_back(field); }
    void pasteDataViewField(int field) override { fieldPastes.push_back(field); }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboardText() override { return clipboard; }

    // --- GIS rasters ---
    // Answers: std::optional<RasterWindowEntries> for the raster window dialog.
    std::vector<RasterWindowDialogTexts> rasterWindowDialogs;
    std::optional<RasterWindowEntries> runRasterWindowDialog(const RasterWindowDialogTexts& texts) override {
        rasterWindowDialogs.push_back(texts);
        return next<std::optional<RasterWindowEntries>>("raster window dialog");
    }

    // --- The survey's downloads ---
    // Answers: std::optional<std::vector<std::string>> for the files dialog,
    // std::optional<std::string> for the folder chooser, std::optional<int>
    // for the reduction dialog.
    std::vector<FileDialogSettings> openFilesDialogs, folderDialogs;
    std::vector<ReduceDialogTexts> reduceDialogs;
    void chooseFiles(const std::vector<std::string>& paths) { answer(std::optional<std::vector<std::string>>(paths)); }
    std::optional<std::vector<std::string>> runOpenFilesDialog(const FileDialogSettings& settings) override {
        openFilesDialogs.push_back(settings);
        return next<std::optional<std::vector<std::string>>>("files dialog");
    }
    std::optional<std::string> runFolderDialog(const FileDialogSettings& settings) override {
        folderDialogs.push_back(settings);
        return next<std::optional<std::string>>("folder chooser");
    }
    std::optional<int> runReduceDialog(const ReduceDialogTexts& texts) override {
        reduceDialogs.push_back(texts);
        return next<std::optional<int>>("reduction dialog");
    }

protected:
    // The pointer comes to each click's point, then the button is released there.
    bool clickWindow(const WindowMouseUp& mouseUp, const WindowMouseMove& mouseMove, const char* what) {
        for (const auto& [x, y] : next<WindowClicks>(what).clicks) {
            mouseMove(x, y);
            const WindowClickResult result = mouseUp(x, y);
            if (result.close) return true;
            windowMessages.push_back(result.message);
            if (result.markPoint) windowMarks.emplace_back(x, y);
        }
        return false;
    }

    template <typename T>
    T next(const char* what) {
        if (answers.empty()) {
            ADD_FAILURE() << "no answer queued for the " << what;
            return T{};
        }
        std::any a = std::move(answers.front());
        answers.pop_front();
        if (a.type() != typeid(T)) {
            ADD_FAILURE() << "the queued answer for the " << what << " is a " << a.type().name();
            return T{};
        }
        return std::any_cast<T>(std::move(a));
    }
};

}  // namespace tessel2::testing
