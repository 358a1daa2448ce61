#pragma once

#include <memory>
#include <optional>
#include <string>

#include "commands/terrain/panorama_picture.h"
#include "commands/terrain/viewshed_layer.h"

namespace tessel2 {

// What the 展望図 dialog returns on OK: the settings and the point file of
// the summits' names (empty: none).
struct PanoramaEntries {
    PanoramaSettings settings;
    std::string peaksFile;
};

// The viewshed and the panorama: their dialogs, the viewshed over the
// Relief View and the Panorama View.
class TerrainUi {
public:
    virtual ~TerrainUi() = default;

    // The 可視域 dialog with `initial` in its fields; OK accepts numbers only
    // (an empty greatest distance: the whole grid), otherwise the conversion
    // message and the dialog stays open; nothing when cancelled.
    virtual std::optional<ViewshedSettings> askViewshed(const ViewshedSettings& initial) = 0;
    // The 展望図 dialog, alike.
    virtual std::optional<PanoramaEntries> askPanorama(const PanoramaEntries& initial) = 0;
    // Puts the viewshed over the open Relief View (replacing one it showed)
    // and makes the view the active window. The view draws it again as the
    // observer is dragged.
    virtual void showViewshed(std::unique_ptr<ViewshedLayer> layer) = 0;
    // Creates the Panorama View showing the picture, the active window; at
    // most one exists (closeView first). `status` is its status line.
    virtual void showPanoramaView(const PanoramaPicture& picture, const std::string& status) = 0;
};

}  // namespace tessel2
