// The operations' dialogs.

#include "app/ui/qt_ops_ui.h"

#include "app/dialogs/ops/set_const_dialog.h"
#include "app/dialogs/ops/set_thres_dialog.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

QtOpsUi::QtOpsUi(QtUiContext& ui) : ui_(ui) {}

// Needs the complete TdlgSetThres to delete the kept dialog, hence its place in this file.
QtOpsUi::~QtOpsUi() = default;

std::optional<double> QtOpsUi::askConstant(const std::string& prompt, const std::string& initial) {
    NormalCursor normal(ui_);
    return TfrmSetConst::ask(ui_.parent(), qs(prompt), qs(initial));
}

std::optional<float> QtOpsUi::askThreshold(const std::string& initial) {
    NormalCursor normal(ui_);
    // The kept dialog is given its starting text on every run, not just when it is built.
    return thresDialog_.get(ui_.parent()).run(qs(initial));
}

}  // namespace tessel2
