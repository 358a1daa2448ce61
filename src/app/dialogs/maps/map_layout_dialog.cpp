/*
 * Lets the user choose which additions a map gets and what its title is. ask() builds a dialog on
 * the stack from the initial options, runs it modally and, after OK, reads the choice straight
 * from the widgets through options(). OK is connected to accept() without a check, since every
 * state of the boxes and the title is allowed. After a cancel the result is empty, and the
 * caller's initial options are left untouched.
 */
#include "app/dialogs/maps/map_layout_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

namespace {

// The parent given here owns the box and deletes it, so the caller keeps only a plain pointer.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, bool checked, int top) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setGeometry(16, top, 260, 20);
    return box;
}

}  // namespace

TdlgMapLayout::TdlgMapLayout(QWidget* parent, const FurnitureOptions& o) : QDialog(parent) {
    setWindowTitle("地図の体裁");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(300, 200);

    chkScaleBar = checkBox(this, "chkScaleBar", "縮尺(&S)", o.scaleBar, 16);
    chkNorthArrow = checkBox(this, "chkNorthArrow", "方位記号（真北）(&N)", o.northArrow, 42);
    chkGraticule = checkBox(this, "chkGraticule", "経緯線(&G)", o.graticule, 68);
    auto* label = new QLabel("表題(&T)：", this);
    label->setObjectName("Label1");
    label->adjustSize();
    label->move(16, 104);
    edtTitle = new QLineEdit(qs(o.title), this);
    edtTitle->setObjectName("edtTitle");
    edtTitle->setGeometry(80, 100, 204, 21);
    // A label takes no focus itself; with the buddy set, its shortcut Alt+T goes to the title
    // edit.
    label->setBuddy(edtTitle);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(64, 156, 73, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(164, 156, 73, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The values are matched to the fields of FurnitureOptions by position, so a change in the order
// of its fields must be followed here. Trimming turns a title of blanks only into an empty one.
FurnitureOptions TdlgMapLayout::options() const {
    return {chkScaleBar->isChecked(), chkNorthArrow->isChecked(), chkGraticule->isChecked(),
            edtTitle->text().trimmed().toStdString()};
}

std::optional<FurnitureOptions> TdlgMapLayout::ask(QWidget* parent, const FurnitureOptions& initial) {
    TdlgMapLayout dialog(parent, initial);
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The options are copied out as a value before the dialog and its widgets are destroyed at the
    // end of this function.
    return dialog.options();
}

}  // namespace tessel2
