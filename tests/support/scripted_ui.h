#pragma once

#include "commands/ui/ui.h"
#include "support/scripted_ui/contours_ui.h"
#include "support/scripted_ui/data_view_ui.h"
#include "support/scripted_ui/files_ui.h"
#include "support/scripted_ui/imports_ui.h"
#include "support/scripted_ui/mask_clipboard_ui.h"
#include "support/scripted_ui/ops_ui.h"
#include "support/scripted_ui/overlays_ui.h"
#include "support/scripted_ui/plane_map_ui.h"
#include "support/scripted_ui/profile_ui.h"
#include "support/scripted_ui/script.h"
#include "support/scripted_ui/statistics_ui.h"
#include "support/scripted_ui/terrain_ui.h"
#include "support/scripted_ui/views3d_ui.h"

namespace tessel2::testing {

// A Ui that answers every dialog from a queue the test fills in advance and
// records what the command showed: the sum of one scripted part per family
// (support/scripted_ui/), which share the queue (Script). A dialog with no
// answer queued, or an answer of the wrong kind, fails the test.
class ScriptedUi : public Ui,
                   public ScriptedFilesUi,
                   public ScriptedDataViewUi,
                   public ScriptedOpsUi,
                   public ScriptedPlaneMapUi,
                   public ScriptedViews3dUi,
                   public ScriptedStatisticsUi,
                   public ScriptedMaskClipboardUi,
                   public ScriptedImportsUi,
                   public ScriptedContoursUi,
                   public ScriptedTerrainUi,
                   public ScriptedProfileUi,
                   public ScriptedOverlaysUi {};

}  // namespace tessel2::testing
