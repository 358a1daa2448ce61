#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

inline constexpr const char* BmpFileFilter = "BMPﾌｧｲﾙ(*bmp)|*bmp";
// The pictures ピクチャー保存 writes, BMP first, as it has always written.
inline constexpr const char* PictureFileFilter = "BMPﾌｧｲﾙ(*bmp)|*bmp|PNGﾌｧｲﾙ(*png)|*png";

// Puts the save dialog back to data files when a command that saves
// something else ends, also by an error.
struct RestoreDataFileDialog {
    FileDialogSettings& dialog;
    ~RestoreDataFileDialog();
};

// ﾌｧｲﾙ(&F) > ピクチャー保存(&P): writes the client area of the active view or
// statistics window, as it is painted, to a BMP or PNG file as the name's
// extension says. The save dialog gets its data-file settings back
// afterwards, whatever happened.
void FileSavePicItemClick(Session& session);

}  // namespace tessel2
