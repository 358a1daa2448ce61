/*
 * Keeps the enabled flags and caption overrides of the menu items, and the transitions that
 * commands and window events apply to them. Both vectors run parallel to mainMenu's entries, so a
 * MenuId is turned into an index there before either is touched. The transitions set only the
 * items they name and leave the rest as earlier events left them, so their order matters.
 */
#include "commands/frame/menu_state.h"

#include <utility>

#include "commands/contours/contours_menu.h"
#include "commands/files/files_menu.h"
#include "commands/frame/main_menu.h"
#include "commands/imports/imports_menu.h"
#include "commands/masks/masks_menu.h"
#include "commands/ops/ops_menu.h"

namespace tessel2 {

// Captions start empty, which stands for the menu's own text; the flags are pushed in menu order
// so that their indices match.
MenuState::MenuState() : captions_(mainMenu().size()) {
    for (const MenuEntry& entry : mainMenu().entries()) enabled_.push_back(entry.enabledAtStart);
}

bool MenuState::enabled(MenuId id) const { return enabled_[mainMenu().indexOf(id)]; }

void MenuState::set(MenuId id, bool on) { enabled_[mainMenu().indexOf(id)] = on; }

bool MenuState::usable(MenuId id) const {
    const MenuList& list = mainMenu();
    // Climbs from the item to its bar menu. An enabled PasteItem under a disabled EditItem is
    // therefore not usable.
    for (std::optional<std::size_t> item = list.indexOf(id); item; item = list.parentIndex(*item))
        if (!enabled_[*item]) return false;
    return true;
}

std::string_view MenuState::caption(MenuId id) const {
    const std::size_t index = mainMenu().indexOf(id);
    // With an override set, the view points into captions_ and must not be kept past the next
    // setCaption for this item.
    return captions_[index].empty() ? mainMenu().entries()[index].caption : std::string_view(captions_[index]);
}

void MenuState::setCaption(MenuId id, std::string caption) { captions_[mainMenu().indexOf(id)] = std::move(caption); }

// New, Open and Import go off while a dataset is open. EditItem is not touched here: activating a
// window switches it.
void EnableDatasetMenus(MenuState& m, bool saveAllowed, bool maskInForce) {
    m.set(menu::FileNewItem, false);
    m.set(menu::FileOpenItem, false);
    m.set(menu::FileImportItem, false);
    m.set(menu::FileSaveItem, saveAllowed);
    m.set(menu::FileSaveAsItem, true);
    m.set(menu::FileExportGeoTiffItem, true);
    m.set(menu::FileExportContourItem, true);
    m.set(menu::MaskItem, true);
    MaskMenuStep(m, maskInForce);
    m.set(menu::DrawItem, true);
    m.set(menu::OpeItem, true);
    m.set(menu::StatItem, true);
}

void MaskMenuStep(MenuState& m, bool maskOn) {
    m.set(menu::NewMaskItem, !maskOn);
    m.set(menu::OpenMaskItem, !maskOn);
    m.set(menu::SaveMaskItem, maskOn);
    m.set(menu::RemoveMaskItem, maskOn);
}

// The mask items are cleared one by one along with their submenu, so enabling MaskItem alone does
// not bring them back; MaskMenuStep has to follow.
void NoDatasetMenuStep(MenuState& m, bool disableSavePicture) {
    for (MenuId id : {menu::FileNewItem, menu::FileOpenItem, menu::FileImportItem}) m.set(id, true);
    for (MenuId id : {menu::FileSaveItem, menu::FileSaveAsItem, menu::FileExportGeoTiffItem,
                      menu::FileExportContourItem, menu::MaskItem,
                      menu::NewMaskItem,
                      menu::OpenMaskItem, menu::SaveMaskItem, menu::RemoveMaskItem, menu::EditItem,
                      menu::DrawItem, menu::OpeItem, menu::StatItem})
        m.set(id, false);
    // When false, FileSavePicItem keeps its present state.
    if (disableSavePicture) m.set(menu::FileSavePicItem, false);
}

// Unlike EnableDatasetMenus, this also enables EditItem, FileSavePicItem and FileInsertItem, and
// leaves the mask items as they are.
void InsertMenuStep(MenuState& m) {
    for (MenuId id : {menu::FileNewItem, menu::FileOpenItem, menu::FileImportItem}) m.set(id, false);
    for (MenuId id : {menu::FileSaveItem, menu::FileSaveAsItem, menu::FileExportGeoTiffItem,
                      menu::FileExportContourItem, menu::FileSavePicItem, menu::FileInsertItem,
                      menu::EditItem, menu::DrawItem, menu::OpeItem, menu::StatItem})
        m.set(id, true);
}

void DataViewActivated(MenuState& m) {
    m.set(menu::EditItem, true);
    m.set(menu::FileSavePicItem, false);
}

void DataViewDeactivated(MenuState& m) { m.set(menu::EditItem, false); }

void PlaneViewActivated(MenuState& m) {
    m.set(menu::FileSavePicItem, true);
    m.set(menu::OpeDistanceItem, true);
    ContourViewActivated(m, true);
}

void PlaneViewDeactivated(MenuState& m) {
    m.set(menu::OpeDistanceItem, false);
    ContourViewActivated(m, false);
}

// DrawContourItem is left alone here, unlike on deactivation.
void PlaneViewClosed(MenuState& m) { m.set(menu::OpeDistanceItem, false); }

void ContourViewActivated(MenuState& m, bool active) { m.set(menu::DrawContourItem, active); }

void PictureViewShown(MenuState& m) { m.set(menu::FileSavePicItem, true); }

void StatisticsViewActivated(MenuState& m) {
    PictureViewShown(m);
    m.set(menu::EditItem, true);
    // PasteItem is switched off on its own because EditItem has to be on for copying.
    // StatisticsViewDeactivated must turn it on again, since DataViewActivated sets only EditItem
    // and would leave pasting disabled.
    m.set(menu::PasteItem, false);
}

void StatisticsViewDeactivated(MenuState& m) {
    m.set(menu::EditItem, false);
    m.set(menu::PasteItem, true);
}

}  // namespace tessel2
