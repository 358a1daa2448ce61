#pragma once

#include <optional>
#include <string>

#include "core/render/rgb_image.h"

namespace tessel2 {

// The settings of one of the main window's two file dialogs. They persist
// between commands (a command sets what it needs before showing the dialog).
struct FileDialogSettings {
    std::string filter;      // "description|pattern", e.g. "Tessel2ﾌｧｲﾙ(*ts2)|*ts2"
    std::string defaultExt;  // appended to a name typed without an extension
    std::string fileName;    // proposed file name (empty for none)
    std::string initialDir = ".";
    // A filter of several file types, each of one extension ("BMP…|*bmp|PNG…|*png"),
    // whose type the name's extension chooses: the type chosen in the dialog
    // gives the default extension, and a name with an extension of no listed
    // type gets that one appended (before the dialog asks about an existing file).
    bool typeByExtension = false;
};

enum class Answer { Yes, No, Cancel };

// The answers to the question that offers the changes an earlier run left
// unsaved: はい, いいえ, 破棄.
enum class RecoveryAnswer { Restore, Keep, Discard };

// The view and statistics windows: at most one of each kind is open. File
// Close and closing the Data View close them in this order.
enum class ViewKind { PlaneView, ReliefView, SurfaceView, Histogram, Scattergram, PanoramaView };

// File dialogs, messages and questions, the cursor, and the main window's
// frame: its caption and menu, its child windows, the version box.
class FilesUi {
public:
    virtual ~FilesUi() = default;

    // The file dialogs; nothing when the user cancels. The save dialog asks
    // before it lets the user pick an existing file.
    virtual std::optional<std::string> runOpenDialog(const FileDialogSettings& settings) = 0;
    virtual std::optional<std::string> runSaveDialog(const FileDialogSettings& settings) = 0;

    // A plain message box with one OK button, captioned with the application title.
    virtual void showMessage(const std::string& text) = 0;
    // The box in which errors that end a command are shown.
    virtual void showError(const std::string& text) = 0;
    // A message box with its own caption and the error icon.
    virtual void showErrorBox(const std::string& caption, const std::string& text) = 0;
    // A Yes/No/Cancel question with a warning icon.
    virtual Answer askYesNoCancel(const std::string& caption, const std::string& text) = 0;
    // A question with はい and いいえ, captioned with the application title;
    // いいえ is the default. True for はい.
    virtual bool askYesNo(const std::string& text) = 0;
    // The question that offers the changes an earlier run left unsaved,
    // captioned with the application title: はい (the default), いいえ, 破棄.
    virtual RecoveryAnswer askRecovery(const std::string& text) = 0;

    // The hourglass. While a dialog or message is up, the Ui shows the normal
    // cursor and brings the hourglass back afterwards.
    virtual void setBusy(bool busy) = 0;

    // The main window's caption and menu follow the session: called after
    // every command and window event that may have changed them.
    virtual void refreshFrame() = 0;
    // The main window's status line: what lies under the pointer or what the
    // active view shows; an empty text clears it.
    virtual void showStatus(const std::string& text) = 0;
    // Closes the window of a view kind, when one is open, without asking.
    virtual void closeView(ViewKind kind) = 0;
    // The view window that is the active child window, if one is.
    virtual std::optional<ViewKind> activeView() = 0;
    // The client area of the window of a view kind as it is painted now
    // (without a read-out under a statistics window's picture).
    virtual RgbImage captureView(ViewKind kind) = 0;
    // The resolution a saved view records: the screen's, as a picture the
    // window makes has it.
    virtual PictureResolution screenResolution() { return {}; }
    // Closes the main window (Exit); it asks the Data View first.
    virtual void closeMainWindow() = 0;
    // The version box, modal.
    virtual void showAboutBox() = 0;
    // Hands a local file (a page of HTML) to the desktop's web browser; false
    // when the desktop could not show it.
    virtual bool showInBrowser(const std::string& path) = 0;
};

// Shows the hourglass for the life of a command.
class BusyCursor {
public:
    explicit BusyCursor(FilesUi& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    FilesUi& ui_;
};

}  // namespace tessel2
