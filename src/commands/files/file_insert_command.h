#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// ﾌｧｲﾙ > ファイル貼り込み(&F): the values of a data file of any size into the
// grid from the selected cell on, clipped at the grid's edges. Nothing
// happens while no dataset is open.
void FileInsertItemClick(Session& session);

}  // namespace tessel2
