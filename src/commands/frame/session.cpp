#include "commands/frame/session.h"

#include <exception>

#include "core/error.h"

namespace tessel2 {

std::string datasetCaption(const AppState& s) {
    return "Tessel2 [" + s.FileTitle + "]" + (s.MaskActive ? " -masked" : "");
}

void runCommand(Session& session, const std::function<void(Session&)>& command) {
    try {
        command(session);
    } catch (const Error& e) {
        session.ui.showError(e.japanese());
    } catch (const std::bad_alloc&) {
        session.ui.showError("メモリが不足しています。");
    } catch (const std::exception& e) {
        session.ui.showError(std::string("予期しないエラーが発生しました: ") + e.what());
    }
    session.ui.refreshFrame();
}

}  // namespace tessel2
