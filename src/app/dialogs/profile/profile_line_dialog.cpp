/*
 * Takes the vertices of a line as free text, together with a tick for longitude and latitude.
 * Nothing is checked here: "OK" accepts whatever was typed, and ask() passes the raw text and the
 * state of the box to the caller, which has to parse them.
 */
#include "app/dialogs/profile/profile_line_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

TdlgProfileLine::TdlgProfileLine(QWidget* parent, const ProfileLineEntry& initial, bool lonLatOffered)
    : QDialog(parent) {
    setWindowTitle("線の入力");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(360, 300);

    Label1 = new QLabel("線の頂点を1行に1つ「x, y」(km) で入力してください。", this);
    Label1->setObjectName("Label1");
    Label1->move(16, 12);
    Label1->adjustSize();
    memVertices = new QPlainTextEdit(qs(initial.text), this);
    memVertices->setObjectName("memVertices");
    memVertices->setGeometry(16, 40, 328, 170);
    // Tab would otherwise insert a tab character, and the keyboard could not leave the text for
    // the box and the buttons.
    memVertices->setTabChangesFocus(true);
    chkLonLat = new QCheckBox("経度, 緯度 (度) で入力する", this);
    chkLonLat->setObjectName("chkLonLat");
    chkLonLat->setGeometry(16, 218, 328, 22);
    // The tick carried in the entry counts only where longitude and latitude are offered. With
    // lonLat true and lonLatOffered false, the box is unticked and disabled, so the result says
    // kilometres.
    chkLonLat->setChecked(lonLatOffered && initial.lonLat);
    chkLonLat->setEnabled(lonLatOffered);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(184, 260, 75, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(269, 260, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    memVertices->setFocus();
    // Typing or pasting replaces the former vertices as a whole.
    memVertices->selectAll();
}

std::optional<ProfileLineEntry> TdlgProfileLine::ask(QWidget* parent, const ProfileLineEntry& initial,
                                                     bool lonLatOffered) {
    TdlgProfileLine dialog(parent, initial, lonLatOffered);
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Read from the widgets while the dialog still exists, as it is destroyed on return.
    return ProfileLineEntry{dialog.memVertices->toPlainText().toStdString(), dialog.chkLonLat->isChecked()};
}

}  // namespace tessel2
