#pragma once

// The walk itself: the real main window, driven through the entry points a
// user has (enabled menu items, clicks, cell edits, typing, the clipboard,
// closing windows), every dialog answered by the Answerer, and the Model's
// checks after every step.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "monkey/answerer.h"
#include "monkey/model.h"
#include "monkey/pool.h"
#include "monkey/step.h"

class QMdiSubWindow;

namespace tessel2 {
class TMainForm;
class TfrmData;
}  // namespace tessel2

namespace tessel2::monkey {

// Memory and objects at a point of the walk where no dataset is open.
struct MemoryFigures {
    int step = 0;
    long rssKb = 0;
    long heapKb = 0;  // live bytes: the sanitizer allocator's, else the C library's
    int widgets = 0;
    // The widgets by the window they belong to ("TdlgHist1", "QMenu FileItem").
    std::map<std::string, int> widgetsByWindow;
    bool fresh = false;  // taken as the program started again (Exit ended it in this step)
};

// A walk's dataset as the program holds it when it is killed: what its
// recovery file must give back on the next start.
struct KilledDataset {
    bool unsaved = false;  // a dataset is open with changes that wait to be saved
    std::uint64_t content = 0, mask = 0;
    std::string filePath;
};

class Walker : public QObject {
    Q_OBJECT
public:
    // `log` receives every step before it runs (a crash leaves it complete).
    Walker(Pool& pool, std::function<void(const Step&)> log);
    ~Walker() override;

    // Picks the next step from what the window offers now.
    Step choose(Rng& walk);
    // Runs a step, then checks every promise. The failures of the step, if any.
    std::vector<Failure> run(const Step& step);

    // What the last step met: its dialogs and what was done in them.
    const std::vector<QString>& transcript() const { return transcript_; }
    int restarts() const { return restarts_; }
    const QStringList& unknownItems() const { return model_.unknownItems(); }
    // At a step without dataset: note the figures.
    std::optional<MemoryFigures> quiescentFigures(int step) const;

    // Before a kill: waits until the recovery file holds what waits to be
    // saved (a failure when it does not come), and tells what it holds.
    KilledDataset awaitRecoveryFile(std::vector<Failure>& failures);
    // The program started again after the kill: the question at start,
    // answered はい, must give the dataset back exactly, modified; with
    // nothing unsaved, no question comes.
    std::vector<Failure> recoverAfterKill(const KilledDataset& killed);

public slots:
    // The program hands a page to the desktop's browser: the walk keeps it
    // instead of starting one.
    void showInBrowser(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startProgram();
    void stopProgram();
    bool perform(const Step& step, Rng& rng, StepRecord& record);
    Observation observe();
    QMdiSubWindow* childWindow(const std::string& className) const;
    void checkSavedDataset(const QString& path, std::vector<Failure>& failures);

    Pool& pool_;
    std::function<void(const Step&)> log_;
    Answerer answerer_;
    Model model_;
    std::unique_ptr<TMainForm> form_;
    QPointer<TfrmData> dataView_;  // the Data View of generation_
    int generation_ = 0;
    int generations_ = 0;
    std::vector<WindowEvent> events_;
    QStringList browserPages_;
    bool recording_ = false;
    std::vector<QString> transcript_;
    int restarts_ = 0;
    bool restartedNow_ = false;  // the last step ended the program and started it again
    // Menu items that ended the program: a user chooses them seldom.
    QStringList ending_;
};

}  // namespace tessel2::monkey
