#pragma once

#include "app/ui/qt_ui_context.h"
#include "commands/ui/profile_ui.h"

namespace tessel2 {

// The profile: the line on the map views, the Profile window and its dialogs.
class QtProfileUi : public virtual ProfileUi {
public:
    explicit QtProfileUi(QtUiContext& ui);

    void beginProfileLine(ViewKind mapView) override;
    void showProfileWindow(const ProfileDocument& document) override;
    const ProfileDocument* profileShown() override;
    std::optional<ProfileLineEntry> askProfileLine(const ProfileLineEntry& initial, bool lonLatOffered) override;
    std::optional<std::string> askProfileValue(const std::string& caption, const std::string& prompt,
                                               const std::string& initial) override;

private:
    QtUiContext& ui_;
};

}  // namespace tessel2
