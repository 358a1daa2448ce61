/*
 * Asks for an eye elevation and a focal length in a modal dialog made for one call of ask. The
 * caller supplies both starting texts, which are put into the fields unchecked. OK runs
 * btnOkClick, which converts and tests the fields one after the other and stops at the first that
 * fails, so one message at a time appears. Only when both pass are they stored in settings_, from
 * which ask returns its result.
 */
#include "app/dialogs/views3d/set_angle_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "commands/frame/dialog_entries.h"
#include "core/error.h"

namespace tessel2 {

namespace {

// Makes a label sized to its text, so no width has to be given for the captions.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(left, top);
    l->adjustSize();
    return l;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, 73, 21);
    return edit;
}

}  // namespace

TfrmSetAngle::TfrmSetAngle(QWidget* parent, const QString& elevation, const QString& focalLength) : QDialog(parent) {
    setWindowTitle("Viewpoint Elevation and Angle");
    // No border icons: the dialog closes through its buttons (Esc is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Precedes the labels, because adjustSize measures them in the font they inherit when they are
    // made.
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(284, 206);

    Label1 = label(this, "Label1", "視点の高さと画角を設定してください。", 16, 16);
    Label2 = label(this, "Label2", "視点の高さ：", 16, 60);
    edtElevation = field(this, "edtElevation", elevation, 168, 56);
    Label3 = label(this, "Label3", "km", 248, 60);
    Label4 = label(this, "Label4", "画角（35mmカメラ換算値）：", 16, 100);
    edtFocalLength = field(this, "edtFocalLength", focalLength, 168, 96);
    Label5 = label(this, "Label5", "mm", 248, 100);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(48, 152, 75, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(160, 152, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSetAngle::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(edtElevation, edtFocalLength);
    // Leads Tab from the second field to OK and then Cancel; each call places its second widget
    // right after its first, so the chain is built from the front.
    setTabOrder(edtFocalLength, btnOk);
    setTabOrder(btnOk, btnCancel);
    edtElevation->setFocus();
    // With the text selected, typing replaces the starting value at once.
    edtElevation->selectAll();
}

void TfrmSetAngle::btnOkClick() {
    // The first field that does not hold what it must gets the message and the focus.
    auto refuse = [this](QLineEdit* edit, const QString& message) {
        // The box is modal, so the field gets the focus back only after the message has been
        // dismissed.
        showMessageBox(this, message, QMessageBox::Critical);
        edit->setFocus();
        edit->selectAll();
    };
    // Gathers the values apart from settings_, so a good elevation followed by a bad focal length
    // changes nothing there.
    EyeSettings entered;
    try {
        // Each field has its own try block, which is how the handler knows which edit to pass to
        // refuse.
        entered.elevation = readFloatEntry(edtElevation->text().toStdString());
    } catch (const Error& e) {
        return refuse(edtElevation, qs(e.japanese()));
    }
    try {
        entered.focalLength = readFloatEntry(edtFocalLength->text().toStdString());
    } catch (const Error& e) {
        return refuse(edtFocalLength, qs(e.japanese()));
    }
    // Written as a negated comparison so that NaN is refused too: it is not greater than 0,
    // whereas a test for <= 0 would let it through. 0 and -35 are refused and 35 passes; the
    // elevation has no such limit.
    if (!(entered.focalLength > 0))
        return refuse(edtFocalLength, "画角（35mmカメラ換算値）には正の数を入力してください。");
    settings_ = entered;
    accept();
}

std::optional<EyeSettings> TfrmSetAngle::ask(QWidget* parent, const QString& elevation, const QString& focalLength) {
    TfrmSetAngle dialog(parent, elevation, focalLength);
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.settings_;
}

}  // namespace tessel2
