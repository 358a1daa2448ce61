#include "commands/frame/menu_state.h"

namespace tessel2 {

MenuState::MenuState() {
    for (const MenuEntry& entry : MenuEntries) set(entry.id, entry.enabledAtStart);
}

bool MenuState::usable(MenuId id) const {
    for (MenuId item = id; item != MenuId::Count; item = parentOf(item))
        if (!enabled(item)) return false;
    return true;
}

void EnableDatasetMenus(MenuState& m, bool saveAllowed, bool maskInForce) {
    m.set(MenuId::FileNewItem, false);
    m.set(MenuId::FileOpenItem, false);
    m.set(MenuId::FileImportItem, false);
    m.set(MenuId::FileSaveItem, saveAllowed);
    m.set(MenuId::FileSaveAsItem, true);
    m.set(MenuId::FileExportGeoTiffItem, true);
    m.set(MenuId::MaskItem, true);
    MaskMenuStep(m, maskInForce);
    m.set(MenuId::DrawItem, true);
    m.set(MenuId::OpeItem, true);
    m.set(MenuId::StatItem, true);
}

void MaskMenuStep(MenuState& m, bool maskOn) {
    m.set(MenuId::NewMaskItem, !maskOn);
    m.set(MenuId::OpenMaskItem, !maskOn);
    m.set(MenuId::SaveMaskItem, maskOn);
    m.set(MenuId::RemoveMaskItem, maskOn);
}

void NoDatasetMenuStep(MenuState& m, bool disableSavePicture) {
    for (MenuId id : {MenuId::FileNewItem, MenuId::FileOpenItem, MenuId::FileImportItem}) m.set(id, true);
    for (MenuId id : {MenuId::FileSaveItem, MenuId::FileSaveAsItem, MenuId::FileExportGeoTiffItem, MenuId::MaskItem,
                      MenuId::NewMaskItem,
                      MenuId::OpenMaskItem, MenuId::SaveMaskItem, MenuId::RemoveMaskItem, MenuId::EditItem,
                      MenuId::DrawItem, MenuId::OpeItem, MenuId::StatItem})
        m.set(id, false);
    if (disableSavePicture) m.set(MenuId::FileSavePicItem, false);
}

void InsertMenuStep(MenuState& m) {
    for (MenuId id : {MenuId::FileNewItem, MenuId::FileOpenItem, MenuId::FileImportItem}) m.set(id, false);
    for (MenuId id : {MenuId::FileSaveItem, MenuId::FileSaveAsItem, MenuId::FileExportGeoTiffItem,
                      MenuId::FileSavePicItem, MenuId::FileInsertItem,
                      MenuId::EditItem, MenuId::DrawItem, MenuId::OpeItem, MenuId::StatItem})
        m.set(id, true);
}

void DataViewActivated(MenuState& m) {
    m.set(MenuId::EditItem, true);
    m.set(MenuId::FileSavePicItem, false);
}

void DataViewDeactivated(MenuState& m) { m.set(MenuId::EditItem, false); }

void PlaneViewActivated(MenuState& m) {
    m.set(MenuId::FileSavePicItem, true);
    m.set(MenuId::OpeDistanceItem, true);
}

void PlaneViewDeactivated(MenuState& m) { m.set(MenuId::OpeDistanceItem, false); }

void PlaneViewClosed(MenuState& m) { m.set(MenuId::OpeDistanceItem, false); }

void PictureViewShown(MenuState& m) { m.set(MenuId::FileSavePicItem, true); }

void StatisticsViewActivated(MenuState& m) {
    PictureViewShown(m);
    m.set(MenuId::EditItem, true);
    m.set(MenuId::PasteItem, false);
}

void StatisticsViewDeactivated(MenuState& m) {
    m.set(MenuId::EditItem, false);
    m.set(MenuId::PasteItem, true);
}

}  // namespace tessel2
