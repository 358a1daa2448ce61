#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

inline constexpr const char* BmpFileFilter = "BMPﾌｧｲﾙ(*bmp)|*bmp";

// ﾌｧｲﾙ(&F) > ピクチャー保存(&P): writes the client area of the active view or
// statistics window, as it is painted, to a BMP file. The save dialog gets
// its data-file settings back afterwards, whatever happened.
void FileSavePicItemClick(Session& session);

}  // namespace tessel2
