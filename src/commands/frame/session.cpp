/*
 * Builds the window captions and runs commands at the top level, where Session's count of running
 * commands tells the outermost call from one nested inside a dialog.
 */
#include "commands/frame/session.h"

#include <exception>

#include "core/error.h"

namespace tessel2 {

std::string datasetCaption(const AppState& s) {
    return "Tessel2 [" + s.FileTitle + "]" + (s.MaskActive ? " -masked" : "");
}

std::string windowCaption(const Session& session) {
    return (session.s.DataViewOpen && session.s.Modified ? "*" : "") + session.Caption;
}

void runCommand(Session& session, const std::function<void(Session&)>& command) {
    // Counts by scope, so an exception lowers the count too; it is already lowered when a catch
    // block shows its message.
    struct Running {
        int& depth;
        explicit Running(int& d) : depth(++d) {}
        ~Running() { --depth; }
    };
    try {
        const Running running(session.CommandsRunning);
        command(session);
    } catch (const Error& e) {
        session.ui.showError(e.japanese());
    } catch (const std::bad_alloc&) {
        session.ui.showError("メモリが不足しています。");
    } catch (const std::exception& e) {
        session.ui.showError(std::string("予期しないエラーが発生しました: ") + e.what());
    }
    // A nested command only brings the count from 2 to 1 and leaves this to the outermost one.
    if (session.CommandsRunning == 0) startFreshIfDue(session);
    HistoryMenuStep(session);
    session.ui.refreshFrame();
}

}  // namespace tessel2
