// The file dialogs, messages and questions, the cursor, and the main
// window's frame.
#include "app/ui/qt_files_ui.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include "app/dialogs/dialog_support.h"
#include "app/frame/about_box.h"
#include "app/frame/child_form.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "imageio/qimage_pixels.h"

namespace tessel2 {

QtFilesUi::QtFilesUi(QtUiContext& ui) : ui_(ui) {}

void QtFilesUi::setBusy(bool busy) { ui_.setBusyCursor(busy); }

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = qs(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const bool namesItsPatterns = description.endsWith(')') && description.contains('(');
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        if (!namesItsPatterns) {
            filters << description + " (" + patterns + ")";
            continue;
        }
        // Qt reads the patterns from the parentheses, separated by blanks:
        // "(*.xml;*.zip)" is shown as "(*.xml *.zip)".
        QString named = description;
        const qsizetype open = named.lastIndexOf('(');
        named.replace(open, named.size() - open, named.mid(open).replace(';', ' '));
        filters << named;
    }
    return filters;
}

QString dialogFolder(const ProgramSettings& kept, const FileDialogSettings& settings) {
    // A dialog that starts in "." opens where a dialog of its kind (its
    // filter) was last left, in this run or an earlier one.
    if (settings.initialDir != "." && !settings.initialDir.empty()) return qs(settings.initialDir);
    const QString folder = kept.dialogFolder(settings.filter);
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

void rememberDialogFolder(ProgramSettings& kept, const FileDialogSettings& settings, const QString& chosen) {
    kept.setDialogFolder(settings.filter, QFileInfo(chosen).absolutePath());
}

namespace {

// The one extension of each file type of a filter ("*bmp" or "*.bmp": "bmp");
// nothing when a type has several patterns or a pattern of its own.
QStringList typeExtensions(const std::string& filter) {
    const QStringList parts = qs(filter).split('|');
    QStringList extensions;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        QString extension = parts[i];
        if (!extension.startsWith('*')) return {};
        extension.remove(0, extension.startsWith("*.") ? 2 : 1);
        static const QRegularExpression word("^\\w+$");
        if (!word.match(extension).hasMatch()) return {};
        extensions << extension;
    }
    return extensions;
}

// Qt's file dialog; in a save dialog whose types go by extension, the type
// chosen gives the default suffix, and a name with an extension of no type
// gets that suffix before the dialog asks about a file of that name.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, QStringList typeExtensions)
        : QFileDialog(parent), typeExtensions_(std::move(typeExtensions)) {}

    void accept() override {
        if (!typeExtensions_.isEmpty()) suffixOfChosenType();
        QFileDialog::accept();
    }

private:
    void suffixOfChosenType() {
        const qsizetype type = nameFilters().indexOf(selectedNameFilter());
        if (type >= 0 && type < typeExtensions_.size()) setDefaultSuffix(typeExtensions_[type]);
        const QStringList files = selectedFiles();
        if (files.size() != 1) return;
        const QFileInfo chosen(files.constFirst());
        if (chosen.isDir() || typeExtensions_.contains(chosen.suffix(), Qt::CaseInsensitive)) return;
        // "relief.v2" as "relief.v2.bmp", "relief." as "relief.bmp".
        QString name = files.constFirst();
        if (!name.endsWith('.')) name += '.';
        name += defaultSuffix();
        // selectFile drops the entry chosen in the list, which the dialog
        // would return over the name box (it keeps the entry when the box
        // lacks the focus, after a click on the list or on 保存), and leaves
        // a box that has the focus alone: the name goes into the box too.
        selectFile(name);
        if (auto* edit = findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
    }

private:
    QStringList typeExtensions_;
};

}  // namespace

std::optional<std::string> QtFilesUi::runFileDialog(const FileDialogSettings& settings, bool save) {
    NormalCursor normal(ui_);
    FileDialog dialog(ui_.parent(), save && settings.typeByExtension ? typeExtensions(settings.filter) : QStringList());
    // Qt's own dialog matches the filters regardless of case, which pictures and
    // tiles made on other systems need ("E100N40.DEM" under "*dem"); a native
    // one may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtNameFilters(settings.filter));
    if (!settings.defaultExt.empty()) dialog.setDefaultSuffix(qs(settings.defaultExt));
    const QFileInfo proposed(qs(settings.fileName));
    if (!settings.fileName.empty() && proposed.path() != ".") {
        dialog.setDirectory(proposed.absolutePath());
    } else {
        dialog.setDirectory(dialogFolder(ui_.mainForm().settings(), settings));
    }
    if (!settings.fileName.empty()) dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberDialogFolder(ui_.mainForm().settings(), settings, chosen);
    return chosen.toStdString();
}

std::optional<std::string> QtFilesUi::runOpenDialog(const FileDialogSettings& settings) {
    return runFileDialog(settings, false);
}

std::optional<std::string> QtFilesUi::runSaveDialog(const FileDialogSettings& settings) {
    return runFileDialog(settings, true);
}

void QtFilesUi::showMessage(const std::string& text) {
    NormalCursor normal(ui_);
    showMessageBox(ui_.parent(), qs(text));
}

void QtFilesUi::showError(const std::string& text) {
    NormalCursor normal(ui_);
    showMessageBox(ui_.parent(), qs(text), QMessageBox::Critical);
}

void QtFilesUi::showErrorBox(const std::string& caption, const std::string& text) {
    NormalCursor normal(ui_);
    QMessageBox box(QMessageBox::Critical, qs(caption), qs(text), QMessageBox::Ok, ui_.parent());
    box.exec();
}

Answer QtFilesUi::askYesNoCancel(const std::string& caption, const std::string& text) {
    NormalCursor normal(ui_);
    QMessageBox box(QMessageBox::Warning, qs(caption), qs(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ui_.parent());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

bool QtFilesUi::askYesNo(const std::string& text) {
    NormalCursor normal(ui_);
    QMessageBox box(QMessageBox::Question, ApplicationTitle, qs(text), QMessageBox::NoButton, ui_.parent());
    QPushButton* yes = box.addButton("はい", QMessageBox::YesRole);
    QPushButton* no = box.addButton("いいえ", QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

RecoveryAnswer QtFilesUi::askRecovery(const std::string& text) {
    NormalCursor normal(ui_);
    QMessageBox box(QMessageBox::Question, ApplicationTitle, qs(text), QMessageBox::NoButton, ui_.parent());
    QPushButton* restore = box.addButton("はい", QMessageBox::YesRole);
    QPushButton* keep = box.addButton("いいえ", QMessageBox::NoRole);
    QPushButton* discard = box.addButton("破棄", QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    // Esc and the close box keep the file for a later start.
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() == restore) return RecoveryAnswer::Restore;
    return box.clickedButton() == discard ? RecoveryAnswer::Discard : RecoveryAnswer::Keep;
}

void QtFilesUi::refreshFrame() { ui_.mainForm().refreshFrame(); }

void QtFilesUi::showStatus(const std::string& text) { ui_.mainForm().setStatusText(qs(text)); }

void QtFilesUi::closeView(ViewKind kind) { ui_.mainForm().closeView(kind); }

std::optional<ViewKind> QtFilesUi::activeView() {
    const QMdiSubWindow* active = ui_.mainForm().mdiArea()->activeSubWindow();
    for (ViewKind kind : {ViewKind::PlaneView, ViewKind::ReliefView, ViewKind::SurfaceView, ViewKind::Histogram,
                          ViewKind::Scattergram, ViewKind::PanoramaView}) {
        const ChildForm* form = ui_.mainForm().view(kind);
        if (active && form && form->subWindow() == active) return kind;
    }
    return std::nullopt;
}

RgbImage QtFilesUi::captureView(ViewKind kind) {
    ChildForm* form = ui_.mainForm().view(kind);
    if (!form) return {};
    // The client area with everything on it, as it is painted, in the
    // program's own pixels: on a scaled display too the file has the
    // window's client size, the pictures pixel for pixel.
    const QRect area = form->pictureRect();
    QImage image(area.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    form->render(&image, QPoint(), QRegion(area));
    return fromQImage(image);
}

PictureResolution QtFilesUi::screenResolution() {
    // What Qt gives every picture it makes on this screen.
    const QImage picture(1, 1, QImage::Format_RGB32);
    return {picture.dotsPerMeterX(), picture.dotsPerMeterY()};
}

void QtFilesUi::closeMainWindow() { ui_.mainForm().close(); }

void QtFilesUi::showAboutBox() {
    NormalCursor normal(ui_);
    TAboutBox box(ui_.parent());
    box.exec();
}

// Through Qt's URL handlers: the window tests and the random walk put one of
// their own in for file URLs, so that no browser starts there.
bool QtFilesUi::showInBrowser(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path)));
}

}  // namespace tessel2
