#pragma once

#include "app/ui/qt_contours_ui.h"
#include "app/ui/qt_data_view_ui.h"
#include "app/ui/qt_files_ui.h"
#include "app/ui/qt_imports_ui.h"
#include "app/ui/qt_mask_clipboard_ui.h"
#include "app/ui/qt_ops_ui.h"
#include "app/ui/qt_overlays_ui.h"
#include "app/ui/qt_plane_map_ui.h"
#include "app/ui/qt_profile_ui.h"
#include "app/ui/qt_statistics_ui.h"
#include "app/ui/qt_terrain_ui.h"
#include "app/ui/qt_ui_context.h"
#include "app/ui/qt_views3d_ui.h"
#include "commands/ui/ui.h"

namespace tessel2 {

// The Ui port shown with Qt windows: the sum of one part per family, each
// answering its family's interface (commands/ui/*_ui.h) and keeping its own
// dialogs.
//
// Adding a dialog for a command: declare what it asks in its family's
// interface and answer it in the tests' scripted part of that family
// (tests/support/scripted_ui/); write the dialog as a QDialog class of its
// own in app/dialogs/<family>/ (one file per dialog, view windows in
// app/views/); implement the Ui method in the family's part here in app/ui/:
// create the dialog with the context's parent() (a KeptDialog when one serves
// the whole run), run it inside a NormalCursor, return what the user entered
// (nothing on Cancel).
class QtUi final : private QtUiContext,
                   public Ui,
                   public QtFilesUi,
                   public QtDataViewUi,
                   public QtOpsUi,
                   public QtPlaneMapUi,
                   public QtViews3dUi,
                   public QtStatisticsUi,
                   public QtMaskClipboardUi,
                   public QtImportsUi,
                   public QtContoursUi,
                   public QtTerrainUi,
                   public QtProfileUi,
                   public QtOverlaysUi {
public:
    explicit QtUi(TMainForm& mainForm);
};

}  // namespace tessel2
