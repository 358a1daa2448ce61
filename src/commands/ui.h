#pragma once

#include <optional>
#include <string>

namespace tessel2 {

// The settings of one of the main window's two file dialogs. They persist
// between commands (a command sets what it needs before showing the dialog).
struct FileDialogSettings {
    std::string filter;      // "description|pattern", e.g. "Tessel2ﾌｧｲﾙ(*ts2)|*ts2"
    std::string defaultExt;  // appended to a name typed without an extension
    std::string fileName;    // proposed file name (empty for none)
    std::string initialDir = ".";
};

enum class Answer { Yes, No, Cancel };

// Element counts entered in the New Data dialog.
struct ArraySize {
    int x = 0;
    int y = 0;
    bool operator==(const ArraySize&) const = default;
};

// How the Edit Value dialog was closed, and the value it holds for Next and OK.
enum class EditAction { Next, Ok, Cancel };
struct EditAnswer {
    EditAction action = EditAction::Cancel;
    float value = 0;
};

// The view and statistics windows: at most one of each kind is open. File
// Close and closing the Data View close them in this order.
enum class ViewKind { PlaneView, ReliefView, SurfaceView, Histogram, Scattergram };

// Everything a command needs from the user interface. The program implements
// it with Qt windows; the tests with a script that answers from a queue.
class Ui {
public:
    virtual ~Ui() = default;

    // The file dialogs; nothing when the user cancels. The save dialog asks
    // before it lets the user pick an existing file.
    virtual std::optional<std::string> runOpenDialog(const FileDialogSettings& settings) = 0;
    virtual std::optional<std::string> runSaveDialog(const FileDialogSettings& settings) = 0;

    // A plain message box with one OK button, captioned with the application title.
    virtual void showMessage(const std::string& text) = 0;
    // The box in which errors that end a command are shown.
    virtual void showError(const std::string& text) = 0;
    // A Yes/No/Cancel question with a warning icon.
    virtual Answer askYesNoCancel(const std::string& caption, const std::string& text) = 0;

    // The hourglass. While a dialog or message is up, the Ui shows the normal
    // cursor and brings the hourglass back afterwards.
    virtual void setBusy(bool busy) = 0;

    // The main window's caption and menu follow the session: called after
    // every command and window event that may have changed them.
    virtual void refreshFrame() = 0;

    // Builds the Data View from the state (header fields, count label, grid).
    virtual void showDataView() = 0;

    // The New Data dialog (caption "New Data") with `label` above two count
    // fields that start at `initial`. It accepts only whole numbers
    // 1..MaxGridCount; nothing when cancelled.
    virtual std::optional<ArraySize> askArraySize(const std::string& label, ArraySize initial) = 0;

    // --- Main window and Data View ---
    // The Edit Value dialog for cell (x, y) showing `text`, placed in the
    // middle of the screen when `centre`, else where "Next" last left it.
    // Next and OK accept only a number that a float holds.
    virtual EditAnswer runEditDialog(int x, int y, const std::string& text, bool centre) = 0;
    // The Data View shows cell (x, y) of Data anew and makes it the current cell.
    virtual void showDataCell(int x, int y) = 0;
    // Closes the Data View as its close box does, close query included;
    // false when it stays open.
    virtual bool closeDataView() = 0;
    // Closes the window of a view kind, when one is open, without asking.
    virtual void closeView(ViewKind kind) = 0;
    // Closes the main window (Exit); it asks the Data View first.
    virtual void closeMainWindow() = 0;
    // The version box, modal.
    virtual void showAboutBox() = 0;

    // --- Operations ---
    // The Constant dialog (TfrmSetConst): `prompt` in its label, `initial` in
    // its field. OK accepts only a number (otherwise the conversion message,
    // and the dialog stays open); nothing when cancelled.
    virtual std::optional<double> askConstant(const std::string& prompt, const std::string& initial) = 0;
    // The Set Threshold dialog (TdlgSetThres) with `initial` in its field;
    // OK accepts only a number a float holds, as above; nothing when cancelled.
    virtual std::optional<float> askThreshold(const std::string& initial) = 0;
};

// Shows the hourglass for the life of a command.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
};

}  // namespace tessel2
