#include "commands/frame/recovery_commands.h"

#include <ctime>

#include "commands/files/file_commands.h"
#include "commands/frame/frame_commands.h"

namespace tessel2 {

namespace {

// Changes wait to be saved.
bool changesWait(const Session& session) { return session.s.DataViewOpen && session.s.Modified; }

std::string localTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}

// はい: the file's dataset becomes the dataset, as one opened is, after the
// save question of a dataset that is open (Cancel there keeps it, and the file).
void restoreDataset(Session& session, const RecoveryFiles& files, const RecoveryEntry& entry) {
    AppState& s = session.s;
    if (!ReplaceOpenDataset(session)) return;
    BusyCursor busy(session.ui);
    files.restore(entry, s);
    // The header as the run had it: OpenDataView would round the sizes.
    const Header recovered = s.header();
    OpenDataView(session);
    s.setHeader(recovered);
    session.ui.showDataViewHeader();
    // Saved with 名前を付けて保存, which proposes the file it came from.
    EnableDatasetMenus(session.Menu, false, s.MaskActive);
    session.Caption = datasetCaption(s);
    s.Modified = true;
    s.DataViewOpen = true;
}

}  // namespace

void RecoveryKeeper::follow(const Session& session, Clock::time_point now) {
    const std::uint64_t revision = session.History.revision;
    if (!changesWait(session)) {
        files_.removeOwn();
        schedule_.written();
        // Changes that come to wait later are new, even at this revision (a
        // File New's window follows the dataset before it is marked modified).
        followed_.reset();
        return;
    }
    if (followed_ != revision) schedule_.changed(now);
    followed_ = revision;
}

void RecoveryKeeper::write(Session& session, std::chrono::system_clock::time_point now) {
    if (session.History.changing) return;
    schedule_.written();
    if (!changesWait(session)) return;
    try {
        files_.write(session.s, now);
    } catch (const Error& e) {
        if (!failureTold_) session.ui.showStatus(e.japanese());
        failureTold_ = true;
    }
}

std::string recoveryQuestion(const RecoveryEntry& entry) {
    return "前回終了したときに保存されていなかった変更があります（" + entry.filePath + "、" + localTime(entry.written) +
           "）。復元しますか？";
}

void OfferRecoveredDatasets(Session& session, const RecoveryFiles& files) {
    const RecoveryListing listing = files.list();
    for (const Error& damaged : listing.setAside) session.ui.showError(damaged.japanese());
    for (const RecoveryEntry& entry : listing.entries) {
        switch (session.ui.askRecovery(recoveryQuestion(entry))) {
        case RecoveryAnswer::Keep: break;
        case RecoveryAnswer::Discard: files.remove(entry); break;
        case RecoveryAnswer::Restore:
            try {
                restoreDataset(session, files, entry);
                return;
            } catch (const Error& e) {
                // Taken by another run, or damaged (then set aside): the next one is offered.
                session.ui.showError(e.japanese());
            }
            break;
        }
    }
}

}  // namespace tessel2
