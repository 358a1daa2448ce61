#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// 編集 > ｺﾋﾟｰ (Ctrl+C): the Data View's grid selection as tab-separated text
// to the clipboard; on a header field, the field's own copy. With the
// Histogram or the Scattergram active, the window's numbers; with the
// Profile window active, its table (tab-separated, a header line).
void CopyItemClick(Session& session);
// 編集 > 貼り付け (Ctrl+V): the clipboard's block of values into the grid from
// the selection's top left cell on, clipped at the grid's edges; on a header
// field, the field's own paste. A text that is not a block of numbers is
// refused whole, with a message naming the row and column.
void PasteItemClick(Session& session);

}  // namespace tessel2
