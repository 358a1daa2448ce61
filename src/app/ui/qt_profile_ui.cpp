// The profile: the line on the map views, the Profile window and its dialogs.
#include "app/ui/qt_profile_ui.h"

#include "app/dialogs/profile/profile_line_dialog.h"
#include "app/dialogs/profile/profile_value_dialog.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/profile_line_tool.h"
#include "app/views/profile_view.h"

namespace tessel2 {

QtProfileUi::QtProfileUi(QtUiContext& ui) : ui_(ui) {}

void QtProfileUi::beginProfileLine(ViewKind mapView) {
    // The cast gives null when no view of this kind is open or when that view has no profile line
    // tool; the call then does nothing.
    if (auto* host = dynamic_cast<ProfileLineHost*>(ui_.mainForm().view(mapView))) host->profileLineTool().begin();
}

void QtProfileUi::showProfileWindow(const ProfileDocument& document) {
    // An open Profile window takes the new document in place; a new window is made only when none
    // is found.
    if (auto* shown = dynamic_cast<TfrmProfile*>(ui_.mainForm().view(ViewKind::Profile)))
        return shown->showDocument(document);
    ui_.mainForm().showView(ViewKind::Profile, new TfrmProfile(ui_.mainForm(), document));
}

const ProfileDocument* QtProfileUi::profileShown() {
    const auto* shown = dynamic_cast<TfrmProfile*>(ui_.mainForm().view(ViewKind::Profile));
    // A window that is already closing counts as none. The pointer leads to the document the
    // window hands out, so use it at once and do not keep it beyond the window's life.
    return shown && !shown->isClosing() ? &shown->document() : nullptr;
}

std::optional<ProfileLineEntry> QtProfileUi::askProfileLine(const ProfileLineEntry& initial, bool lonLatOffered) {
    NormalCursor normal(ui_);
    return TdlgProfileLine::ask(ui_.parent(), initial, lonLatOffered);
}

std::optional<std::string> QtProfileUi::askProfileValue(const std::string& caption, const std::string& prompt,
                                                        const std::string& initial) {
    NormalCursor normal(ui_);
    return TdlgProfileValue::ask(ui_.parent(), qs(caption), qs(prompt), qs(initial));
}

}  // namespace tessel2
