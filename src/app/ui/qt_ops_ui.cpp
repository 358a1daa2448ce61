// The operations' dialogs.
#include "app/ui/qt_ui.h"

#include "app/dialogs/ops/set_const_dialog.h"
#include "app/dialogs/ops/set_thres_dialog.h"

namespace tessel2 {

std::optional<double> QtUi::askConstant(const std::string& prompt, const std::string& initial) {
    NormalCursor normal(*this);
    return TfrmSetConst::ask(parent(), qs(prompt), qs(initial));
}

std::optional<float> QtUi::askThreshold(const std::string& initial) {
    NormalCursor normal(*this);
    if (!thresDialog_) thresDialog_ = std::make_unique<TdlgSetThres>(parent());
    return thresDialog_->run(qs(initial));
}


}  // namespace tessel2
