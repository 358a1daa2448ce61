#include "commands/files/save_picture.h"

#include <algorithm>
#include <iterator>

#include "imageio/image_io.h"

namespace tessel2 {

namespace {

// Puts the save dialog back to data files when the command ends, also by an error.
struct RestoreDataFileDialog {
    FileDialogSettings& dialog;
    ~RestoreDataFileDialog() {
        dialog.defaultExt = "ts2";
        dialog.filter = DataFileFilter;
        dialog.typeByExtension = false;
    }
};

}  // namespace

void FileSavePicItemClick(Session& session) {
    AppState& s = session.s;
    RestoreDataFileDialog restore{session.SaveDialog};
    // The first open view, in this order, that is the active window.
    const std::optional<ViewKind> active = session.ui.activeView();
    const std::pair<bool, ViewKind> views[] = {{s.PlaneMapOpen, ViewKind::PlaneView},
                                               {s.ReliefOpen, ViewKind::ReliefView},
                                               {s.SurfaceOpen, ViewKind::SurfaceView},
                                               {s.HistogramOpen, ViewKind::Histogram},
                                               {s.ScattergramOpen, ViewKind::Scattergram},
                                               {s.PanoramaOpen, ViewKind::PanoramaView}};
    const auto taken = std::find_if(std::begin(views), std::end(views),
                                    [&](const auto& view) { return view.first && view.second == active; });
    if (taken == std::end(views)) return;

    // Captured before the dialog opens, so the dialog is never part of the picture.
    const RgbImage picture = session.ui.captureView(taken->second);
    session.SaveDialog.fileName.clear();
    session.SaveDialog.filter = PictureFileFilter;
    session.SaveDialog.defaultExt = "bmp";
    session.SaveDialog.typeByExtension = true;
    const auto path = session.ui.runSaveDialog(session.SaveDialog);
    if (!path) return;
    BusyCursor busy(session.ui);
    writeImage(*path, picture, session.ui.screenResolution());
}

}  // namespace tessel2
