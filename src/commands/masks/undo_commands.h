#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// 編集 > 元に戻す(&U) (Ctrl+Z): takes back the last change of the dataset
// (the edit of a header field under way first), to the bit: the cells, the
// header, the mask and MaskActive as they were. The Data View shows what
// came back; the caption and the mask's menu items follow the mask.
void UndoItemClick(Session& session);
// 編集 > やり直し(&R) (Ctrl+Y, Ctrl+Shift+Z): makes the change again that
// 元に戻す took back last.
void RedoItemClick(Session& session);

}  // namespace tessel2
