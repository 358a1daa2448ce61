#pragma once

#include "commands/frame/session.h"
#include "core/render/plane_maps.h"

namespace tessel2 {

class ViewshedLayer;

// 描画 > 可視域(&V)… and 展望図(&A)…, also on the right-click menu of the
// Plane and Relief Views: the next click on the picture of either view puts
// the observer (the eye) at the cell clicked; Esc drops the click. Without
// either view open, the relief is drawn first in the default light (from
// the north-west, 45° up, magnification 1) to be clicked on.
void DrawViewshedItemClick(Session& session);
void DrawPanoramaItemClick(Session& session);

// A click on a Plane or Relief View's picture at a cell (none: beside every
// cell) while a point is asked for: the viewshed or the panorama from it.
// False when no point was asked for (the click is the view's own).
bool PickPointOnMap(Session& session, std::optional<GridCell> cell);
// Esc over a view while a point is asked for: nothing is put.
void CancelPointPick(Session& session);

// The viewshed from `observer`: its dialog, then the visible cells tinted
// over the Relief View (drawn as above when it is not open) with the area
// on the status line, then the result saved as an operation's result is.
void ShowViewshedFrom(Session& session, GridCell observer);
// The viewshed a Relief View shows (its observer dragged since) saved as the
// command saves it: the message, then the save dialog.
void SaveShownViewshed(Session& session, ViewshedLayer& layer);
// The panorama from `eye`: its dialog, then the Panorama View.
void ShowPanoramaFrom(Session& session, GridCell eye);

// The Panorama View's own events.
void PanoramaViewFormActivate(Session& session, const std::string& status);
void PanoramaViewFormClose(Session& session);

// The prompts of the click.
inline constexpr const char* ObserverPrompt =
    "レリーフか平面分布図の上で観測点をクリックしてください（Esc で取り消します）。";
inline constexpr const char* EyePrompt = "レリーフか平面分布図の上で視点をクリックしてください（Esc で取り消します）。";

}  // namespace tessel2
