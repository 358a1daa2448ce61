/*
 * Drives the running main window one step at a time, as a user at mouse and keyboard would, and
 * collects what goes wrong. choose draws a step from what the window offers now; run carries it
 * out between two snapshots of window, dataset and files, then hands the record to the model,
 * which returns the failures. Child windows announce themselves through an application-wide event
 * filter, whose events are kept only while a step runs. A step that closes the main window makes
 * run start the program anew. The last two methods check what a killed program leaves behind and
 * what the next start makes of it.
 */
#include "monkey/walker.h"

#include <malloc.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/dataview/data_grid_model.h"
#include "app/dataview/data_view.h"
#include "app/frame/application.h"
#include "app/frame/child_form.h"
#include "app/frame/main_form.h"
#include "commands/masks/masks_menu.h"
#include "core/dataset/data_file.h"
#include "core/dataset/format_value.h"
#include "core/text/numbers.h"
#include "support/modal_dialogs.h"

// The sanitizer allocator's count of live bytes, when the program runs under it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace tessel2::monkey {

namespace {

// Dynamic property set on a child form at its first show. Its value ties the form to a dataset's
// generation, and its mere presence tells a later show from the first.
constexpr const char* GenerationProperty = "monkeyGeneration";

QString classOf(const QObject* object) { return shortClassName(object); }

// The frame offers a minimise box (the views); the Data View has only its close box.
bool minimizable(const QMdiSubWindow* window) {
    // A window already minimised counts too, whatever its flags, so that a minimize step can bring
    // it back.
    return window->isMinimized() || (window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

bool usableAction(const QAction* action) { return action->isEnabled() && action->isVisible() && !action->isSeparator(); }

QList<QAction*> usableActions(const QList<QAction*>& actions) {
    // The order of the menu is kept, so an index drawn from a seed picks the same item whenever
    // the menu is in the same state.
    QList<QAction*> found;
    for (QAction* action : actions)
        if (usableAction(action)) found.push_back(action);
    return found;
}

// Counts the usable items that open no further menu. A menu of three plain items and a submenu of
// four gives 7; a submenu with nothing usable in it adds 0.
int leafCount(QAction* action) {
    if (!action->menu()) return 1;
    int n = 0;
    for (QAction* child : usableActions(action->menu()->actions())) n += leafCount(child);
    return n;
}

// Walks the menus depth first and lists disabled and hidden items as well. An item without an
// object name is left out together with all below it. path holds the names of the menus above an
// item, outermost first.
void collectMenu(const QList<QAction*>& actions, const QStringList& path, std::vector<MenuAction>& out) {
    for (QAction* action : actions) {
        if (action->isSeparator() || action->objectName().isEmpty()) continue;
        out.push_back({action->objectName(), action->text(), action->isEnabled(), path});
        if (action->menu()) collectMenu(action->menu()->actions(), QStringList(path) << action->objectName(), out);
    }
}

// Finds an item whatever its state, the first match in menu order, or nullptr. Callers that mean
// to trigger it ask reachable first, because this one looks into disabled menus too.
QAction* findAction(const QList<QAction*>& actions, const QString& name) {
    for (QAction* action : actions) {
        if (action->objectName() == name && !action->isSeparator()) return action;
        if (action->menu())
            if (QAction* found = findAction(action->menu()->actions(), name)) return found;
    }
    return nullptr;
}

// Usable: enabled itself and in every menu above it.
bool reachable(const QList<QAction*>& actions, const QString& name) {
    for (QAction* action : actions) {
        // A disabled or hidden menu cuts off everything below it, even items that are enabled
        // themselves.
        if (!usableAction(action)) continue;
        if (action->objectName() == name) return true;
        if (action->menu() && reachable(action->menu()->actions(), name)) return true;
    }
    return false;
}

// Text a user might copy from elsewhere: a block of numbers as a
// spreadsheet writes it, with other line ends and separators, exponents,
// junk, nothing at all, or a great deal.
QString randomClipboardText(Rng& rng) {
    // The weights add up to 100, so each is a percentage; the last 5 fall to the default case.
    switch (rng.weighted({50, 15, 10, 10, 5, 5, 5})) {
    case 0: {
        const int rows = rng.between(1, 6), columns = rng.between(1, 6);
        // "\r\n" stands twice and so is drawn two times in five. With the empty end the rows run
        // together: "1\t2" and "3\t4" become "1\t23\t4".
        const QStringList ends = {"\r\n", "\r\n", "\n", "\r", ""};
        const QString end = ends[rng.below(static_cast<int>(ends.size()))];
        QString text;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (c > 0) text += '\t';
                const int style = rng.below(10);
                // Styles 0 to 2 give whole numbers and 3 to 5 eighths (100 becomes 12.5), 6 an
                // exponent, 7 an empty cell, 8 and 9 whole numbers up to 100000.
                if (style < 6) text += QString::number(rng.between(-500, 500) / (style < 3 ? 1.0 : 8.0), 'g', 7);
                else if (style == 6) text += "1.234568E07";
                else if (style == 7) text += "";
                else text += QString::number(rng.between(0, 100000));
            }
            text += end;
        }
        return text;
    }
    case 1: return "10";
    case 2: return QString("1 2\r\n") + "-\t3\r\n";
    case 3: {
        const QStringList junk = {"abc", "標高\tm\r\n", "1.2.3\t4\r\n", "5E-05\t1\r\n", "\t\t\r\n", "+7\r\n", "１２\r\n"};
        return junk[rng.below(static_cast<int>(junk.size()))];
    }
    case 4: return "";
    // A single cell of 300 to 2000 digits.
    case 5: return QString(rng.between(300, 2000), '7') + "\t1\r\n";
    default: {
        QString text;
        // 20000 cells in 500 rows of 40: the line end follows each cell whose index leaves 39 when
        // divided by 40.
        for (int i = 0; i < 20000; ++i) text += QString::number(i % 97) + (i % 40 == 39 ? "\r\n" : "\t");
        return text;
    }
    }
}

// The second figure of statm is the resident size in pages; with pages of 4096 bytes it is
// multiplied by 4. If the file cannot be read the result is 0.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A checksum of the header fields and the values, by which two observations tell whether the
// dataset changed. observe also seeds its sample of cells with it.
std::uint64_t contentOf(const AppState& s) {
    std::uint64_t h = FnvStart;
    // The terminating zero is hashed with each text, so that "ab" followed by "c" differs from "a"
    // followed by "bc".
    for (const std::string* text : {&s.RegionName, &s.VariableName, &s.UnitName})
        h = fnv1a(h, text->data(), text->size() + 1);
    // Not HeaderFlag: arbitrary resampling sets the dataset's flag to 0 for
    // the result file it writes, as documented, and nothing reads the flag.
    for (const std::int32_t n : {s.XCount, s.YCount}) h = fnv1a(h, &n, sizeof n);
    for (const float v : {s.XSizeKm, s.YSizeKm}) h = fnv1a(h, &v, sizeof v);
    // Counts outside the arrays would make the loop read beyond them, so only the header is hashed
    // then.
    if (s.XCount < 1 || s.YCount < 1 || s.XCount > MaxGridCount || s.YCount > MaxGridCount) return h;
    // Cells count from 1, and the YCount values of one x lie next to each other, so each x is
    // hashed as one block. The raw bytes count: 0 and -0 differ here although they compare equal.
    for (int x = 1; x <= s.XCount; ++x) h = fnv1a(h, &s.Data[x][1], sizeof(float) * static_cast<std::size_t>(s.YCount));
    return h;
}

// MaskData's cells of the dataset, and MaskActive.
std::uint64_t maskOf(const AppState& s) {
    // The flag goes in first, so switching the mask on or off changes the sum even when no cell of
    // it does.
    std::uint64_t h = fnv1a(FnvStart, &s.MaskActive, sizeof s.MaskActive);
    if (s.XCount < 1 || s.YCount < 1 || s.XCount > MaxGridCount || s.YCount > MaxGridCount) return h;
    for (int x = 1; x <= s.XCount; ++x)
        h = fnv1a(h, &s.MaskData[x][1], sizeof(float) * static_cast<std::size_t>(s.YCount));
    return h;
}

// A NaN is not equal to itself, so without the second test a size that is NaN on both sides would
// be reported as a difference.
bool sameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

Walker::Walker(Pool& pool, std::function<void(const Step&)> log)
    : pool_(pool), log_(std::move(log)), answerer_(pool), model_(pool) {
    // Installed before the program starts, so that the first show of every child form passes
    // through eventFilter and gets its generation.
    qApp->installEventFilter(this);
    // File links the program opens come to showInBrowser instead of starting a browser. Qt calls
    // the method by its name, so renaming it means changing this string too.
    QDesktopServices::setUrlHandler("file", this, "showInBrowser");
    startProgram();
}

Walker::~Walker() {
    // The filter and the link handler go before the window does, so that events from its closing
    // no longer reach a half-destroyed walker.
    qApp->removeEventFilter(this);
    QDesktopServices::unsetUrlHandler("file");
    stopProgram();
}

void Walker::showInBrowser(const QUrl& url) { browserPages_ << url.toLocalFile(); }

// Builds a main window and waits until it is shown and active, then connects the walker to it. It
// runs at construction and again after each step that ended the program, and throws
// std::runtime_error if the window does not come up.
void Walker::startProgram() {
    form_ = std::make_unique<TMainForm>();
    // ヘルプ > サンプルデータを開く opens a copy beside the pool: a walk that
    // saves the sample must never write into the source tree.
    const std::filesystem::path sample = pool_.dir().parent_path() / "sample" / "volcano.ts2";
    // Copied only when missing, so a sample that a walk has saved over stays as it is through
    // later restarts.
    if (!std::filesystem::exists(sample)) {
        std::filesystem::create_directories(sample.parent_path());
        std::filesystem::copy_file(sampleDatasetPath(), sample);
    }
    form_->session().SampleFile = sample.string();
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) throw std::runtime_error("the main window did not show");
    // The active window, as the user's: focus moves (and fields report) as on a desktop.
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) throw std::runtime_error("the main window did not become active");
    // Shared because the handler below outlives this function. The guarded pointer turns null when
    // its form is deleted, and the event then names no previous window.
    auto lastActive = std::make_shared<QPointer<QWidget>>();
    // A child window becomes the active one (the same window again is no change).
    connect(form_->mdiArea(), &QMdiArea::subWindowActivated, this, [this, lastActive](QMdiSubWindow* window) {
        // Qt reports a null window when no child is active any more. The last one is remembered
        // across that, so coming back to it is not taken for a change.
        if (!window) return;
        auto* form = qobject_cast<ChildForm*>(window->widget());
        if (!form || form == lastActive->data()) return;
        WindowEvent event{WindowEvent::Activated, classOf(form), form->isClosing(), {}, false};
        if (auto* previous = qobject_cast<ChildForm*>(lastActive->data())) {
            event.previous = classOf(previous);
            event.previousClosing = previous->isClosing();
        }
        *lastActive = form;
        if (recording_) events_.push_back(event);
    });
    // The counts are looked up when asked for, so they follow every dataset opened later.
    answerer_.setCounts([this] {
        const AppState& s = form_->state();
        return std::pair<int, int>{s.XCount, s.YCount};
    });
    // The model must forget the old program's dataset and windows, since the new one starts
    // without them.
    model_.reset();
    dataView_ = nullptr;
    generation_ = 0;
}

void Walker::stopProgram() { form_.reset(); }

// Watches the first show and every close of the child forms. It returns false on all paths, so the
// events still reach the forms.
bool Walker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Close) return false;
    auto* form = qobject_cast<ChildForm*>(watched);
    if (!form) return false;
    if (event->type() == QEvent::Close) {
        // The filter runs before the form handles the event, so a close that the form then refuses
        // is recorded as well, and the closing flag is the one from before.
        if (recording_) events_.push_back({WindowEvent::Closed, classOf(form), form->isClosing(), {}, false});
        return false;
    }
    if (form->property(GenerationProperty).isValid()) return false;  // shown again after minimising
    // The first show: a Data View starts a generation; a view belongs to the newest.
    if (qobject_cast<TfrmData*>(form)) ++generations_;
    form->setProperty(GenerationProperty, generations_);
    if (recording_) events_.push_back({WindowEvent::Shown, classOf(form), false, {}, false});
    return false;
}

// The first window in the area's list that is not hidden and holds a form of that class, or
// nullptr. With several of one class the later ones are not reached by name.
QMdiSubWindow* Walker::childWindow(const std::string& className) const {
    for (QMdiSubWindow* window : form_->mdiArea()->subWindowList())
        if (!window->isHidden() && window->widget() && classOf(window->widget()).toStdString() == className)
            return window;
    return nullptr;
}

// Lists what could be done in the window as it is now, each with a weight, and draws one. Only
// kinds that have something to act on are listed, though a kept step may be replayed later where
// its target is gone.
Step Walker::choose(Rng& walk) {
    struct Candidate {
        std::string kind, target;
        int weight;
    };
    std::vector<Candidate> candidates;
    // A menu item: down the menus, each chosen among the enabled ones.
    QList<QAction*> level = usableActions(form_->menuBar()->actions());
    if (!level.isEmpty()) {
        std::vector<int> weights;
        // A menu by the number of its items (up to a point): the one-item
        // help menu is seldom opened, the statistics menu now and then.
        for (QAction* top : level) weights.push_back(std::min(leafCount(top), 12));
        QAction* action = nullptr;
        // An item known to end the program is drawn again nine times in ten, so walks are not cut
        // short too often. After ten attempts the last draw stands, whatever it is.
        for (int attempt = 0; attempt < 10; ++attempt) {
            action = level[walk.weighted(weights)];
            while (action->menu()) {
                const QList<QAction*> items = usableActions(action->menu()->actions());
                // A menu with nothing usable in it ends the descent while action is still a menu;
                // the test after the loop then offers no menu step.
                if (items.isEmpty()) break;
                action = items[walk.below(static_cast<int>(items.size()))];
            }
            if (!ending_.contains(action->objectName()) || walk.chance(10)) break;
        }
        // All menus together are one candidate of weight 60, while each open window adds its own.
        // The more windows are open, the smaller the share of menu steps.
        if (!action->menu()) candidates.push_back({"menu", action->objectName().toStdString(), 60});
    }
    for (QMdiSubWindow* window : form_->mdiArea()->subWindowList()) {
        if (window->isHidden() || !window->widget()) continue;
        QWidget* form = window->widget();
        const std::string name = classOf(form).toStdString();
        const bool dataView = name == "TfrmData";
        candidates.push_back({"activate", name, 3});
        candidates.push_back({"close", name, dataView ? 2 : 3});
        if (minimizable(window)) candidates.push_back({"minimize", name, 1});
        candidates.push_back({"click", name, dataView ? 2 : 5});
        candidates.push_back({"drag", name, 2});
        candidates.push_back({"key", name, 2});
        bool hasButtons = false;
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            hasButtons = hasButtons || (button->isVisible() && button->isEnabled());
        if (hasButtons) candidates.push_back({"button", name, 1});
        // Each visible named field is a candidate of its own, so five fields weigh 10 together.
        // The target is the field's name, not the window's, which is why perform searches all
        // windows for it.
        for (QLineEdit* edit : form->findChildren<QLineEdit*>())
            if (edit->isVisible() && !edit->objectName().isEmpty())
                candidates.push_back({"field", edit->objectName().toStdString(), 2});
        if (dataView) {
            candidates.push_back({"cell", name, 8});
            candidates.push_back({"select", name, 4});
            candidates.push_back({"focus", name, 2});
        }
    }
    // Listed without a condition, so the draw below has a candidate even when no window is open
    // and no menu is usable.
    candidates.push_back({"clipboard", "-", 3});
    // Every step undone, then made again.
    if (reachable(form_->menuBar()->actions(), "UndoItem")) candidates.push_back({"history", "-", 2});
    std::vector<int> weights;
    for (const Candidate& c : candidates) weights.push_back(c.weight);
    const Candidate& chosen = candidates[static_cast<std::size_t>(walk.weighted(weights))];
    // The step takes a seed of its own from the walk. Carrying it out then draws nothing from the
    // walk's generator, and the step can be replayed alone.
    return {chosen.kind, chosen.target, walk.next()};
}

// Carries out one step and returns false if its target is not there or cannot be used. What was
// done goes into record.acts as text for the transcript; the history and field kinds also fill in
// fields that the model reads.
bool Walker::perform(const Step& step, Rng& rng, StepRecord& record) {
    const QString target = QString::fromStdString(step.target);
    QStringList& done = record.acts;
    if (step.kind == "menu") {
        const QList<QAction*> bar = form_->menuBar()->actions();
        // trigger on an enabled item would work even under a disabled menu, where a user could not
        // get to it.
        if (!reachable(bar, target)) return false;
        findAction(bar, target)->trigger();
        return true;
    }
    if (step.kind == "history") {
        // As far back as 元に戻す goes, and forward again by as many steps
        // (steps undone before may follow them).
        const QList<QAction*> bar = form_->menuBar()->actions();
        if (!reachable(bar, "UndoItem")) return false;
        // The menu is asked again after each undo. The bound lets the loop reach MostSteps + 1, so
        // a history longer than MostSteps shows in the count instead of being cut off at the
        // limit, and the loop still ends.
        for (; reachable(bar, "UndoItem") && record.undone <= HistoryModel::MostSteps; ++record.undone)
            findAction(bar, "UndoItem")->trigger();
        // Taken at the far end of the history, before the redo steps lead back.
        record.undoneAll = observe();
        // With two steps undone earlier and three undone here, five could be redone; stopping at
        // three comes back to where the step began.
        for (; reachable(bar, "RedoItem") && record.redone < record.undone; ++record.redone)
            findAction(bar, "RedoItem")->trigger();
        done << QString("元に戻す %1 times, やり直し %2 times").arg(record.undone).arg(record.redone);
        return true;
    }
    if (step.kind == "clipboard") {
        const QString text = randomClipboardText(rng);
        QGuiApplication::clipboard()->setText(text);
        // Line ends and tabs are written as escapes so that the entry stays on one line of the
        // transcript.
        done << "clipboard holds \"" + QString(text.left(60)).replace('\t', "\\t").replace('\r', "\\r").replace('\n', "\\n") + "\"";
        return true;
    }
    if (step.kind == "field") {
        // A field of any child window: typed over, then Enter.
        for (QMdiSubWindow* window : form_->mdiArea()->subWindowList()) {
            if (window->isHidden() || !window->widget()) continue;
            auto* edit = window->widget()->findChild<QLineEdit*>(target);
            if (!edit || !edit->isVisible() || !edit->isEnabled()) continue;
            const QString before = edit->text();
            bool isNumber = false;
            // What the field holds decides what is typed: over "12.5" goes an entry for numbers,
            // over a word or an empty field a name.
            before.toDouble(&isNumber);
            const QString text = isNumber ? randomEntry(rng, before, 0, 0) : randomName(rng);
            record.textChanged = text != before;
            done << "typed \"" + text.left(40) + "\" over \"" + before.left(40) + "\", Enter";
            edit->setFocus(Qt::MouseFocusReason);
            // With everything selected, insert replaces the old text, and it respects the field's
            // validator and maximum length.
            edit->selectAll();
            edit->insert(text);
            if (edit) QTest::keyClick(edit, Qt::Key_Return);
            return true;
        }
        return false;
    }
    QMdiSubWindow* window = childWindow(step.target);
    if (!window) return false;
    // Input sent to the window may close and delete it. The guarded pointer is then null, and it
    // is tested before more input is sent.
    QPointer<QWidget> form = window->widget();
    if (step.kind == "activate") {
        form_->mdiArea()->setActiveSubWindow(window);
    } else if (step.kind == "close") {
        window->close();
    } else if (step.kind == "minimize") {
        if (!minimizable(window)) return false;
        // The step works both ways: a minimised window is restored.
        if (window->isMinimized())
            window->showNormal();
        else
            window->showMinimized();
    } else if (window->isMinimized() && step.kind != "key") {
        return false;  // only the title bar is there: nothing inside to click or focus
    } else if (step.kind == "click") {
        clickAround(form, rng, done, rng.between(1, 3));
    } else if (step.kind == "drag") {
        QList<QLabel*> pictures;
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->isVisible() && !label->pixmap().isNull()) pictures.push_back(label);
        // Drags go to a picture if the form shows one, otherwise to the form itself.
        QWidget* area = pictures.isEmpty() ? form.data() : pictures[rng.below(static_cast<int>(pictures.size()))];
        // At least 1 goes to below, which needs n > 0, even if the area has no width or height.
        auto point = [&] { return QPoint(rng.below(std::max(area->width(), 1)), rng.below(std::max(area->height(), 1))); };
        const Qt::MouseButton button = rng.chance(70) ? Qt::LeftButton : Qt::RightButton;
        done << QString("drag on %1").arg(area->objectName());
        QTest::mousePress(area, button, {}, point());
        // area lies in the form, so it is gone once form is null; the press or any move may have
        // led to that.
        for (int i = rng.between(1, 4); i > 0 && form; --i) QTest::mouseMove(area, point());
        if (form) QTest::mouseRelease(area, button, {}, point());
    } else if (step.kind == "button") {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled()) buttons.push_back(button);
        if (buttons.isEmpty()) return false;
        QAbstractButton* button = buttons[rng.below(static_cast<int>(buttons.size()))];
        done << "button " + button->text();
        button->click();
    } else if (step.kind == "key") {
        // Ctrl+V stands twice and so comes up two times in 14. Keys are drawn by index: a change
        // of order or number here changes what kept steps press.
        static const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Delete, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}}, {Qt::Key_Right, Qt::ShiftModifier},
            {Qt::Key_Return, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Tab, {}}, {Qt::Key_PageDown, {}},
            {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_A, {}}, {Qt::Key_F2, {}}};
        const auto& [key, modifiers] = keys[static_cast<std::size_t>(rng.below(static_cast<int>(keys.size())))];
        // Keys go to the window the user turned to: it becomes the active one,
        // and they reach the widget that has the focus then (in a minimised
        // window, which shows only its title bar, the frame).
        form_->mdiArea()->setActiveSubWindow(window);
        // Read after the activation, which may move the focus. If the focus is outside this form
        // or nowhere, the form itself gets the key.
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = window->isMinimized() ? window
                          : focus && form->isAncestorOf(focus) ? focus
                                                               : form.data();
        done << QKeySequence(key | modifiers).toString() + " to " +
                    (target == window ? QString("the minimised frame")
                     : target == form ? QString("the window")
                                      : target->objectName());
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    } else if (auto* data = qobject_cast<TfrmData*>(form.data())) {
        QTableView* grid = data->sgDataGrid;
        const AppState& s = form_->state();
        auto cellPoint = [&](int x, int y) {
            const QModelIndex index = data->model()->cell(x, y);
            // The scroll must come first: visualRect gives the place in the viewport as it is
            // scrolled now, and a cell out of view has no point to click.
            grid->scrollTo(index);
            return grid->visualRect(index).center();
        };
        // Cells count from 1. The braces fix the order of the two draws, x before y, so a seed
        // means the same cell everywhere.
        auto randomCell = [&] { return std::pair<int, int>{rng.between(1, s.XCount), rng.between(1, s.YCount)}; };
        if (step.kind == "cell") {
            // One time in 20 a column header, one in 20 the space below the rows, otherwise a
            // cell.
            const int where = rng.below(20);
            if (where == 0) {  // a column number
                QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                                   QPoint(rng.below(std::max(grid->horizontalHeader()->width(), 1)), 5));
            } else if (where == 1) {  // below the last row, if there is room
                const QPoint p(rng.below(std::max(grid->viewport()->width(), 1)), grid->viewport()->height() - 2);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
            } else {
                const auto [x, y] = randomCell();
                done << QString("double click on cell %1,%2").arg(x).arg(y);
                const QPoint p = cellPoint(x, y);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
                if (form) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
            }
        } else if (step.kind == "select") {
            const auto [x1, y1] = randomCell();
            done << QString("click on cell %1,%2").arg(x1).arg(y1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(x1, y1));
            // In 60 of 100 cases a shift click follows, extending the selection from the first
            // cell to the second.
            if (rng.chance(60) && form) {
                const auto [x2, y2] = randomCell();
                done << QString("shift click on cell %1,%2").arg(x2).arg(y2);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(x2, y2));
            }
        } else if (step.kind == "focus") {
            // Leaving a field makes it take what was typed, so moving the focus is a step of its
            // own. The grid is always among the targets, so the list is not empty.
            QList<QWidget*> targets;
            for (QLineEdit* edit : data->findChildren<QLineEdit*>()) targets.push_back(edit);
            targets.push_back(grid);
            QWidget* target = targets[rng.below(static_cast<int>(targets.size()))];
            done << "focus to " + target->objectName();
            target->setFocus(Qt::MouseFocusReason);
        } else {
            return false;
        }
    } else {
        // An unknown kind, or a cell, select or focus step aimed at a window that is not a Data
        // View.
        return false;
    }
    return true;
}

// A snapshot of what the user sees and what the program holds, side by side. It is taken before
// and after each step, at the far end of a history step and after a recovery.
Observation Walker::observe() {
    Observation o;
    if (!form_) return o;
    o.mainWindow = form_->isVisible();
    o.caption = form_->windowTitle();
    collectMenu(form_->menuBar()->actions(), {}, o.menu);
    // A dialog still open when the snapshot is taken is noted with its class and title.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) o.modal = classOf(modal) + " \"" + modal->windowTitle() + "\"";

    TfrmData* data = nullptr;
    // The Data View must be found first, because its generation is what the second loop compares
    // the other views with, and it may stand anywhere in the list.
    for (QMdiSubWindow* window : form_->mdiArea()->subWindowList()) {
        if (window->isHidden() || !window->widget()) continue;
        o.children << classOf(window->widget());
        if (auto* d = qobject_cast<TfrmData*>(window->widget())) data = d;
    }
    if (data) o.generation = data->property(GenerationProperty).toInt();
    for (QMdiSubWindow* window : form_->mdiArea()->subWindowList()) {
        if (window->isHidden() || !window->widget() || window->widget() == data) continue;
        if (window->widget()->property(GenerationProperty).toInt() != o.generation)
            o.staleViews << classOf(window->widget());
    }

    const AppState& s = form_->state();
    o.modified = s.Modified;
    o.maskActive = s.MaskActive;
    o.dataViewOpen = s.DataViewOpen;
    // The program's own record of open views, next to the windows actually found in o.children.
    o.openFlags = {{"TfrmPlaneMap", s.PlaneMapOpen}, {"TfrmRelief", s.ReliefOpen}, {"TfrmSurface", s.SurfaceOpen},
                   {"TfrmHistogram", s.HistogramOpen}, {"TfrmScattergram", s.ScattergramOpen}};
    o.filePath = s.FilePath;
    o.fileTitle = s.FileTitle;
    o.xCount = s.XCount;
    o.yCount = s.YCount;
    o.content = contentOf(s);
    o.mask = maskOf(s);
    // Asked of the session's menu state, not of the menu items listed above.
    o.canUndo = form_->session().Menu.enabled(menu::UndoItem);
    o.canRedo = form_->session().Menu.enabled(menu::RedoItem);

    // The Data View shows the header and the values.
    if (data) {
        // The whole texts are compared; only the message is cut to 40 characters.
        auto expect = [&](const QString& what, const QString& shown, const QString& held) {
            if (shown != held) o.dataViewMismatch << what + " shows \"" + shown.left(40) + "\", the dataset holds \"" + held.left(40) + "\"";
        };
        expect("edtRegionName", data->edtRegionName->text(), QString::fromStdString(s.RegionName));
        expect("edtVariableName", data->edtVariableName->text(), QString::fromStdString(s.VariableName));
        expect("edtUnitName", data->edtUnitName->text(), QString::fromStdString(s.UnitName));
        expect("lblArraySize", data->lblArraySize->text(), QString("%1 × %2").arg(s.XCount).arg(s.YCount));
        o.sizeTexts = {data->edtXSize->text(), data->edtYSize->text()};
        for (const auto& [edit, size] : {std::pair{data->edtXSize, s.XSizeKm}, std::pair{data->edtYSize, s.YSizeKm}}) {
            // A size being typed is taken (or refused) when the field is left.
            if (edit == data->focusWidget()) continue;
            const auto shown = parseNumber(edit->text().toStdString());
            // Compared as numbers, so "12.50" agrees with 12.5. The parsed value is narrowed to
            // float first, since 0.1 as a double differs from 0.1 as a float. If they still
            // differ, expect lets the text pass when it is exactly how the held size is written,
            // because that text may be rounded.
            if (!shown || !sameFloat(static_cast<float>(*shown), size))
                expect(edit->objectName(), edit->text(), QString::fromStdString(FormatValue(size)));
        }
        const DataGridModel* model = data->model();
        // Cells are sampled only if the grid has the dataset's size; otherwise the model could be
        // asked for cells it does not have.
        if (model->columnCount() != s.XCount || model->rowCount() != s.YCount)
            o.dataViewMismatch << QString("the grid has %1 x %2 cells").arg(model->columnCount()).arg(model->rowCount());
        else {
            // Seeded with the content, so the same dataset has the same 12 cells checked each
            // time, and the step's own random numbers are left alone.
            Rng cells(o.content);
            for (int i = 0; i < 12; ++i) {
                const int x = cells.between(1, s.XCount), y = cells.between(1, s.YCount);
                expect(QString("cell %1,%2").arg(x).arg(y), model->data(model->cell(x, y), Qt::DisplayRole).toString(),
                       QString::fromStdString(FormatCell(s.Data[x][y])));
            }
        }
    }
    return o;
}

// Reads the saved file back and compares it with the dataset in memory, which must still be the
// one saved. Only the first difference is reported.
void Walker::checkSavedDataset(const QString& path, std::vector<Failure>& failures) {
    const AppState& s = form_->state();
    try {
        const DataFile file = readDataFile(path.toStdString());
        const Header& h = file.header;
        // Sizes are compared as FormatValue writes them, as the cells are below, so a difference
        // beyond the digits it writes does not count.
        const bool header = h.RegionName == s.RegionName && h.VariableName == s.VariableName && h.UnitName == s.UnitName &&
                            h.HeaderFlag == s.HeaderFlag && h.XCount == s.XCount && h.YCount == s.YCount &&
                            FormatValue(h.XSizeKm) == FormatValue(s.XSizeKm) &&
                            FormatValue(h.YSizeKm) == FormatValue(s.YSizeKm);
        if (!header) {
            failures.push_back({"save-content", "the saved file's header is not the dataset's: " + path.toStdString()});
            // Without equal counts the loop below could ask the file for cells it does not hold.
            return;
        }
        for (int y = 1; y <= s.YCount; ++y)
            for (int x = 1; x <= s.XCount; ++x)
                if (FormatValue(file.at(x, y)) != FormatValue(s.Data[x][y])) {
                    failures.push_back({"save-content", "the saved file's cell " + std::to_string(x) + "," +
                                                            std::to_string(y) + " is " + FormatValue(file.at(x, y)) +
                                                            ", the dataset's " + FormatValue(s.Data[x][y])});
                    return;
                }
    } catch (const std::exception& e) {
        failures.push_back({"save-content", "the saved file does not read back: " + std::string(e.what())});
    }
}

std::vector<Failure> Walker::run(const Step& step) {
    // Logged before anything is done, so that a step which brings the program down is already
    // known.
    log_(step);
    Rng rng(step.seed);
    StepRecord record;
    record.step = step;
    record.before = observe();
    record.filesBefore = pool_.scan();
    // Events and pages from before, such as those of a restart, do not belong to this step.
    events_.clear();
    browserPages_.clear();
    recording_ = true;
    // The user turns to the main window, which a window manager would have
    // activated again when the last dialog closed (the offscreen platform
    // does not); the child window it activates then is this step's event.
    if (form_->isVisible() && QApplication::activeWindow() != form_.get()) {
        form_->activateWindow();
        (void)QTest::qWaitForWindowActive(form_.get(), 1000);
    }
    answerer_.begin(rng);
    record.done = perform(step, rng, record);
    // What the step left to the event loop: deferred deletions, posted work.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    recording_ = false;
    // The answerer stays on through the rounds above, because posted work may open a dialog as
    // well.
    record.dialogs = answerer_.end();
    record.windowEvents = events_;
    record.browserPages = browserPages_;
    record.guideFile = form_->session().GuideFile;
    record.after = observe();
    record.filesAfter = pool_.scan();

    std::vector<Failure> failures = model_.follow(record);
    if (!answerer_.stuck().isEmpty()) failures.push_back({"stuck", answerer_.stuck().toStdString()});
    // This has to come before the restart below, which replaces the form whose dataset is
    // compared.
    if (!record.datasetSavedTo.isEmpty()) checkSavedDataset(record.datasetSavedTo, failures);

    transcript_.clear();
    if (!record.done) transcript_.push_back("(nothing to do)");
    if (!record.acts.isEmpty()) transcript_.push_back(record.acts.join(", "));
    for (const DialogEvent& e : record.dialogs) transcript_.push_back(e.describe());
    restartedNow_ = !record.after.mainWindow;
    if (restartedNow_) {
        // Exit: the program is started again.
        if (step.kind == "menu" && !ending_.contains(QString::fromStdString(step.target)))
            ending_ << QString::fromStdString(step.target);
        // The old window goes first: startProgram builds the new one before its assignment would
        // delete the old, and two would be alive together.
        stopProgram();
        startProgram();
        ++restarts_;
    }
    return failures;
}

// Memory figures, taken only with no dataset and no child window, so that those of different steps
// can be compared. Otherwise std::nullopt.
std::optional<MemoryFigures> Walker::quiescentFigures(int step) const {
    if (!form_ || model_.dataset() || !form_->mdiArea()->subWindowList().isEmpty()) return std::nullopt;
    MemoryFigures f;
    f.step = step;
    // The C library's free memory goes back to the system first: the resident
    // size is then what the program holds, not the high-water mark of its
    // largest dataset. (Under the sanitizers their allocator keeps its own.)
    malloc_trim(0);
    f.rssKb = residentKb();
    // The sanitizer allocator's live bytes, or else the C library's.
    f.heapKb = static_cast<long>((__sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes()
                                                                          : mallinfo2().uordblks) / 1024);
    const QWidgetList widgets = QApplication::allWidgets();
    f.widgets = static_cast<int>(widgets.size());
    for (const QWidget* widget : widgets) {
        const QWidget* window = widget->window();
        // Each widget is counted under its top-level window, by class and object name, so growth
        // can be traced to the window that causes it.
        QString name = classOf(window);
        if (!window->objectName().isEmpty()) name += " " + window->objectName();
        ++f.widgetsByWindow[name.toStdString()];
    }
    f.fresh = restartedNow_;
    return f;
}

// Waits until the pending recovery file is written and returns what the dataset was, for
// recoverAfterKill to compare with after the next start.
KilledDataset Walker::awaitRecoveryFile(std::vector<Failure>& failures) {
    const AppState& s = form_->state();
    KilledDataset killed{model_.dataset() && s.Modified, contentOf(s), maskOf(s), s.FilePath};
    // Written 2 s after the last change; the timer stops once it is.
    for (QDeadlineTimer deadline(60000); form_->recovery().pending() && !deadline.hasExpired();) QTest::qWait(50);
    const std::string& own = form_->recovery().files().ownPath();
    // Wrong both ways: unsaved changes without a file, and a file although nothing is unsaved.
    if (std::filesystem::exists(own) != killed.unsaved)
        failures.push_back({"recovery-written", std::string(killed.unsaved ? "no recovery file holds" : "a recovery file is left with") +
                                                    " the unsaved changes before the kill: " + own});
    return killed;
}

// Has the new program make its recovery offer, answers yes, and compares the result with what
// awaitRecoveryFile noted.
std::vector<Failure> Walker::recoverAfterKill(const KilledDataset& killed) {
    std::vector<Failure> failures;
    auto fail = [&](const std::string& id, const std::string& message) { failures.push_back({id, message}); };
    QString asked;
    // Set up before the offer, because a modal dialog holds up offerRecovery until it is answered.
    // asked stays empty if no dialog comes.
    testing::answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        asked = box ? box->text() : classOf(modal);
        if (box)
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "はい") return button->click();
    });
    form_->offerRecovery();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // If no question came, the answer is still waiting and would be given to some later dialog.
    testing::dropUnusedModalAnswers();
    const Observation o = observe();
    if (!killed.unsaved) {
        if (!asked.isEmpty()) fail("recovery-offer", "nothing was unsaved, yet the start asked: " + asked.toStdString());
        if (o.generation) fail("recovery-offer", "nothing was unsaved, yet a dataset opened at the start");
        return failures;
    }
    // The beginning with the file's path and the end are checked; what stands between them is left
    // open. Of the checks that follow, only the first that fails is reported, since the content
    // means little if another question was asked.
    const QString question = "前回終了したときに保存されていなかった変更があります（" + QString::fromStdString(killed.filePath) + "、";
    if (!asked.startsWith(question) || !asked.endsWith("）。復元しますか？"))
        fail("recovery-offer", "the start after the kill asked \"" + asked.toStdString() + "\", not the recovery of " +
                                   killed.filePath);
    else if (o.content != killed.content || o.mask != killed.mask)
        fail("recovery-content", std::string("the dataset restored is not the one killed: its ") +
                                     (o.content != killed.content ? "header or values differ" : "mask differs"));
    else if (!o.modified || !o.caption.startsWith("*") || o.filePath != killed.filePath)
        fail("recovery-content", "the dataset restored is not marked as unsaved from " + killed.filePath + ": \"" +
                                     o.caption.toStdString() + "\"");
    return failures;
}

}  // namespace tessel2::monkey
