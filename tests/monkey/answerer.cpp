/*
 * Plays the user for whatever menu, message box, file dialog or other modal window the program
 * under test puts up, and keeps a log of what it did. The timer calls poll(), which finds the
 * topmost such window and queues one answer for it; answer() then sorts it by type and hands it to
 * the method for that type. Between begin() and end() the caller's random generator drives each
 * choice; outside that span poll() does nothing. A window that stays open is answered again, so
 * the running count answers_ makes the answers plainer and at last forces the window shut.
 */
#include "monkey/answerer.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "monkey/pool.h"

namespace tessel2::monkey {

namespace {

// Answers in a step before the walk only closes dialogs, and before it gives up.
constexpr int FreeAnswers = 40;
// Both limits are compared with >, so answers 1 to 40 are free, 41 to 150 only try to close, and
// the 151st is the first to force the window shut.
constexpr int MostAnswers = 150;

// Searches all descendants, not just direct children. Visibility is judged relative to parent, so
// the result does not depend on whether parent itself is on screen.
template <typename T>
QList<T*> usable(QWidget* parent) {
    QList<T*> found;
    for (T* w : parent->findChildren<T*>())
        if (w->isVisibleTo(parent) && w->isEnabled()) found.push_back(w);
    return found;
}

// Line edits the user types into: not the inner edit of a spin or combo box.
QList<QLineEdit*> typedFields(QWidget* parent) {
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : usable<QLineEdit>(parent))
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) && !qobject_cast<QComboBox*>(edit->parentWidget()))
            fields.push_back(edit);
    return fields;
}

QList<QPushButton*> pushButtons(QWidget* parent) { return usable<QPushButton>(parent); }

// Without CustomizeWindowHint the window gets its default title bar, close box included; with it,
// the box is there only if asked for by name.
bool hasCloseBox(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
}

// Keys go to the widget that has the focus inside the window, as real typing does; a window
// without one takes them itself.
QWidget* keyTarget(QWidget* window) {
    QWidget* focus = window->focusWidget();
    return focus && window->isAncestorOf(focus) ? focus : window;
}

bool isOpen(const QPointer<QWidget>& w) { return w && w->isVisible(); }

// Seven significant digits, with an exponent once the number needs more: 1234.5 stays "1234.5",
// while 12345678 becomes "1.234568e+07".
QString numberText(double v) { return QString::number(v, 'g', 7); }

// The '&' that marks a shortcut letter is dropped first, so "&Cancel" matches as well.
bool isCancelText(const QString& text) {
    QString t = text;
    t.remove('&');
    return t == "Cancel" || t == "ｷｬﾝｾﾙ" || t == "キャンセル" || t == "取消" || t.contains("Cancel", Qt::CaseInsensitive);
}

}  // namespace

// Drops the namespaces: "a::b::Dialog" gives "Dialog". Without a colon lastIndexOf() returns -1,
// so mid(0) keeps the whole name.
QString shortClassName(const QObject* object) {
    const QString name = object->metaObject()->className();
    return name.mid(name.lastIndexOf(':') + 1);
}

// Builds one log line, such as [QMessageBox "Title" error "text"] Esc -> closed. The accepted flag
// is shown only for a closed window, since it means nothing before that.
QString DialogEvent::describe() const {
    QString s = "[" + className + " \"" + title + "\"";
    if (kind == Message) s += " " + QString(icon == QMessageBox::Critical ? "error " : "") + "\"" + text.left(80) + "\"";
    s += "] " + answer;
    if (!chosen.isEmpty()) s += " file=\"" + chosen + "\"";
    s += closed ? (accepted ? " -> accepted" : " -> closed") : " -> still open";
    if (!file.isEmpty()) s += " (" + file + ")";
    return s;
}

// An entry for a careless user, drawn with weights 35, 35, 20 and 10 from four groups. Text that
// does not read as a number, an empty field included, gets a whole number in place of a near
// value.
QString randomEntry(Rng& rng, const QString& current, int xCount, int yCount) {
    bool isNumber = false;
    const double v = current.trimmed().toDouble(&isNumber);
    switch (rng.weighted({35, 35, 20, 10})) {
    case 0: {  // a valid-looking value near what is shown
        if (!isNumber) return QString::number(rng.between(1, 100));
        // For v = 10 the choices are 10, 20, 5, 11, 9, 10, -10 and 100.5. The bound given to
        // below() must match the length of this array.
        const double near[] = {v, v * 2, v / 2, v + 1, v - 1, std::round(v), -v, v * 10 + 0.5};
        return numberText(near[rng.below(8)]);
    }
    case 1: {  // the edges
        // Beside the grid's own counts stand values at the limits of number types: 2147483648 is
        // one more than a 32-bit int holds, 3.4e38 is just under the largest float and 1e-45 is
        // near the smallest. Counts of 0 are raised to 1.
        const QStringList edges = {"0", "1", "-1", "1200", "1201", "-5", QString::number(std::max(xCount, 1)),
                                   QString::number(std::max(yCount, 1)), "99999", "1e30", "-1e30", "1e-30",
                                   "2147483648", "0.5", "", "-0", "3.4e38", "1e-45"};
        return edges[rng.below(static_cast<int>(edges.size()))];
    }
    case 2: {  // no number
        const QStringList words = {"abc", "1.2.3", "１２", "nan", "inf", "-", ".", " 5", "5 ", "1,5",
                                   "0x10", "1e", "--1", "1e400", "+", "五", "\t"};
        return words[rng.below(static_cast<int>(words.size()))];
    }
    default:  // long
        // The first argument is the repeat count. A run of nines is a finite double up to 308
        // digits and overflows from 309 on, so both cases occur.
        return rng.chance(50) ? QString(rng.between(20, 400), '9') : QString(rng.between(50, 400), QChar(0x6A19));
    }
}

// The cooperative user's entry: from 10 it gives 20, 5, 11, 9 or 15, so a sensible value mostly
// stays plausible. There is no group of edge values or words here.
QString nearEntry(Rng& rng, const QString& current) {
    bool isNumber = false;
    const double v = current.trimmed().toDouble(&isNumber);
    if (!isNumber) return QString::number(rng.between(1, 100));
    const double near[] = {v * 2, v / 2, v + 1, v - 1, std::round(v * 1.5)};
    return numberText(near[rng.below(5)]);
}

// The entries differ in what they strain: empty text, a tab and a line break, an emoji that takes
// two UTF-16 units, path separators and wildcards, the parent folder "..", and 300 letters in a
// row.
QString randomName(Rng& rng) {
    const QStringList names = {"",         "a",        "標高",        "富士山 北麓", "m",          "ｋｍ",
                               "x\ty",     "line\r\nbreak", "€ 😀",   "~\\/:*?\"<>|", QString(300, 'n'), "..",
                               "テスト地域", "0",        "-1"};
    return names[rng.below(static_cast<int>(names.size()))];
}

// The timer runs for the object's whole life and is its child, so it is deleted with it. Being an
// event loop timer, it also fires inside the nested loop of a modal exec(), which is what lets a
// blocked caller go on.
Answerer::Answerer(Pool& pool) : pool_(pool), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &Answerer::poll);
    timer_->start(1);
}

Answerer::~Answerer() = default;

// Keeps a pointer to rng, which must therefore live until end(). The user's temper is drawn once
// and holds for every answer of the step. stuck_ is cleared here and not in end(), so it can still
// be read after the step.
void Answerer::begin(Rng& rng) {
    rng_ = &rng;
    cooperative_ = rng.chance(65);
    answers_ = 0;
    stuck_.clear();
    events_.clear();
}

std::vector<DialogEvent> Answerer::end() {
    // Stops poll() and also disarms an answer already queued, which checks rng_ before it runs.
    rng_ = nullptr;
    return std::move(events_);
}

void Answerer::poll() {
    if (pending_ || !rng_) return;
    // A popup lies over any modal dialog and takes its input, so it has to be answered first. Qt
    // counts a visible popup as active, so a menu passes the activation test below.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::activeModalWidget();
    if (!target || !target->isVisible()) return;
    // A user answers the window that has the keyboard, which a window manager
    // gives a dialog as it comes up and again when the one over it closes;
    // the offscreen platform does the first late and never the second. A
    // dialog answered before that would take the answer otherwise, by chance:
    // a file dialog whose name box lacks the focus keeps the entry selected in
    // its list and returns that, not the name typed.
    if (!target->isActiveWindow()) {
        // Only asks for the activation and leaves; a later poll finds the window active and
        // answers it. This does not count as an answer.
        target->activateWindow();
        return;
    }
    // The answer runs from the event loop, not from this timer: a dialog it
    // brings up is then answered by the next poll.
    pending_ = true;
    // The window may be closed or deleted before the queued call runs, hence the QPointer and the
    // second check of all conditions.
    QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(target)] {
        // Cleared before answer(), not after it: an answer that opens another modal dialog does
        // not return until that one closes, and with pending_ still set poll() would never answer
        // it.
        pending_ = false;
        if (isOpen(w) && w->isActiveWindow() && rng_) answer(w);
    });
}

void Answerer::answer(QWidget* modal) {
    ++answers_;
    if (auto* menu = qobject_cast<QMenu*>(modal)) return answerPopup(menu);
    // Reserves this window's place in the log before answering, so that dialogs opened by the
    // answer are listed after it. The place is kept as an index because their entries may make the
    // vector reallocate, which would leave a reference dangling.
    events_.push_back({});
    const std::size_t index = events_.size() - 1;
    DialogEvent event;
    event.className = shortClassName(modal);
    event.title = modal->windowTitle();
    QPointer<QWidget> w = modal;
    if (answers_ > MostAnswers) {
        // However answered, it stays: a fault of its own. Out of it all the same.
        if (stuck_.isEmpty()) stuck_ = event.className + " \"" + event.title + "\" does not close";
        // done() ends the dialog without passing through reject() or a close event, either of
        // which a dialog can use to stay open.
        event.answer = "forced shut";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->hide();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Message boxes and file dialogs are QDialogs too, so they are tested before the general
        // branch. They also come before the FreeAnswers test, as their own methods apply that
        // limit.
        event.kind = DialogEvent::Message;
        event.text = box->text();
        event.icon = box->icon();
        answerMessage(box, event);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        event.kind = DialogEvent::File;
        event.saveMode = files->acceptMode() == QFileDialog::AcceptSave;
        answerFile(files, event);
    } else if (answers_ > FreeAnswers) {
        escape(modal, event);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        answerDialog(dialog, event);
    } else {
        escape(modal, event);
    }
    // A deleted window counts as closed, but its result can no longer be read, so accepted then
    // keeps its default.
    event.closed = !isOpen(w);
    if (event.closed && w)
        if (auto* dialog = qobject_cast<QDialog*>(w.data())) event.accepted = dialog->result() == QDialog::Accepted;
    if (event.closed && w && event.kind == DialogEvent::File && event.accepted) {
        // Asks the dialog what it really returned, which can differ from the typed text in chosen.
        // Of several files the first is logged.
        const QStringList selected = static_cast<QFileDialog*>(w.data())->selectedFiles();
        if (!selected.isEmpty()) event.file = selected.constFirst();
    }
    events_[index] = event;
}

// The weights stand for a random button, Esc, the close box and Enter. The cooperative user mostly
// takes the default by Enter, the other mostly a random button; past FreeAnswers it is Esc for
// both.
void Answerer::answerMessage(QMessageBox* box, DialogEvent& event) {
    QPointer<QMessageBox> b = box;
    const QList<QAbstractButton*> buttons = box->buttons();
    const int how = answers_ > FreeAnswers ? 1 : cooperative_ ? rng_->weighted({40, 5, 5, 50}) : rng_->weighted({70, 15, 10, 5});
    if (how == 0 && !buttons.isEmpty()) {
        QAbstractButton* button = buttons[rng_->below(static_cast<int>(buttons.size()))];
        event.answer = "button " + button->text();
        button->click();
    } else if (how == 1 || buttons.isEmpty()) {
        event.answer = "Esc";
        QTest::keyClick(box, Qt::Key_Escape);
    } else if (how == 2) {
        event.answer = "close box";
        box->close();
    } else {
        event.answer = "Enter";
        QTest::keyClick(keyTarget(box), Qt::Key_Return);
    }
    // Read only while the box still exists, since the answer may have deleted it. With no clicked
    // button this gives NoButton.
    if (b && !b->isVisible()) event.button = b->standardButton(b->clickedButton());
}

void Answerer::answerFile(QFileDialog* dialog, DialogEvent& event) {
    if (answers_ > FreeAnswers || rng_->chance(cooperative_ ? 4 : 12)) return escape(dialog, event);
    const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
    if (save) {
        // The name the program proposes is passed on, so the pool can take it into account; an
        // empty string means there was none.
        const QStringList proposedFiles = dialog->selectedFiles();
        const std::string proposed = proposedFiles.isEmpty() ? "" : proposedFiles.constFirst().toStdString();
        event.chosen = QString::fromStdString(pool_.chooseSave(*rng_, proposed));
        event.answer = "save as";
    } else if (dialog->fileMode() == QFileDialog::Directory) {
        event.chosen = QString::fromStdString(pool_.chooseFolder(*rng_));
        event.answer = "open folder";
    } else if (dialog->fileMode() == QFileDialog::ExistingFiles) {
        // Several names are typed each in quotes, as the dialog writes them.
        const int count = rng_->weighted({50, 35, 15}) + 1;
        // The weighted draw gives 0, 1 or 2, so one to three files are asked for. The quoting
        // below goes by the number of names returned, and a single name is typed bare.
        const std::vector<std::string> names = pool_.chooseOpenFiles(*rng_, dialog->nameFilters(), count);
        QStringList quoted;
        for (const std::string& name : names) quoted << "\"" + QString::fromStdString(name) + "\"";
        event.chosen = names.size() == 1 ? QString::fromStdString(names.front()) : quoted.join(' ');
        event.answer = "open files";
    } else {
        event.chosen = QString::fromStdString(pool_.chooseOpen(*rng_, dialog->nameFilters()));
        event.answer = "open";
    }
    // Typed into the name box, as a user does (selectFile leaves a box that has the focus alone).
    if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) {
        // This is the object name of the name box in Qt's own file dialog. A dialog without such a
        // box gets the name through selectFile() instead.
        edit->setFocus();
        edit->setText(event.chosen);
    } else
        dialog->selectFile(event.chosen);
    // accept() is protected in QFileDialog, so it is called by name as a slot. It may put up a
    // message box, such as a question about overwriting, and then returns only after a nested poll
    // has answered that.
    QMetaObject::invokeMethod(dialog, "accept");
}

// Tries to get out without going on: perhaps a click, then a Cancel button, else the close box or
// Esc. If nothing works the window stays open and a later poll tries again.
void Answerer::escape(QWidget* modal, DialogEvent& event) {
    QPointer<QWidget> w = modal;
    // A window that takes no answer until a picture is clicked (a polygon to
    // close, a point to pick): a click on it first. Not in a file dialog,
    // whose clicks would make folders and delete files.
    if (!qobject_cast<QFileDialog*>(modal) && rng_->chance(30)) {
        QStringList done;
        clickAround(modal, *rng_, done, 1);
        // The click is the answer only if it closed the window; otherwise the ways out below
        // follow.
        if (!isOpen(w)) {
            event.answer = done.join(", ");
            return;
        }
    }
    for (QPushButton* button : pushButtons(modal))
        if (isCancelText(button->text()) && rng_->chance(60)) {
            event.answer = "button " + button->text();
            button->click();
            return;
        }
    if (hasCloseBox(modal) && rng_->chance(50)) {
        event.answer = "close box";
        modal->close();
    } else {
        event.answer = "Esc";
        QTest::keyClick(keyTarget(modal), Qt::Key_Escape);
    }
    // Esc and the close event can both be ignored by the window, so the close box gets one more
    // try. The isOpen() test comes first because modal may have been deleted by now.
    if (isOpen(w) && hasCloseBox(modal)) {
        event.answer += ", close box";
        modal->close();
    }
}

// Changes a random part of the dialog's inputs and adds a note to done for each. Nothing is
// confirmed here; the caller presses the buttons afterwards.
void Answerer::fillFields(QDialog* dialog, QStringList& done) {
    // Without a counts_ callback both counts are 0, which randomEntry() turns into 1.
    const auto [xCount, yCount] = counts_ ? counts_() : std::pair<int, int>{0, 0};
    for (QLineEdit* edit : typedFields(dialog)) {
        if (edit->isReadOnly() || !rng_->chance(cooperative_ ? 15 : 50)) continue;
        const QString text = cooperative_ ? nearEntry(*rng_, edit->text()) : randomEntry(*rng_, edit->text(), xCount, yCount);
        edit->setFocus();
        edit->selectAll();
        // insert() replaces the selection and goes through the field's validator, as typing does,
        // while setText() would bypass it. The note therefore shows the text tried, which the
        // field may have refused.
        edit->insert(text);
        done << (edit->objectName().isEmpty() ? QString("field") : edit->objectName()) + "=\"" + text.left(24) + "\"";
    }
    const QList<QRadioButton*> radios = usable<QRadioButton>(dialog);
    if (!radios.isEmpty() && rng_->chance(50)) {
        QRadioButton* radio = radios[rng_->below(static_cast<int>(radios.size()))];
        radio->click();
        done << "radio " + radio->text();
    }
    // Each kind of widget is looked up when its turn comes, so a box that a radio button has just
    // enabled or hidden is judged by its present state.
    for (QCheckBox* box : usable<QCheckBox>(dialog))
        if (rng_->chance(25)) {
            box->click();
            done << "toggle " + box->text();
        }
    for (QComboBox* combo : usable<QComboBox>(dialog))
        if (combo->count() > 0 && rng_->chance(40)) {
            combo->setCurrentIndex(rng_->below(combo->count()));
            done << "choose " + combo->currentText();
        }
    for (QSpinBox* spin : usable<QSpinBox>(dialog))
        if (rng_->chance(40)) {
            // Both ends of the range are as likely to be picked as the random value between them.
            const int values[] = {spin->minimum(), spin->maximum(), rng_->between(spin->minimum(), spin->maximum())};
            spin->setValue(values[rng_->below(3)]);
            done << "spin " + QString::number(spin->value());
        }
}

// Clicks at random points, mostly on labels that show a picture if there are any. A click may
// close or delete the window, so each round first checks that it is still open.
void clickAround(QWidget* window, Rng& rng, QStringList& done, int clicks) {
    QPointer<QWidget> w = window;
    QList<QWidget*> pictures;
    for (QLabel* label : usable<QLabel>(window))
        if (!label->pixmap().isNull() && label->width() > 0 && label->height() > 0) pictures.push_back(label);
    for (int i = 0; i < clicks && isOpen(w); ++i) {
        QWidget* area = !pictures.isEmpty() && rng.chance(80) ? pictures[rng.below(static_cast<int>(pictures.size()))]
                                                              : window;
        const QPoint at(rng.below(std::max(area->width(), 1)), rng.below(std::max(area->height(), 1)));
        // The point is taken to window coordinates to find the widget really lying there, then
        // back to that widget's own. A click at 5,5 in a label placed at 20,30 is 25,35 in the
        // window, and 5,5 again for the label.
        const QPoint inWindow = area == window ? at : area->mapTo(window, at);
        QWidget* target = window->childAt(inWindow);
        if (!target) target = window;
        const Qt::MouseButton button = rng.chance(25) ? Qt::RightButton : Qt::LeftButton;
        done << QString("%1 click at %2,%3").arg(button == Qt::RightButton ? "right" : "left").arg(inWindow.x()).arg(inWindow.y());
        QTest::mouseClick(target, button, {}, target->mapFrom(window, inWindow));
    }
}

// Fills fields, perhaps clicks, then tries one way to finish. Each stage can close the dialog, so
// the next one runs only while it is still open.
void Answerer::answerDialog(QDialog* dialog, DialogEvent& event) {
    QPointer<QWidget> d = dialog;
    QStringList done;
    fillFields(dialog, done);
    // A dialog with a picture is answered by clicks on it too.
    bool hasPicture = false;
    for (QLabel* label : usable<QLabel>(dialog)) hasPicture = hasPicture || !label->pixmap().isNull();
    if (isOpen(d) && (hasPicture ? rng_->chance(80) : rng_->chance(8))) clickAround(dialog, *rng_, done, rng_->between(1, 5));
    if (isOpen(d)) {
        QList<QPushButton*> buttons = pushButtons(dialog);
        // The cooperative user presses a button that goes on, not Cancel.
        if (cooperative_) buttons.removeIf([](QPushButton* b) { return isCancelText(b->text()); });
        switch (cooperative_ ? rng_->weighted({60, 30, 4, 3, 3}) : rng_->weighted({35, 35, 10, 10, 10})) {
        case 0:
            done << "Enter";
            // The focus may be in a field just filled; a key the field does not use up reaches the
            // dialog, which presses its default button.
            QTest::keyClick(keyTarget(dialog), Qt::Key_Return);
            break;
        case 1:
            if (!buttons.isEmpty()) {
                QPushButton* button = buttons[rng_->below(static_cast<int>(buttons.size()))];
                done << "button " + button->text();
                button->click();
            }
            break;
        case 2:
            done << "Esc";
            QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
            break;
        case 3:
            if (hasCloseBox(dialog)) {
                done << "close box";
                dialog->close();
            }
            break;
        default:
            break;  // left open: answered again
        }
    }
    event.answer = done.join(", ");
}

void Answerer::answerPopup(QMenu* menu) {
    QList<QAction*> actions;
    // An entry that holds a submenu is left out, since triggering it runs no command.
    for (QAction* action : menu->actions())
        if (action->isEnabled() && action->isVisible() && !action->isSeparator() && !action->menu()) actions.push_back(action);
    DialogEvent event;
    event.kind = DialogEvent::Popup;
    event.className = shortClassName(menu);
    event.title = menu->title();
    if (!actions.isEmpty() && rng_->chance(70)) {
        QAction* action = actions[rng_->below(static_cast<int>(actions.size()))];
        event.answer = "choose " + action->text();
        // The menu is closed and the event stored before trigger(), because the action may open a
        // dialog and return only when that closes. A menu still open would be taken for the
        // topmost window, and the dialog's events would be logged ahead of the choice that caused
        // them.
        menu->close();
        events_.push_back(event);
        action->trigger();
        return;
    }
    event.answer = "Esc";
    menu->close();
    events_.push_back(event);
}

}  // namespace tessel2::monkey
