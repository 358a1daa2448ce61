/*
 * Asks the user for the numbers an operation needs, with a one-off dialog for a constant and a
 * kept one for a threshold.
 */
#pragma once

#include "app/ui/kept_dialog.h"
#include "app/ui/qt_ui_context.h"
#include "commands/ui/ops_ui.h"

namespace tessel2 {

class TdlgSetThres;

// The operations' dialogs.
class QtOpsUi : public virtual OpsUi {
public:
    explicit QtOpsUi(QtUiContext& ui);
    ~QtOpsUi() override;

    std::optional<double> askConstant(const std::string& prompt, const std::string& initial) override;
    std::optional<float> askThreshold(const std::string& initial) override;

private:
    QtUiContext& ui_;
    KeptDialog<TdlgSetThres> thresDialog_;
};

}  // namespace tessel2
