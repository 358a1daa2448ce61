#pragma once

#include <cstddef>

#include "commands/frame/session.h"

namespace tessel2 {

// 描画 > 重ね合わせ(&L)…: a vector file through OGR, placed on the dataset
// by its georeference, styled in the style dialog and added over the Plane
// and Relief Views. The layers stay with the dataset until it is closed.
void DrawOverlayItemClick(Session& session);
// 描画 > 地図の体裁…: the scale bar, north arrow, graticule and title over
// the Plane and Relief Views and their pictures.
void DrawMapLayoutItemClick(Session& session);
// 描画 > 重ね合わせの一覧: the layer list.
void DrawOverlayListItemClick(Session& session);

// The layer list's own events, for the layer at `index` of session.Overlays
// (an index past the end does nothing).
void OverlayShownChanged(Session& session, std::size_t index, bool shown);
void OverlayStyleClick(Session& session, std::size_t index);
void OverlayRemoveClick(Session& session, std::size_t index);

// The file filter of the open dialog: every format OGR reads for a layer.
inline constexpr const char* OverlayFileFilter =
    "ﾍﾞｸﾀﾌｧｲﾙ(*.gpx;*.geojson;*.json;*.kml;*.shp;*.gpkg;*.csv)|*.gpx;*.geojson;*.json;*.kml;*.shp;*.gpkg;*.csv";

}  // namespace tessel2
