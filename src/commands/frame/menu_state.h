#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// Which items of the program's menu (mainMenu) are enabled: the
// application's state machine. The window mirrors it onto its actions after
// every command and window event.
class MenuState {
public:
    MenuState();  // the state at program start

    bool enabled(MenuId id) const;
    void set(MenuId id, bool on);
    // Enabled, and every submenu above it enabled too: the user can choose it.
    bool usable(MenuId id) const;

    // The item's text: the menu's own, or the one an item that names what it
    // does has now ("元に戻す: 貼り付け(&U)").
    std::string_view caption(MenuId id) const;
    void setCaption(MenuId id, std::string caption);

    bool operator==(const MenuState&) const = default;

private:
    std::vector<bool> enabled_;         // by the items' places in the menu
    std::vector<std::string> captions_;  // the same; empty: the menu's own
};

// The step with which every command that creates a dataset ends.
void EnableDatasetMenus(MenuState& menu, bool saveAllowed, bool maskInForce);
// New Mask (confirmed) and Open Mask: maskOn true; Remove Mask: maskOn false.
void MaskMenuStep(MenuState& menu, bool maskOn);
// File Close (disableSavePicture true) and closing the Data View (false).
void NoDatasetMenuStep(MenuState& menu, bool disableSavePicture);
// After File Insert.
void InsertMenuStep(MenuState& menu);

// Child-window events.
void DataViewActivated(MenuState& menu);
void DataViewDeactivated(MenuState& menu);
void PlaneViewActivated(MenuState& menu);
void PlaneViewDeactivated(MenuState& menu);
void PlaneViewClosed(MenuState& menu);
// A view that contours are drawn over (Plane, Relief, Surface) activated
// (true) or deactivated (false): 等高線 follows it (closed: ContourViewClosed).
void ContourViewActivated(MenuState& menu, bool active);
// A Relief or Surface View activated, or any view or statistics window drawn.
void PictureViewShown(MenuState& menu);
// A Histogram or Scattergram window activated: its picture can be saved and
// its numbers copied (編集 > ｺﾋﾟｰ; 貼り付け has nothing to take them).
// Deactivated or closed: the Edit menu as the Data View leaves it.
void StatisticsViewActivated(MenuState& menu);
void StatisticsViewDeactivated(MenuState& menu);

}  // namespace tessel2
