#pragma once

#include <vector>

#include "commands/frame/session.h"
#include "core/terrain/profile_sampling.h"

namespace tessel2 {

inline constexpr const char* CsvFileFilter = "CSVﾌｧｲﾙ(*csv)|*csv";
// The status line while a line is drawn on a map view.
inline constexpr const char* ProfileLineHint =
    "断面図: クリックで頂点を追加、ダブルクリックか Enter で終了、Backspace で1つ戻す、Esc で取り消し";

// 描画 > 断面図(&X) (and the map views' right-click menu): the active Plane
// View or Relief View takes a line (Ui::beginProfileLine).
void DrawProfileItemClick(Session& session);
// A line ended on a map view: its profile in the Profile window, with the
// step and exaggeration the window had.
void ProfileLineDrawn(Session& session, const std::vector<PointKm>& vertices);

// A Plane View or Relief View closes: 断面図 goes off while it is the active
// window (another map view activated before it closed keeps it on).
void ProfileMapViewClosed(Session& session, ViewKind closing);

// The pointer moves while a line is drawn and no Profile window is open:
// one opens on the line so far (the vertices and the pointer), so that its
// graph follows the line. Nothing while the line so far has no length.
void ProfileLineFollowed(Session& session, const std::vector<PointKm>& lineSoFar);

// The Profile window's events: while it is active its picture can be saved
// and its table copied.
void ProfileFormActivate(Session& session);
void ProfileFormDeactivate(Session& session);
void ProfileFormClose(Session& session);

// The Profile window's right-click menu, on the profile it shows. A value
// the user typed that is no good is refused with a message; the profile stays.
// 線の入力…: the vertices as text, in km or in longitude and latitude.
void ProfileLineInputClick(Session& session);
// 間隔…: the step between points, in km.
void ProfileStepClick(Session& session);
// 垂直倍率…: a positive number, or 自動 for the heights filling the plot.
void ProfileExaggerationClick(Session& session);
// CSV保存…: the table as CSV (UTF-8 with a byte order mark), as tessel2-cli writes it.
void ProfileSaveCsvClick(Session& session);

}  // namespace tessel2
