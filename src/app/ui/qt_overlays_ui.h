#pragma once

#include <QPointer>

#include "app/ui/qt_ui_context.h"
#include "commands/ui/overlays_ui.h"

namespace tessel2 {

class TfrmOverlays;

// Vector layers over the map views: the style dialog and the layer list.
class QtOverlaysUi : public virtual OverlaysUi {
public:
    explicit QtOverlaysUi(QtUiContext& ui);

    std::optional<OverlayStyle> askOverlayStyle(const OverlayStyleRequest& request) override;
    std::optional<FurnitureOptions> askMapLayout(const FurnitureOptions& initial) override;
    void showOverlayList() override;
    void overlaysChanged() override;

private:
    QtUiContext& ui_;
    QPointer<TfrmOverlays> list_;  // made on first use; the main window owns it
};

}  // namespace tessel2
