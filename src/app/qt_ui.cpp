// The file dialogs, messages and questions, the cursor, and the main
// window's frame.
#include "app/qt_ui.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

#include "app/about_box.h"
#include "app/child_form.h"
#include "app/dataview/edit_dialog.h"
// The dialogs that live for the whole run, freed with the Ui.
#include "app/dialogs/divider_dialog.h"
#include "app/dialogs/dlg_gtopo30.h"
#include "app/dialogs/dlg_hist1.h"
#include "app/dialogs/dlg_hist2.h"
#include "app/dialogs/dlg_raster_window.h"
#include "app/dialogs/dlg_reduce.h"
#include "app/dialogs/dlg_scat1.h"
#include "app/dialogs/dlg_srtm.h"
#include "app/dialogs/missing_dialog.h"
#include "app/dialogs/set_thres_dialog.h"
#include "app/main_form.h"
#include "commands/session.h"
#include "core/text/numbers.h"
#include "imageio/image_io.h"

namespace tessel2 {

// Answers the command layer's requests for files, messages and window state with modal Qt dialogs
// parented to the main window. setBusy and NormalCursor share two counters that decide the cursor:
// one wait cursor sits on Qt's override stack exactly while busyDepth_ is above zero and
// normalDepth_ is zero, so every push has its pop. File dialogs turn the filter string into Qt
// name filters, take a start folder from the request or the settings, and store the folder back
// only after a file was chosen. Frame and view requests go on to the main form, where a view may
// be absent.
QtUi::NormalCursor::NormalCursor(QtUi& ui) : ui_(ui) {
    if (ui_.normalDepth_++ == 0 && ui_.busyDepth_ > 0) QGuiApplication::restoreOverrideCursor();
}

// Looks at busyDepth_ as it is now, not as it was at construction: if the busy state ended
// meanwhile nothing is put back, and if it began meanwhile the wait cursor is set here for the
// first time.
QtUi::NormalCursor::~NormalCursor() {
    if (--ui_.normalDepth_ == 0 && ui_.busyDepth_ > 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

QtUi::QtUi(TMainForm& mainForm) : mainForm_(mainForm) {}

// Defined here because the header only forward-declares the dialog classes, and unique_ptr needs
// the complete types to delete them. The dialogs are also Qt children of the main form, but its
// ui_ member goes before its QWidget base deletes children, so each is deleted once.
QtUi::~QtUi() = default;

QWidget* QtUi::parent() const { return &mainForm_; }

// Calls nest: two setBusy(true) take the depth from 0 to 2 but set one cursor, and only the second
// setBusy(false) removes it. A surplus setBusy(false) is ignored, which keeps the depth from going
// negative.
void QtUi::setBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0 && normalDepth_ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0 && normalDepth_ == 0) QGuiApplication::restoreOverrideCursor();
    }
}

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = qs(filter).split('|');
    QStringList filters;
    // Takes the parts in pairs. A last description without a pattern is dropped: "a|*.a|b" has
    // three parts and yields one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const bool namesItsPatterns = description.endsWith(')') && description.contains('(');
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        if (!namesItsPatterns) {
            // "Maps|*.xml;*.zip" becomes "Maps (*.xml *.zip)".
            filters << description + " (" + patterns + ")";
            continue;
        }
        // Qt reads the patterns from the parentheses, separated by blanks:
        // "(*.xml;*.zip)" is shown as "(*.xml *.zip)".
        QString named = description;
        // Only the text from the last "(" on is changed, so a ";" earlier in the description
        // stays. The separate pattern part is not used in this branch.
        const qsizetype open = named.lastIndexOf('(');
        named.replace(open, named.size() - open, named.mid(open).replace(';', ' '));
        filters << named;
    }
    return filters;
}

QString QtUi::dialogFolder(const FileDialogSettings& settings) const {
    // A dialog that starts in "." opens where a dialog of its kind (its
    // filter) was last left, in this run or an earlier one.
    if (settings.initialDir != "." && !settings.initialDir.empty()) return qs(settings.initialDir);
    // Reached for an empty initialDir as well as for ".". With nothing kept for this filter, the
    // process's current directory serves.
    const QString kept = mainForm_.settings().dialogFolder(settings.filter);
    return kept.isEmpty() ? QDir::currentPath() : kept;
}

void QtUi::rememberDialogFolder(const FileDialogSettings& settings, const QString& chosen) {
    // Stored under the same filter string that dialogFolder looks up. absolutePath() leaves out
    // the file name, so "/maps/a.ts2" is kept as "/maps".
    mainForm_.settings().setDialogFolder(settings.filter, QFileInfo(chosen).absolutePath());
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
        // Into the name box: selectFile leaves a box that has the focus alone.
        if (auto* edit = findChild<QLineEdit*>("fileNameEdit"))
            edit->setText(name);
        else
            selectFile(name);
    }

private:
    QStringList typeExtensions_;
};

}  // namespace

std::optional<std::string> QtUi::runFileDialog(const FileDialogSettings& settings, bool save) {
    NormalCursor normal(*this);
    FileDialog dialog(parent(), save && settings.typeByExtension ? typeExtensions(settings.filter) : QStringList());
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
        dialog.setDirectory(dialogFolder(settings));
    }
    if (!settings.fileName.empty()) dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberDialogFolder(settings, chosen);
    return chosen.toStdString();
}

std::optional<std::string> QtUi::runOpenDialog(const FileDialogSettings& settings) {
    return runFileDialog(settings, false);
}

std::optional<std::string> QtUi::runSaveDialog(const FileDialogSettings& settings) {
    return runFileDialog(settings, true);
}

// Takes no NormalCursor itself; a caller that may run while the wait cursor is on has to hold one.
void showMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, ApplicationTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtUi::showMessage(const std::string& text) {
    NormalCursor normal(*this);
    showMessageBox(parent(), qs(text));
}

void QtUi::showError(const std::string& text) {
    NormalCursor normal(*this);
    showMessageBox(parent(), qs(text), QMessageBox::Critical);
}

void QtUi::showErrorBox(const std::string& caption, const std::string& text) {
    NormalCursor normal(*this);
    QMessageBox box(QMessageBox::Critical, qs(caption), qs(text), QMessageBox::Ok, parent());
    box.exec();
}

Answer QtUi::askYesNoCancel(const std::string& caption, const std::string& text) {
    NormalCursor normal(*this);
    QMessageBox box(QMessageBox::Warning, qs(caption), qs(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent());
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box or pressing Escape counts as Cancel, while Enter takes the default, Yes.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

void QtUi::refreshFrame() { mainForm_.refreshFrame(); }

void QtUi::showStatus(const std::string& text) { mainForm_.setStatusText(qs(text)); }

void QtUi::closeView(ViewKind kind) { mainForm_.closeView(kind); }

// Gives nothing when no child window is active, and also when the active one is none of these five
// kinds, such as the Data View.
std::optional<ViewKind> QtUi::activeView() {
    const QMdiSubWindow* active = mainForm_.mdiArea()->activeSubWindow();
    for (ViewKind kind : {ViewKind::PlaneView, ViewKind::ReliefView, ViewKind::SurfaceView, ViewKind::Histogram,
                          ViewKind::Scattergram}) {
        const ChildForm* form = mainForm_.view(kind);
        if (active && form && form->subWindow() == active) return kind;
    }
    return std::nullopt;
}

RgbImage QtUi::captureView(ViewKind kind) {
    ChildForm* form = mainForm_.view(kind);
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

PictureResolution QtUi::screenResolution() {
    // What Qt gives every picture it makes on this screen.
    const QImage picture(1, 1, QImage::Format_RGB32);
    return {picture.dotsPerMeterX(), picture.dotsPerMeterY()};
}


void QtUi::closeMainWindow() { mainForm_.close(); }

void QtUi::showAboutBox() {
    NormalCursor normal(*this);
    TAboutBox box(parent());
    box.exec();
}

// Through Qt's URL handlers: the window tests and the random walk put one of
// their own in for file URLs, so that no browser starts there.
bool QtUi::showInBrowser(const std::string& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path))); }

// All or nothing: for "10", "x", "20" the message names "x", the 10 is discarded and the 20 is not
// looked at. On success the values stand at the same positions as their edits.
std::optional<std::vector<int>> wholeNumberEntries(QWidget* dialog, std::initializer_list<QLineEdit*> edits) {
    std::vector<int> values;
    for (QLineEdit* edit : edits) {
        const auto n = parseInteger(edit->text().toStdString());
        if (!n) {
            showMessageBox(dialog, "'" + edit->text() + "' は有効な整数ではありません。", QMessageBox::Critical);
            // Done after the message box has closed, so that the user can type over the bad entry
            // at once.
            edit->setFocus();
            edit->selectAll();
            return std::nullopt;
        }
        values.push_back(*n);
    }
    return values;
}

void centreOnScreen(QWidget* window) {
    // Must come before the size is read below, or the window would be centred by its old size.
    window->adjustSize();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The origin matters with several screens: on one starting at x = 1920 and 1920 wide, a window
    // 400 wide goes to 1920 + 760 = 2680.
    const QRect area = screen->geometry();
    // The frame's size is used because move() places the frame's corner, not the client area's.
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace tessel2
