#pragma once

#include <span>

#include "commands/frame/session.h"
#include "commands/imports/import_format.h"

namespace tessel2 {

// Pictures: a BMP's grey levels, one cell a pixel.

namespace menu {
inline constexpr MenuId ImportBMPItem{"ImportBMPItem"};
}  // namespace menu

// File > インポート(&I) > BMP画像ファイル(&B).
void ImportBMPItemClick(Session& session);

// Their formats, in menu order.
std::span<const ImportFormat> pictureImports();

}  // namespace tessel2
