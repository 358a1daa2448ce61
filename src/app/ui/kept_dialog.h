#pragma once

#include <memory>

class QWidget;

namespace tessel2 {

// A dialog of which there is one for the whole run: made with `parent` the
// first time it is asked for, then the same one each time (with its place
// and what it holds), freed with the part of the Ui that keeps it. The
// keeper's destructor is defined where Dialog is complete.
template <typename Dialog>
class KeptDialog {
public:
    Dialog& get(QWidget* parent) {
        if (!dialog_) dialog_ = std::make_unique<Dialog>(parent);
        return *dialog_;
    }

private:
    std::unique_ptr<Dialog> dialog_;
};

}  // namespace tessel2
