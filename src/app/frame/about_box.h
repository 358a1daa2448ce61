#pragma once

#include <QDialog>

namespace tessel2 {

// The version box: the program's icon, name, version and release.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);
};

}  // namespace tessel2
