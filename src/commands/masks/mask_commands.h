#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// ﾌｧｲﾙ > マスクを > 新規作成: the New Mask window over a shaded picture of the
// dataset; the cells inside the polygon the user draws stay in, every other
// cell is masked out. "Cancel" leaves the dataset unmasked.
void NewMaskItemClick(Session& session);
// マスクを > 開く: a data file of the dataset's counts becomes the mask (its
// negative values are outside); another size is refused and changes nothing.
void OpenMaskItemClick(Session& session);
// マスクを > 保存: writes the mask as a data file (variable "マスク").
void SaveMaskItemClick(Session& session);
// マスクを > はずす: the mask is dropped.
void RemoveMaskItemClick(Session& session);

}  // namespace tessel2
