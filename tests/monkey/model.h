#pragma once

// What the program promises, followed step by step: the walk's own idea of
// the dataset (open or not, modified, masked, saveable, its title and file),
// of the menu items that follow window events, and the checks of the window
// against it after every step.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "monkey/answerer.h"
#include "monkey/history_model.h"
#include "monkey/pool.h"
#include "monkey/step.h"

namespace tessel2::monkey {

// A child window event, in the order the window system gave them.
struct WindowEvent {
    enum Type { Activated, Shown, Closed } type = Activated;
    QString form;              // the child form's class
    bool formClosing = false;  // its close was already accepted
    QString previous;          // Activated: the form active before, if any
    bool previousClosing = false;
};

// A menu item as the menu bar shows it.
struct MenuAction {
    QString name;     // the action's object name ("FileOpenItem")
    QString text;
    bool enabled = false;
    QStringList path; // the names of the submenus above it, outermost first
};

// What the walk sees of the program after a step.
struct Observation {
    bool mainWindow = false;  // the main window is open
    QString caption;
    std::vector<MenuAction> menu;
    QStringList children;  // the classes of the open child windows
    QStringList staleViews;  // views drawn for a dataset before the current one
    QString modal;         // a modal dialog still up, if any
    // The program's own flags and names.
    bool modified = false, maskActive = false, dataViewOpen = false;
    std::map<QString, bool> openFlags;  // "TfrmPlaneMap" → PlaneMapOpen, ...
    std::string filePath, fileTitle;
    int xCount = 0, yCount = 0;
    std::uint64_t content = 0;  // the header and the values
    std::uint64_t mask = 0;     // the mask's cells and MaskActive
    // Whether 元に戻す and やり直し have a step to take: the items' own state,
    // whatever the menu above them.
    bool canUndo = false, canRedo = false;
    int generation = 0;         // of the Data View (a new one each time a dataset opens)
    QStringList dataViewMismatch;  // where the Data View does not show the dataset
    QStringList sizeTexts;         // what the Data View's size fields hold
};

struct Failure {
    std::string id;       // the kind of promise broken, to tell the same failure in a shorter walk
    std::string message;  // for people
};

// Everything about one step that the model needs.
struct StepRecord {
    Step step;
    bool done = false;  // the step found its target and ran
    std::vector<DialogEvent> dialogs;
    std::vector<WindowEvent> windowEvents;
    Observation before, after;
    std::map<std::string, FileSignature> filesBefore, filesAfter;
    QStringList acts;          // what the step did in the window, for people
    bool textChanged = false;  // a field step typed a text other than the field's
    QString datasetSavedTo;    // a save of the dataset in this step wrote this file, which must hold it
    QStringList browserPages;  // the files the step handed to the desktop's browser
    std::string guideFile;     // the user's guide the program opens (ﾍﾙﾌﾟ > 使い方)
    // A history step: what every 元に戻す in turn left, and how many there
    // were of it and of やり直し after.
    std::optional<Observation> undoneAll;
    int undone = 0, redone = 0;
};

class Model {
public:
    explicit Model(Pool& pool) : pool_(pool) {}

    // The program (re)starts.
    void reset();
    // Follows the step and checks the program against the promises.
    std::vector<Failure> follow(StepRecord& record);

    bool dataset() const { return dataset_; }
    const std::string& path() const { return path_; }
    // Menu items whose state the model does not know (items added later): not checked.
    const QStringList& unknownItems() const { return unknownItems_; }

private:
    // What the model expects of Modified after a step (Observed: what the
    // program says, held to the state last saved).
    enum class Expect { Unchanged, False, True, MayBecomeTrue, Observed };

    void applyWindowEvents(const StepRecord& record, bool creation);
    void checkMenu(const Observation& o, std::vector<Failure>& failures);
    std::optional<bool> ownState(const QString& name, const QString& parent);
    void checkFiles(const StepRecord& record, const std::vector<std::string>& allowedWrites,
                    std::vector<Failure>& failures);
    std::string expectedCaption() const;
    // The undo history along the step (history_model.cpp).
    void followHistory(const StepRecord& record, bool created, bool has, const QString& action,
                       std::vector<Failure>& failures);

    Pool& pool_;
    bool dataset_ = false;
    bool saveAllowed_ = false;
    bool masked_ = false;
    bool modified_ = false;
    std::string title_, path_;
    bool closingDataset_ = false;
    bool edit_ = false, savePicture_ = false, distance_ = false;
    bool statisticsActive_ = false;  // 編集 > 貼り付け is off while a statistics window is
    QString active_;                 // the child window activated last, while it is open
    int generation_ = 0;
    std::uint64_t cleanContent_ = 0;  // the content when Modified was last cleared
    std::uint64_t cleanMask_ = 0;     // and the mask
    HistoryModel history_;
    QStringList unknownItems_;
};

}  // namespace tessel2::monkey
