#pragma once

#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "core/dataset/app_state.h"
#include "core/render/vector_overlay.h"

namespace tessel2::cli {

// --overlay FILE[:STYLE] (repeatable): vector layers over a map picture, as
// 描画 > 重ね合わせ draws them; STYLE as parseOverlayStyle reads it.
CLI::Option* addOverlayOption(CLI::App* command, std::vector<std::string>& overlays);

// The file and the style of one --overlay: the style is what follows the
// last ':' when that holds an '=' (a file's name may hold a ':' too).
struct OverlayRequest {
    std::string file;
    OverlayStyle style;
};
// Throws UsageError for a style that cannot be read.
OverlayRequest overlayRequest(const std::string& text);

// The layers read and placed on the dataset, each labelled as its style
// says; what PROJ could not place is said on stderr. Throws Error naming the
// file.
std::vector<VectorOverlay> readOverlays(const AppState& s, const std::vector<std::string>& overlays);

}  // namespace tessel2::cli
