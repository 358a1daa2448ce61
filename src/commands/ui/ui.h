#pragma once

// The user interface as the commands see it: one small interface per command
// family, each in its own header under commands/ui/. A dialog added for one
// family touches that family's header, its Qt part (app/ui/qt_*_ui.*) and
// the tests' scripted part of the family (tests/support/scripted_ui/).
#include "commands/ui/contours_ui.h"
#include "commands/ui/data_view_ui.h"
#include "commands/ui/files_ui.h"
#include "commands/ui/imports_ui.h"
#include "commands/ui/mask_clipboard_ui.h"
#include "commands/ui/ops_ui.h"
#include "commands/ui/overlays_ui.h"
#include "commands/ui/plane_map_ui.h"
#include "commands/ui/profile_ui.h"
#include "commands/ui/statistics_ui.h"
#include "commands/ui/terrain_ui.h"
#include "commands/ui/views3d_ui.h"

namespace tessel2 {

// Everything a command needs from the user interface. The program implements
// it with Qt windows; the tests with a script that answers from a queue. Each
// implements it as the sum of one part per family: the interfaces are
// virtual bases, so that a family's part (deriving from its interface alone)
// is the one implementation of that interface in the sum.
class Ui : public virtual FilesUi,
           public virtual DataViewUi,
           public virtual OpsUi,
           public virtual PlaneMapUi,
           public virtual Views3dUi,
           public virtual StatisticsUi,
           public virtual MaskClipboardUi,
           public virtual ImportsUi,
           public virtual ContoursUi,
           public virtual TerrainUi,
           public virtual ProfileUi,
           public virtual OverlaysUi {};

}  // namespace tessel2
