#pragma once

#include <QString>
#include <QStringList>

#include "app/ui/qt_ui_context.h"
#include "commands/ui/files_ui.h"

namespace tessel2 {

class ProgramSettings;

// File dialogs, messages and questions, the cursor, and the main window's frame.
class QtFilesUi : public virtual FilesUi {
public:
    explicit QtFilesUi(QtUiContext& ui);

    std::optional<std::string> runOpenDialog(const FileDialogSettings& settings) override;
    std::optional<std::string> runSaveDialog(const FileDialogSettings& settings) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void showErrorBox(const std::string& caption, const std::string& text) override;
    Answer askYesNoCancel(const std::string& caption, const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    RecoveryAnswer askRecovery(const std::string& text) override;
    void setBusy(bool busy) override;
    void refreshFrame() override;
    void showStatus(const std::string& text) override;
    void closeView(ViewKind kind) override;
    std::optional<ViewKind> activeView() override;
    RgbImage captureView(ViewKind kind) override;
    PictureResolution screenResolution() override;
    void closeMainWindow() override;
    void showAboutBox() override;
    bool showInBrowser(const std::string& path) override;

private:
    std::optional<std::string> runFileDialog(const FileDialogSettings& settings, bool save);

    QtUiContext& ui_;
};

// "description|pattern|description|pattern…" as Qt name filters: each
// description as it stands when it names its patterns in parentheses, as in
// "Tessel2ﾌｧｲﾙ(*ts2)" (the ";" between patterns there becomes the blank Qt
// reads: "(*.xml *.zip)"); otherwise the patterns are added in parentheses.
QStringList qtNameFilters(const std::string& filter);

// Where a file dialog opens: its own folder, or, when it starts in ".",
// where one of its kind was last left (ProgramSettings); and the folder of
// the file chosen in it, kept for the next one of its kind.
QString dialogFolder(const ProgramSettings& kept, const FileDialogSettings& settings);
void rememberDialogFolder(ProgramSettings& kept, const FileDialogSettings& settings, const QString& chosen);

}  // namespace tessel2
