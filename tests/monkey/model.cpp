#include "monkey/model.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <set>

#include "commands/frame/main_menu.h"
#include "commands/imports/import_format.h"
#include "core/dataset/data_file.h"
#include "monkey/operations_model.h"

namespace tessel2::monkey {

namespace fs = std::filesystem;

namespace {

constexpr const char* Untitled = "Untitled.ts2";

// The items of the program's menu. The model follows their commands: one it
// has no rule for must leave the dataset's name, mask and Modified as they
// were. The recent files' items are not among them: their effect the model
// takes from what it sees.
const std::set<QString>& knownItems() {
    static const std::set<QString> names = [] {
        std::set<QString> items;
        for (const MenuEntry& entry : mainMenu().entries())
            if (!entry.isSeparator())
                items.insert(QString::fromUtf8(entry.name().data(), qsizetype(entry.name().size())));
        return items;
    }();
    return names;
}

// How each command that makes a dataset leaves it: saveable, masked (none:
// as its source says). The imports say it in their formats; File Open is
// masked as the mask saved beside the file says.
struct Made {
    bool saveAllowed;
    std::optional<bool> masked;
};
const std::map<QString, Made>& madeBy() {
    static const std::map<QString, Made> table = [] {
        std::map<QString, Made> made = {{"FileNewItem", {true, false}}, {"FileOpenItem", {true, false}}};
        for (const ImportFormat& format : importFormats()) {
            const std::string_view name = format.item.name();
            made[QString::fromUtf8(name.data(), qsizetype(name.size()))] = {
                format.saveAllowed, format.masked == MaskedResult::BySource
                                        ? std::nullopt
                                        : std::optional(format.masked == MaskedResult::Always)};
        }
        return made;
    }();
    return table;
}

// Messages with another icon, such as a notice or a question, do not count as errors, so a save
// followed by one still counts as done.
bool isError(const DialogEvent& e) { return e.kind == DialogEvent::Message && e.icon == QMessageBox::Critical; }

bool anyError(const std::vector<DialogEvent>& dialogs) { return std::any_of(dialogs.begin(), dialogs.end(), isError); }

// Whether an accepted file dialog returned the name typed into it: that name,
// or in a save dialog the name with an extension added, the default one or
// that of the type chosen ("out" as "out.ts2", "f." as "f.bmp"). Several
// names typed at once come back in the dialog's own order: not compared.
bool returnsTheNameTyped(const DialogEvent& e) {
    if (e.chosen.isEmpty() || e.chosen.startsWith('"') || e.file == e.chosen) return true;
    static const QRegularExpression addedExtension("^\\.?\\w+$");
    return e.saveMode && e.file.startsWith(e.chosen) && addedExtension.match(e.file.mid(e.chosen.size())).hasMatch();
}

// The first file dialog that was accepted (a save dialog when `save`), by index.
std::optional<std::size_t> acceptedFile(const std::vector<DialogEvent>& dialogs, bool save, std::size_t from = 0) {
    // Starting at `from` lets follow skip dialogs that came before the save question. A dialog of
    // the other mode or one that was cancelled is passed over, not taken as the end of the search.
    for (std::size_t i = from; i < dialogs.size(); ++i)
        if (dialogs[i].kind == DialogEvent::File && dialogs[i].saveMode == save && dialogs[i].accepted) return i;
    return std::nullopt;
}

bool messageAfter(const std::vector<DialogEvent>& dialogs, std::size_t i, bool errorsOnly = false) {
    // The search starts behind i, so dialog i itself is not counted. An accepted file dialog at 0
    // and a plain message at 1 give true for i = 0, but false with errorsOnly.
    for (std::size_t k = i + 1; k < dialogs.size(); ++k)
        if (dialogs[k].kind == DialogEvent::Message && (!errorsOnly || isError(dialogs[k]))) return true;
    return false;
}

std::optional<std::size_t> closeQuestion(const std::vector<DialogEvent>& dialogs) {
    // The save question is known by its title alone, so another message titled "Close" would be
    // taken for it. The first one wins.
    for (std::size_t i = 0; i < dialogs.size(); ++i)
        if (dialogs[i].kind == DialogEvent::Message && dialogs[i].title == "Close") return i;
    return std::nullopt;
}

bool accepted(const std::vector<DialogEvent>& dialogs, const QString& className) {
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [&](const DialogEvent& e) { return e.className == className && e.accepted; });
}

// The dialogs of the step's command. A size typed in the Data View that is
// no number is reported as its field loses the focus, and a dialog coming up
// takes the focus: its message may stand among any command's dialogs, and
// is not the command's (a save that follows it still saves). A field step's
// report is its own.
std::vector<DialogEvent> commandDialogs(const StepRecord& record) {
    if (record.step.kind == "field") return record.dialogs;
    std::vector<DialogEvent> dialogs;
    for (const DialogEvent& e : record.dialogs) {
        const bool sizeReport = e.kind == DialogEvent::Message &&
                                std::any_of(record.before.sizeTexts.begin(), record.before.sizeTexts.end(),
                                            [&](const QString& text) { return e.text == "'" + text + "' は有効な数値ではありません。"; });
        if (!sizeReport) dialogs.push_back(e);
    }
    return dialogs;
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

// The files a save to `path` may write: the file, the file with ".ts2" put
// after a name that lacks it (an operation's result), and their sidecars; a
// shapefile's other parts (a contour export), and its stale indexes removed.
void allowWrites(std::vector<std::string>& allowed, const fs::path& dir, const std::string& path) {
    const fs::path file = fs::path(path).lexically_relative(dir);
    for (fs::path name : {file, fs::path(file.string() + ".ts2")}) {
        allowed.push_back(name.string());
        allowed.push_back(name.string() + ".aux.xml");
        allowed.push_back(fs::path(name).replace_extension(".t2w").string());
        allowed.push_back(fs::path(name).replace_extension(".prj").string());
        allowed.push_back(fs::path(name).replace_extension(".t2m").string());
        if (name.extension() == ".shp")
            for (const char* part : {".shx", ".dbf", ".cpg", ".qix", ".sbn", ".sbx"})
                allowed.push_back(fs::path(name).replace_extension(part).string());
    }
}

// Whether File Open of `path` puts a mask in force: a data file of the
// dataset's counts lies beside it as NAME.t2m.
bool maskTravelsWith(const std::string& path, int xCount, int yCount) {
    const std::string mask = fs::path(path).replace_extension(".t2m").string();
    if (mask == path || !fs::exists(mask)) return false;
    try {
        const tessel2::DataFile file = tessel2::readDataFile(mask);
        return file.header.XCount == xCount && file.header.YCount == yCount;
    } catch (const tessel2::Error&) {
        return false;
    }
}

}  // namespace

void Model::reset() {
    dataset_ = saveAllowed_ = masked_ = modified_ = closingDataset_ = false;
    edit_ = savePicture_ = distance_ = statisticsActive_ = false;
    active_.clear();
    title_.clear();
    path_.clear();
    generation_ = 0;
}

std::string Model::expectedCaption() const {
    if (!dataset_) return "Tessel2";
    return (modified_ ? "*" : "") + ("Tessel2 [" + title_ + "]") + (masked_ ? " -masked" : "");
}

void Model::applyWindowEvents(const StepRecord& record, bool) {
    // The statistics windows copy their numbers: 編集 is on while one is active.
    const auto statistics = [](const QString& form) { return form == "TfrmHistogram" || form == "TfrmScattergram"; };
    for (const WindowEvent& e : record.windowEvents) {
        switch (e.type) {
        case WindowEvent::Activated:
            if (!e.previous.isEmpty() && !e.previousClosing) {
                if (e.previous == "TfrmData" || statistics(e.previous)) edit_ = false;
                if (statistics(e.previous)) statisticsActive_ = false;
                if (e.previous == "TfrmPlaneMap") distance_ = false;
            }
            if (e.formClosing) break;
            active_ = e.form;
            if (e.form == "TfrmData") {
                if (!closingDataset_) {
                    edit_ = true;
                    savePicture_ = false;
                }
            } else {
                savePicture_ = true;
                if (e.form == "TfrmPlaneMap") distance_ = true;
                if (statistics(e.form)) edit_ = statisticsActive_ = true;
            }
            break;
        case WindowEvent::Shown:  // a view drawn
            if (e.form != "TfrmData") savePicture_ = true;
            if (statistics(e.form)) edit_ = statisticsActive_ = true;
            break;
        case WindowEvent::Closed:
            if (e.form == "TfrmPlaneMap") distance_ = false;
            // A statistics window that closes while it is the active one gives
            // 編集 up and 貼り付け back, as when it is left for another window.
            if (statistics(e.form) && e.form == active_) edit_ = statisticsActive_ = false;
            if (e.form == active_) active_.clear();
            break;
        }
    }
}

std::optional<bool> Model::ownState(const QString& name, const QString& parent) {
    static const std::set<QString> alwaysOn = {"FileItem",     "FileCloseItem", "FileInsertItem", "FileRecentItem",
                                               "FileExitItem", "HelpItem",      "HelpGuideItem", "HelpAboutItem"};
    if (alwaysOn.count(name)) return true;
    if (name == "FileNewItem" || name == "FileOpenItem" || name == "FileImportItem") return !dataset_;
    if (name == "FileSaveItem") return dataset_ && saveAllowed_;
    // 等高線 draws over the active Plane, Relief or Surface View.
    if (name == "DrawContourItem")
        return dataset_ && (active_ == "TfrmPlaneMap" || active_ == "TfrmRelief" || active_ == "TfrmSurface");
    if (name == "FileSaveAsItem" || name == "FileExportGeoTiffItem" || name == "FileExportContourItem" ||
        name == "MaskItem" || name == "DrawItem" ||
        name == "OpeItem" || name == "StatItem")
        return dataset_;
    if (name == "NewMaskItem" || name == "OpenMaskItem") return dataset_ && !masked_;
    if (name == "SaveMaskItem" || name == "RemoveMaskItem") return dataset_ && masked_;
    if (name == "EditItem") return edit_;
    if (name == "PasteItem") return !statisticsActive_;
    if (name == "UndoItem") return dataset_ && history_.canUndo();
    if (name == "RedoItem") return dataset_ && history_.canRedo();
    if (name == "FileSavePicItem") return savePicture_;
    if (followsPlaneView(name)) return distance_;
    // The other items of a known submenu are on: their menu decides.
    if (!parent.isEmpty() && parent != "FileItem" && knownItems().count(parent)) return true;
    if (!unknownItems_.contains(name)) unknownItems_ << name;
    return std::nullopt;
}

void Model::checkMenu(const Observation& o, std::vector<Failure>& failures) {
    for (const MenuAction& item : o.menu) {
        QStringList chain = item.path;
        chain << item.name;
        bool expected = true, known = true;
        for (qsizetype i = 0; i < chain.size(); ++i) {
            const auto own = ownState(chain[i], i > 0 ? chain[i - 1] : QString());
            if (!own) {
                known = false;
            } else if (!*own) {
                expected = false;
                known = true;
                break;
            }
        }
        if (!known || item.enabled == expected) continue;
        failures.push_back({"menu:" + item.name.toStdString(),
                            "menu item " + item.name.toStdString() + " (" + item.text.toStdString() + ") is " +
                                (item.enabled ? "enabled" : "disabled") + ", expected " +
                                (expected ? "enabled" : "disabled")});
    }
    // The recent files: the last eight, each once ("&N name  (folder)").
    QStringList recent;
    for (const MenuAction& item : o.menu)
        if (!item.path.isEmpty() && item.path.back() == "FileRecentItem") recent << item.text.section(' ', 1);
    if (recent.size() > 8 || recent.removeDuplicates() > 0)
        failures.push_back({"menu:FileRecentItem", "the recent files' menu holds " + std::to_string(recent.size()) +
                                                       " files, or one twice"});
}

void Model::checkFiles(const StepRecord& record, const std::vector<std::string>& allowedWrites,
                       std::vector<Failure>& failures) {
    // Names gather here in two passes, since a removed file is missing from filesAfter and a new
    // one from filesBefore. A file with another signature is found in the first pass.
    std::vector<std::string> changed;
    for (const auto& [name, signature] : record.filesAfter) {
        const auto before = record.filesBefore.find(name);
        if (before == record.filesBefore.end() || !(before->second == signature)) changed.push_back(name);
    }
    for (const auto& [name, signature] : record.filesBefore)
        if (!record.filesAfter.count(name)) changed.push_back(name);
    for (const std::string& name : changed) {
        // The allowance covers removal as well as writing, because the list holds names and not
        // kinds of change.
        const bool allowed = std::find(allowedWrites.begin(), allowedWrites.end(), name) != allowedWrites.end();
        if (!allowed)
            failures.push_back({"file-changed", "the file " + name + " was " +
                                                    (record.filesAfter.count(name) ? "written" : "removed") +
                                                    " though no save of this step chose it"});
    }
    // The pool hears of changes that failed the check too, so that its next choices and lookups
    // fit what is on disk.
    pool_.refresh(changed);
}

std::vector<Failure> Model::follow(StepRecord& record) {
    std::vector<Failure> failures;
    const Observation& a = record.after;
    const std::vector<DialogEvent> dialogs = commandDialogs(record);
    const QString action = record.step.kind == "menu" && record.done ? QString::fromStdString(record.step.target) : "";
    // The sample and a recent file open as File Open does: the open dataset
    // closes first, after its question.
    const bool opensAFile = action == "FileOpenItem" || action == "HelpSampleItem" || action.startsWith("FileRecentFile");
    const bool closeAct = action == "FileCloseItem" || action == "FileExitItem" || (opensAFile && action != "FileOpenItem") ||
                          (record.step.kind == "close" && record.step.target == "TfrmData" && record.done);
    // They may replace the open dataset in one step; the old one counts as
    // closed once a new one is there.
    const bool replacing = opensAFile && action != "FileOpenItem";
    auto fail = [&](const std::string& id, const std::string& message) { failures.push_back({id, message}); };

    for (const DialogEvent& e : dialogs)
        if (e.kind == DialogEvent::Message && (e.text.startsWith("予期しないエラー") || e.text.startsWith("メモリが不足")))
            fail("unexpected-error", "the program reported an unexpected error: " + e.text.toStdString());
    for (const DialogEvent& e : record.dialogs)
        if (e.kind == DialogEvent::File && e.accepted && !returnsTheNameTyped(e))
            fail("file-not-typed", "a file dialog returned " + e.file.toStdString() + " for the name typed, " +
                                       e.chosen.toStdString());
    if (!a.modal.isEmpty()) fail("modal-left", "a modal window is still up after the step: " + a.modal.toStdString());
    // ﾍﾙﾌﾟ > 使い方 hands the guide to the browser, or says that it is not there;
    // nothing else starts the browser.
    if (action == "HelpGuideItem") {
        const bool there = fs::is_regular_file(record.guideFile);
        const QStringList expected = there ? QStringList{QString::fromStdString(record.guideFile)} : QStringList{};
        if (record.browserPages != expected || (!there && dialogs.empty()))
            fail("guide", "使い方 handed " + record.browserPages.join(", ").toStdString() + " to the browser for the guide " +
                              record.guideFile);
    } else if (!record.browserPages.isEmpty()) {
        fail("browser", "the step handed " + record.browserPages.join(", ").toStdString() + " to the browser");
    }

    const bool had = dataset_;
    const bool has = a.generation != 0;
    const bool created = has && a.generation != record.before.generation;
    const std::string pathBefore = path_;
    std::vector<std::string> allowedWrites;
    for (const DialogEvent& e : dialogs)
        if (e.kind == DialogEvent::File && e.saveMode && e.accepted && !e.file.isEmpty())
            allowWrites(allowedWrites, pool_.dir(), e.file.toStdString());

    // --- the dataset opens and closes only where it may ---
    if (created) {
        if (had && !replacing) fail("dataset-replaced", "a new dataset replaced the open one without closing it");
        const bool fromFileMenu = action == "FileNewItem" || opensAFile || action.startsWith("Import") ||
                                  (!action.isEmpty() && !knownItems().count(action));
        if (!fromFileMenu) fail("dataset-appeared", "a dataset opened on a step that opens none");
        closingDataset_ = false;
    }
    const auto question = closeQuestion(dialogs);
    bool expectClosed = false;
    const bool closedOld = replacing ? created || !has : !has;
    if (had && closeAct) {
        if (!modified_) {
            // A file that does not read leaves the open dataset as it was.
            expectClosed = replacing ? closedOld : true;
            if (question) fail("asked-unmodified", "the save question came for a dataset that was not modified");
        } else if (!question) {
            expectClosed = closedOld;
            if (closedOld) fail("closed-unasked", "a modified dataset closed without the save question");
        } else {
            const DialogEvent& q = dialogs[*question];
            if (q.button == QMessageBox::Yes) {
                if (title_ != Untitled) {
                    expectClosed = !messageAfter(dialogs, *question, true);
                    allowWrites(allowedWrites, pool_.dir(), pathBefore);
                    // (Once a new dataset replaced it, the saved one is no longer there to compare.)
                    if (expectClosed && !(replacing && created)) record.datasetSavedTo = QString::fromStdString(pathBefore);
                } else {
                    const auto saveAs = acceptedFile(dialogs, true, *question);
                    expectClosed = saveAs && !messageAfter(dialogs, *saveAs, true);
                    if (expectClosed && !(replacing && created)) record.datasetSavedTo = dialogs[*saveAs].file;
                }
            } else {
                expectClosed = q.button == QMessageBox::No;
            }
        }
        if (expectClosed != closedOld)
            fail("close", std::string("the dataset ") + (closedOld ? "closed" : "stayed open") + " after " +
                              (question ? "the save question was answered \"" + dialogs[*question].answer.toStdString() + "\""
                                        : "no question"));
    } else if (had && !has) {
        fail("dataset-closed", "the dataset closed on a step that closes none");
    }
    if (action == "FileExitItem") {
        const bool exits = !had || expectClosed;
        if (exits == a.mainWindow)
            fail("exit", std::string("the main window ") + (a.mainWindow ? "stayed open" : "closed") + " on Exit");
    } else if (!a.mainWindow) {
        fail("main-window-closed", "the main window closed on a step other than Exit");
    }

    // --- window events, then what the step did to the dataset ---
    if (action == "FileCloseItem" && !has) closingDataset_ = true;
    applyWindowEvents(record, created);

    Expect modified = Expect::Unchanged;
    if (created) {
        dataset_ = true;
        generation_ = a.generation;
        modified = action == "FileNewItem" ? Expect::True : Expect::False;
        const auto made = madeBy().find(action);
        saveAllowed_ = made != madeBy().end() ? made->second.saveAllowed : false;
        masked_ = made != madeBy().end() && made->second.masked ? *made->second.masked : a.caption.endsWith(" -masked");
        if (made == madeBy().end())
            for (const MenuAction& item : a.menu)
                if (item.name == "FileSaveItem") saveAllowed_ = item.enabled;
        if (action == "FileNewItem") {
            title_ = Untitled;
            path_ = (fs::current_path() / Untitled).string();
        } else if (const auto open = acceptedFile(dialogs, false); action == "FileOpenItem" && open) {
            path_ = dialogs[*open].file.toStdString();
            title_ = fileName(path_);
            masked_ = maskTravelsWith(path_, a.xCount, a.yCount);
            if (const PoolFile* file = pool_.find(path_); file && file->kind == FileKind::Data &&
                                                          (file->xCount != a.xCount || file->yCount != a.yCount))
                fail("open-counts", "File Open of " + file->name + " gave " + std::to_string(a.xCount) + " x " +
                                        std::to_string(a.yCount) + " cells");
        } else {
            // An import names its dataset after the source; the names must agree.
            path_ = a.filePath;
            title_ = a.fileTitle;
            if (fileName(path_) != title_) fail("import-title", "FileTitle " + title_ + " is not the name of " + path_);
        }
    } else if (!has) {
        if (had || action == "FileCloseItem") {
            dataset_ = saveAllowed_ = masked_ = modified_ = false;
            edit_ = false;
            if (action == "FileCloseItem") {
                savePicture_ = false;
                title_.clear();
                path_.clear();
            }
        }
    } else if (record.step.kind == "menu" && record.done) {
        if (action == "FileSaveItem") {
            if (!anyError(dialogs)) {
                modified = Expect::False;
                allowWrites(allowedWrites, pool_.dir(), pathBefore);
                record.datasetSavedTo = QString::fromStdString(pathBefore);
            }
        } else if (action == "FileSaveAsItem") {
            if (const auto f = acceptedFile(dialogs, true); f && !messageAfter(dialogs, *f, true)) {
                modified = Expect::False;
                path_ = dialogs[*f].file.toStdString();
                title_ = fileName(path_);
                record.datasetSavedTo = dialogs[*f].file;
            }
        } else if (action == "PasteItem") {
            if (!anyError(dialogs)) modified = Expect::True;
        } else if (action == "FileInsertItem") {
            if (const auto f = acceptedFile(dialogs, false); f && !messageAfter(dialogs, *f)) {
                modified = Expect::True;
                edit_ = savePicture_ = saveAllowed_ = true;
            }
        } else if (action == "NewMaskItem") {
            // A mask made is a step to undo; one cancelled may have changed
            // cells outside the mask in force.
            masked_ = accepted(dialogs, "TfrmNewMask");
            modified = masked_ ? Expect::True : Expect::MayBecomeTrue;
        } else if (action == "UndoItem" || action == "RedoItem") {
            modified = Expect::Observed;
            masked_ = a.maskActive;
        } else if (action == "OpenMaskItem") {
            if (const auto f = acceptedFile(dialogs, false)) {
                const bool fits = !messageAfter(dialogs, *f);
                if (fits) masked_ = true;
                if (fits) modified = Expect::True;
                const PoolFile* file = pool_.find(dialogs[*f].file.toStdString());
                if (file && file->kind == FileKind::Data && file->xCount == a.xCount && file->yCount == a.yCount && !fits)
                    fail("open-mask", "a mask file of the dataset's size was refused: " + file->name);
            }
        } else if (action == "RemoveMaskItem") {
            if (!anyError(dialogs)) {
                masked_ = false;
                modified = Expect::True;
            }
        } else if (!knownItems().count(action)) {
            // A command added later: the model takes what it sees.
            modified = Expect::MayBecomeTrue;
            masked_ = a.maskActive;
            title_ = a.fileTitle;
            path_ = a.filePath;
        }
    } else if (record.step.kind == "cell") {
        if (accepted(dialogs, "TfrmEditDialog")) modified = Expect::True;
    } else if (record.step.kind == "field" && record.done) {
        const bool sizeField = record.step.target == "edtXSize" || record.step.target == "edtYSize";
        // Typing the text a field holds over itself is a change too.
        if (!sizeField || !anyError(dialogs)) modified = record.textChanged ? Expect::True : Expect::MayBecomeTrue;
    } else if (record.step.kind == "key" && record.done) {
        modified = Expect::MayBecomeTrue;
    } else if (record.step.kind == "history" && record.done) {
        // Back where it was; a change that changed nothing (a cell given its
        // value) marked it modified, and the history clears that at the state saved.
        modified = Expect::Observed;
    }

    if (dataset_ && modified == Expect::False && !created) history_.saved();
    followHistory(record, created, has, action, failures);

    // --- the checks ---
    if (dataset_) {
        switch (modified) {
        case Expect::Unchanged: break;
        case Expect::False: modified_ = false; break;
        case Expect::True: modified_ = true; break;
        case Expect::MayBecomeTrue: modified_ = modified_ || a.modified; break;
        case Expect::Observed: modified_ = a.modified; break;
        }
        if (a.modified != modified_)
            fail("modified", std::string("Modified is ") + (a.modified ? "true" : "false") + ", expected " +
                                 (modified_ ? "true" : "false"));
        if (modified == Expect::False || created) {
            cleanContent_ = a.content;
            cleanMask_ = a.mask;
        }
        if (!a.modified && !modified_ && modified != Expect::False && (a.content != cleanContent_ || a.mask != cleanMask_))
            fail("unmarked-change", "the dataset changed but is not marked modified: closing it would lose the change");
        if (a.maskActive != masked_)
            fail("mask", std::string("MaskActive is ") + (a.maskActive ? "true" : "false") + ", expected " +
                             (masked_ ? "true" : "false"));
    }
    if (a.mainWindow && a.caption.toStdString() != expectedCaption())
        fail("caption", "the caption is \"" + a.caption.toStdString() + "\", expected \"" + expectedCaption() + "\"");
    if (a.dataViewOpen != has) fail("data-view-flag", "DataViewOpen disagrees with the Data View window");

    std::map<QString, int> counts;
    for (const QString& child : a.children) ++counts[child];
    for (const auto& [child, n] : counts)
        if (n > 1) fail("views", std::to_string(n) + " windows of kind " + child.toStdString());
    if (!has)
        for (const QString& child : a.children)
            if (child != "TfrmData") fail("views", "a " + child.toStdString() + " is open without a dataset");
    for (const auto& [child, flag] : a.openFlags)
        if (flag != (counts[child] > 0))
            fail("view-flag", "the open flag of " + child.toStdString() + " is " + (flag ? "set" : "clear") +
                                  " but the window is " + (counts[child] ? "open" : "not open"));
    for (const QString& stale : a.staleViews)
        fail("stale-view", "the " + stale.toStdString() + " was drawn for a dataset that is gone");
    for (const QString& mismatch : a.dataViewMismatch)
        fail("data-view-shows", "the Data View does not show the dataset: " + mismatch.toStdString());
    if (a.mainWindow) checkMenu(a, failures);
    checkFiles(record, allowedWrites, failures);
    checkOperation(record, failures);
    return failures;
}

}  // namespace tessel2::monkey
