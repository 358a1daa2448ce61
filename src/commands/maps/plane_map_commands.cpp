/*
 * Draws the dataset as a coloured plane map, with commands for a scale, a class division, a legend
 * or a pair of variables, and handles the Plane View's own events. Each drawing command runs
 * through beginPlaneMap, which closes the current view, then its questions, then showPlaneMap. The
 * answers pass through AppState: the dialogs write the bounds or dividers there and the drawing
 * step reads them afterwards, so the dialogs must come first. A command cancelled on the way
 * returns without a picture, the old view being gone already. Clicks on the finished map go to
 * point picking or to the distance operation.
 */
#include "commands/maps/plane_map_commands.h"

#include "commands/contours/contour_commands.h"
#include "commands/files/file_commands.h"
#include "commands/maps/colour_dialogs.h"
#include "commands/ops/ops_commands.h"
#include "commands/terrain/terrain_commands.h"
#include "core/dataset/format_value.h"
#include "core/render/legend_file.h"
#include "core/render/picture_inputs.h"
#include "core/render/plane_maps.h"
#include "core/render/range_scan.h"

namespace tessel2 {

namespace {

constexpr const char* ColourScalePrompt = "カラースケールの上限と下限を入力してください。";

// The start of every plane map command: a dataset whose extents give no map
// is refused before anything changes; otherwise the Plane View goes (even if
// the command is cancelled later).
void beginPlaneMap(Session& session) {
    // This must stay ahead of closeView: a refusal here leaves the current picture on the screen
    // and PlaneMapOpen as it was.
    checkPlaneMapExtents(mapGridOf(session.s));
    if (session.s.PlaneMapOpen) {
        session.ui.closeView(ViewKind::PlaneView);
        session.s.PlaneMapOpen = false;
        PlaneViewClosed(session.Menu);
    }
    session.s.DialogCancelled = false;
}

// The end of every plane map command: the picture goes into a new Plane View.
template <typename Draw>
void showPlaneMap(Session& session, Draw draw) {
    // draw() is evaluated before showPlaneView is entered, so an exception while drawing leaves
    // PlaneMapOpen false, as beginPlaneMap left it, and the menu untouched. The dialogs are over
    // by now, so the busy cursor covers drawing alone.
    BusyCursor busy(session.ui);
    session.ui.showPlaneView(draw());
    session.s.PlaneMapOpen = true;
    PictureViewShown(session.Menu);
}

// The switch sets only what differs between the scales: the dialog's texts and whether missing
// values are left out of the scan. Everything after it is common to all four.
void drawScaleMap(Session& session, PlaneScale scale) {
    AppState& s = session.s;
    beginPlaneMap(session);
    RangeDialogRequest request;
    ScanTests tests{.mask = true};
    switch (scale) {
        // Gray keeps the default request, hence the dialog's own texts, and scans with the mask
        // test alone.
        case PlaneScale::Gray: break;
        case PlaneScale::Spectral:
            s.NegativeAsMissing = false;
            s.NegativeAsMissing = session.ui.askNegativeAsMissing();
            tests.missing = true;
            request = rangeTexts(ColourScalePrompt, "下限（青）：", "上限（赤）：");
            break;
        case PlaneScale::SpectralRing:
            tests.missing = true;  // the answer given last
            request = rangeTexts(ColourScalePrompt, "下限（青）：", "上限（紫）：");
            break;
        case PlaneScale::NewAge: request = rangeTexts(ColourScalePrompt, nullptr, nullptr); break;
    }
    // The scan follows the switch because the Spectral question has to put its answer into
    // NegativeAsMissing first. If no cell passes, the bounds of the previous command stay and the
    // dialog shows those.
    scanInto(s, s.Data, tests, s.RangeMin, s.RangeMax);
    if (!ChooseRange(session, request, s.RangeMin, s.RangeMax)) return;
    // scaleMapParams is called inside the lambda, after ChooseRange has replaced the scanned
    // bounds with the ones the user confirmed.
    showPlaneMap(session,
                 [&] { return drawScalePlaneMap(dataCells(s), scaleMapParams(s, scale), pictureLabels(s)); });
}

// Here the scanned range only informs the user; the picture is made from DividerValues, which the
// dialog fills on OK.
void drawClassMap(Session& session, ClassScale scale) {
    AppState& s = session.s;
    beginPlaneMap(session);
    // The last missing-value answer only narrows the range shown in the dialog.
    scanInto(s, s.Data, {.mask = true, .missing = true}, s.RangeMin, s.RangeMax);
    if (!chooseClassDivision(session, s.RangeMin, s.RangeMax)) return;  // cancelled: the command ends
    showPlaneMap(session,
                 [&] { return drawClassPlaneMap(dataCells(s), scale, s.DividerValues, pictureLabels(s)); });
}

// Both dialogs deliver their answer in RangeMin and RangeMax, so each answer is copied to its axis
// before the next dialog opens. With 0 to 10 and then 5 to 20, AxisX holds 0 to 10 and AxisY 5 to
// 20, while RangeMin and RangeMax end as 5 and 20.
void drawDualMap(Session& session, DualScale scale, RangeDialogRequest first, RangeDialogRequest second) {
    AppState& s = session.s;
    beginPlaneMap(session);
    session.ui.showMessage("第２の変数のファイルを開いてください。");
    if (!LoadDrapeFile(session)) {
        s.DialogCancelled = false;
        s.PlaneMapOpen = false;
        return;
    }
    scanInto(s, s.Data, {.mask = true}, s.RangeMin, s.RangeMax);
    // The second variable, loaded into WorkData, has its own pair of bounds, because the first
    // dialog overwrites RangeMin and RangeMax before these are shown.
    scanInto(s, s.WorkData, {.mask = true}, s.Range2Min, s.Range2Max);
    if (!ChooseRange(session, first, s.RangeMin, s.RangeMax)) return;
    s.AxisXMin = s.RangeMin;
    s.AxisXMax = s.RangeMax;
    if (!ChooseRange(session, second, s.Range2Min, s.Range2Max)) return;
    s.AxisYMin = s.RangeMin;
    s.AxisYMax = s.RangeMax;
    showPlaneMap(session, [&] {
        return drawDualPlaneMap(dataCells(s), secondValues(s), dualMapParams(s, scale), pictureLabels(s));
    });
}

}  // namespace

void DrawPlaneMapGrayItemClick(Session& session) { drawScaleMap(session, PlaneScale::Gray); }
void DrawPlaneMapSColorItemClick(Session& session) { drawScaleMap(session, PlaneScale::Spectral); }
void DrawPlaneMapSHColorItemClick(Session& session) { drawScaleMap(session, PlaneScale::SpectralRing); }
void DrawPlaneMapColorItemClick(Session& session) { drawScaleMap(session, PlaneScale::NewAge); }
void DrawPlaneMapClassSpeItemClick(Session& session) { drawClassMap(session, ClassScale::Spectral); }
void DrawPlaneMapClassNewAgeItemClick(Session& session) { drawClassMap(session, ClassScale::NewAge); }

std::optional<CategoryLegend> LoadLegendFile(Session& session) {
    session.ui.showMessage("凡例ファイルを開いてください。");
    // The dialog object is shared between commands, so the filter and the empty name are set anew
    // for each use.
    session.OpenDialog.filter = TextFileFilter;
    session.OpenDialog.fileName.clear();
    const auto path = session.ui.runOpenDialog(session.OpenDialog);
    if (!path) {
        session.s.DialogCancelled = true;
        return std::nullopt;
    }
    BusyCursor busy(session.ui);
    return readLegendFile(*path);
}

void DrawPlaneMapCatItemClick(Session& session) {
    AppState& s = session.s;
    beginPlaneMap(session);
    const auto legend = LoadLegendFile(session);
    // LoadLegendFile reports a cancel through DialogCancelled as well; it is cleared here so that
    // it does not outlive the command.
    if (!legend) {
        s.DialogCancelled = false;
        return;
    }
    showPlaneMap(session, [&] { return drawCategoryPlaneMap(dataCells(s), *legend); });
}

void PlaneMapDualRGItemClick(Session& session) {
    drawDualMap(session, DualScale::GreenRed,
                rangeTexts("第１の変数（緑）の下限と上限を入力してください。", nullptr, "上限（緑）："),
                rangeTexts("第２の変数（赤）の下限と上限を入力してください。", nullptr, "上限（赤）："));
}

void PlaneMapDualSItemClick(Session& session) {
    drawDualMap(session, DualScale::LightnessHue,
                rangeTexts("第１の変数（明度）の下限と上限を入力してください。", nullptr, "上限（明）："),
                rangeTexts("第２の変数（色相）の下限と上限を入力してください。", "下限（青）：", "上限（赤）："));
}

void PlaneViewFormActivate(Session& session) { PlaneViewActivated(session.Menu); }
void PlaneViewFormDeactivate(Session& session) { PlaneViewDeactivated(session.Menu); }
// With PlaneMapOpen cleared, the next plane map command skips closeView, and the distance
// operation no longer arms its pick mode.
void PlaneViewFormClose(Session& session) {
    session.s.PlaneMapOpen = false;
    PlaneViewClosed(session.Menu);
    ContourViewClosed(session, ViewKind::PlaneView);
}

void imgPlaneMapMouseUp(Session& session, int X, int Y) {
    const AppState& s = session.s;
    // Point picking gets the click first; when it takes it, the same click does not also start a
    // distance grid.
    if (PickPointOnMap(session, cellAtMapPixel(mapGridOf(s), X, Y))) return;
    if (!s.DistancePickMode) return;
    // Both axes use the vertical scale, so a pixel is equally long in x and y. With YSizeKm 300
    // and a height of 600 pixels, X = 150 gives 75 km.
    const float px = static_cast<float>(static_cast<long double>(X) * s.YSizeKm / PlaneMapHeight);
    const float py = static_cast<float>(static_cast<long double>(Y) * s.YSizeKm / PlaneMapHeight);
    SaveDistanceFromPoint(session, px, py);
}

}  // namespace tessel2
