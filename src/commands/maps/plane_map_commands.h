#pragma once

#include <optional>

#include "commands/frame/session.h"
#include "core/render/legend_file.h"

namespace tessel2 {

// 描画 > 平面分布図(&P): the plane maps. Each replaces the Plane View.
// 通常(&N):
void DrawPlaneMapGrayItemClick(Session& session);     // グレイスケール
void DrawPlaneMapSColorItemClick(Session& session);   // スペクトルカラー (asks about missing values)
void DrawPlaneMapSHColorItemClick(Session& session);  // スペクトルカラー（円環） (reuses the last answer)
void DrawPlaneMapColorItemClick(Session& session);    // ニューエイジ
// 階級区分(&D):
void DrawPlaneMapClassSpeItemClick(Session& session);
void DrawPlaneMapClassNewAgeItemClick(Session& session);
// カテゴリー(&C):
void DrawPlaneMapCatItemClick(Session& session);
// ２変数(&D):
void PlaneMapDualRGItemClick(Session& session);  // 緑－赤(&G)
void PlaneMapDualSItemClick(Session& session);   // 明度－色相(&L)

// The legend file chooser and reader of the category commands: nothing (and
// DialogCancelled set) when the user cancels.
std::optional<CategoryLegend> LoadLegendFile(Session& session);

// The Plane View's own events.
void PlaneViewFormActivate(Session& session);
void PlaneViewFormDeactivate(Session& session);
void PlaneViewFormClose(Session& session);
// A mouse button released at pixel (X, Y) of the map: in distance pick mode,
// the origin of the distance grid (600 pixels stand for YSizeKm on both
// axes); otherwise nothing.
void imgPlaneMapMouseUp(Session& session, int X, int Y);

}  // namespace tessel2
