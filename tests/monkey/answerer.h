#pragma once

// Answers every modal dialog, message box, file dialog and popup menu that
// comes up while a step runs, by a random choice among what a user could do
// in it, and keeps a transcript of them. It knows dialogs only by what Qt
// tells of them (their line edits, radio buttons, check boxes, pictures and
// buttons), so a dialog added later is answered without a word here.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "monkey/step.h"

class QDialog;
class QFileDialog;
class QLineEdit;
class QMenu;
class QMessageBox;
class QTimer;
class QWidget;

namespace tessel2::monkey {

class Pool;

// One dialog met during a step and what the walk did in it.
struct DialogEvent {
    enum Kind { Message, File, Dialog, Popup } kind = Dialog;
    QString className;  // without namespace: "QMessageBox", "TfrmNew"
    QString title;
    QString text;           // a message box's text
    int icon = 0;           // a message box's QMessageBox::Icon
    bool saveMode = false;  // a file dialog that saves
    QString answer;         // what was done, for people
    QString chosen;         // a file dialog: the name chosen
    bool closed = false;    // the answer closed it
    bool accepted = false;  // it closed with QDialog::Accepted
    int button = 0;         // a message box: the QMessageBox::StandardButton that closed it
    QString file;           // an accepted file dialog: the file it returned

    QString describe() const;
};

// A value a user might type into a field now showing `current`: the value
// itself or one near it, an edge of the counts (0, 1, the dataset's counts,
// 1200, 1201, negatives, huge and tiny numbers), an empty field, text that
// is no number, a very long text.
QString randomEntry(Rng& rng, const QString& current, int xCount, int yCount);
// A valid-looking value near the one a field shows.
QString nearEntry(Rng& rng, const QString& current);
// A text for a name field: short names, Japanese, blanks, line breaks and
// tabs, characters CP932 lacks, a very long one.
QString randomName(Rng& rng);

class Answerer : public QObject {
    Q_OBJECT
public:
    explicit Answerer(Pool& pool);
    ~Answerer() override;

    // The dataset's counts, for entries at the edges.
    void setCounts(std::function<std::pair<int, int>()> counts) { counts_ = std::move(counts); }

    // A step starts: answer with this generator from now on.
    void begin(Rng& rng);
    // The step ended: what it met, in order.
    std::vector<DialogEvent> end();
    // Set when a dialog would not close however it was answered.
    const QString& stuck() const { return stuck_; }

    // Answers a modal dialog now (the walk's own acts use this too).
    void answer(QWidget* modal);

private:
    void poll();
    void answerMessage(QMessageBox* box, DialogEvent& event);
    void answerFile(QFileDialog* dialog, DialogEvent& event);
    void answerDialog(QDialog* dialog, DialogEvent& event);
    void answerPopup(QMenu* menu);
    // Closes a dialog the way that needs no answer: Cancel, Esc, close box.
    void escape(QWidget* modal, DialogEvent& event);
    void fillFields(QDialog* dialog, QStringList& done);

    Pool& pool_;
    QTimer* timer_;
    Rng* rng_ = nullptr;
    // Most steps are taken by a user who mostly accepts what a dialog
    // proposes and goes on; the others by one who tries everything.
    bool cooperative_ = true;
    bool pending_ = false;
    int answers_ = 0;  // in this step
    QString stuck_;
    std::vector<DialogEvent> events_;
    std::function<std::pair<int, int>()> counts_;
};

// Clicks at random points of a window: mostly on a picture it shows, else
// anywhere; the release goes to the widget under the point (the window
// itself where none is). Left, now and then right, button. What was done
// goes to `done`.
void clickAround(QWidget* window, Rng& rng, QStringList& done, int clicks);

// The class name without its namespace.
QString shortClassName(const QObject* object);

}  // namespace tessel2::monkey
