#pragma once

// The user interface as the commands see it: one small interface per command
// family, each in its own header under commands/ui/. A dialog added for one
// family touches that family's header, its Qt file (app/qt_ui_*.cpp) and the
// tests' ScriptedUi.
#include "commands/ui/data_view_ui.h"
#include "commands/ui/files_ui.h"
#include "commands/ui/imports_ui.h"
#include "commands/ui/mask_clipboard_ui.h"
#include "commands/ui/ops_ui.h"
#include "commands/ui/plane_map_ui.h"
#include "commands/ui/statistics_ui.h"
#include "commands/ui/views3d_ui.h"

namespace tessel2 {

// Everything a command needs from the user interface. The program implements
// it with Qt windows; the tests with a script that answers from a queue.
class Ui : public FilesUi,
           public DataViewUi,
           public OpsUi,
           public PlaneMapUi,
           public Views3dUi,
           public StatisticsUi,
           public MaskClipboardUi,
           public ImportsUi {};

}  // namespace tessel2
