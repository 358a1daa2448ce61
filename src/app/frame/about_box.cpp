/*
 * Builds the version box wholly in its constructor, at fixed pixel positions without a layout, so
 * a longer text or larger font must be fitted by hand. Each widget has the dialog as its parent,
 * which frees it.
 */
#include "app/frame/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"

namespace tessel2 {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle("ﾊﾞｰｼﾞｮﾝ情報");
    // CustomizeWindowHint drops the default title bar buttons, so the title and the close box have
    // to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(298, 178);

    auto* icon = new QLabel(this);
    icon->setObjectName("ProgramIcon");
    icon->setPixmap(QPixmap(":/tessel2/icon.png"));
    icon->setGeometry(16, 16, 64, 64);

    auto* productName = new QLabel("Tessel2", this);
    productName->setObjectName("ProductName");
    QFont nameFont = windowFont(SerifFontName, 32);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    productName->setFont(nameFont);
    productName->setGeometry(96, 16, 190, 44);

    auto* version = new QLabel(QStringLiteral("バージョン %1").arg(TESSEL2_VERSION), this);
    version->setObjectName("Version");
    version->setGeometry(96, 70, 190, 18);
    auto* release = new QLabel("Qt 6 版 (Linux)", this);
    release->setObjectName("Release");
    release->setGeometry(96, 92, 190, 18);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    // Centred across the window: (298 - 75) / 2 gives 111 in whole pixels.
    ok->setGeometry(111, 136, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    centreOnScreen(this);
}

}  // namespace tessel2
