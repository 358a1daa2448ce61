#include "app/ui/qt_ui.h"

namespace tessel2 {

// The context is the first base: it is there before the parts that keep it.
QtUi::QtUi(TMainForm& mainForm)
    : QtUiContext(mainForm),
      QtFilesUi(static_cast<QtUiContext&>(*this)),
      QtDataViewUi(static_cast<QtUiContext&>(*this)),
      QtOpsUi(static_cast<QtUiContext&>(*this)),
      QtPlaneMapUi(static_cast<QtUiContext&>(*this)),
      QtViews3dUi(static_cast<QtUiContext&>(*this)),
      QtStatisticsUi(static_cast<QtUiContext&>(*this)),
      QtMaskClipboardUi(static_cast<QtUiContext&>(*this)),
      QtImportsUi(static_cast<QtUiContext&>(*this)),
      QtContoursUi(static_cast<QtUiContext&>(*this)),
      QtTerrainUi(static_cast<QtUiContext&>(*this)),
      QtProfileUi(static_cast<QtUiContext&>(*this)),
      QtOverlaysUi(static_cast<QtUiContext&>(*this)) {}

}  // namespace tessel2
