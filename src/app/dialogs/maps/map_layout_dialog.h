#pragma once

#include <QDialog>
#include <optional>

#include "core/render/map_furniture_layout.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// 地図の体裁: what the Plane and Relief Views and their pictures show
// besides the map: a scale bar, a north arrow, a graticule, a title.
// Created for each use.
class TdlgMapLayout : public QDialog {
    Q_OBJECT
public:
    TdlgMapLayout(QWidget* parent, const FurnitureOptions& initial);

    // Shows the dialog modally; the options, or nothing when cancelled.
    static std::optional<FurnitureOptions> ask(QWidget* parent, const FurnitureOptions& initial);

    FurnitureOptions options() const;

    QCheckBox* chkScaleBar;
    QCheckBox* chkNorthArrow;
    QCheckBox* chkGraticule;
    QLineEdit* edtTitle;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

}  // namespace tessel2
