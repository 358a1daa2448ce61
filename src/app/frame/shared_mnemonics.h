#pragma once

class QMenu;

namespace tessel2 {

// In `menu`, the letter of a mnemonic that several of its items share (in
// 平面分布図: 階級区分(&D) and ２変数(&D)) moves the highlight to the next of
// them, round and round, without opening a submenu or running a command;
// Return or the right arrow then takes the one highlighted. Qt opened the
// first one's submenu at once, which then had the keyboard, so the others
// could not be reached by the letter. A letter of one item is left to Qt.
void cycleSharedMnemonics(QMenu* menu);

}  // namespace tessel2
