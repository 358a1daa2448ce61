#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/frame/menu_state.h"
#include "commands/ui/ui.h"
#include "core/dataset/app_state.h"
#include "core/render/vector_overlay.h"

namespace tessel2 {

inline constexpr const char* ApplicationTitle = "Tessel2d";
inline constexpr const char* DataFileFilter = "Tessel2ﾌｧｲﾙ(*ts2)|*ts2";
// Lookup tables and legend files.
inline constexpr const char* TextFileFilter = "ﾃｷｽﾄﾌｧｲﾙ(*txt)|*txt";

// What the commands work on: the state, the user interface, and what the main
// window owns besides (menu state, caption, the two file dialogs' settings).
struct Session {
    Session(AppState& state, Ui& ui) : s(state), ui(ui) {}

    AppState& s;
    Ui& ui;
    MenuState Menu;
    std::string Caption = "Tessel2";
    FileDialogSettings OpenDialog{DataFileFilter, "", "", "."};
    FileDialogSettings SaveDialog{DataFileFilter, "ts2", "", "."};

    // The files last opened or saved, the newest first; the window keeps
    // them between runs and lists them under 最近使ったファイル(&R).
    std::vector<std::string> RecentFiles;
    // The file the import under way reads, for the recent files.
    std::string ImportSource;
    // The vector layers over the map views (描画 > 重ね合わせ), drawn in
    // this order; they go with the dataset when it is closed.
    std::vector<VectorOverlay> Overlays;
    // What the map views show besides the map (描画 > 地図の体裁), for the run.
    FurnitureOptions Furniture;
    // The sample dataset the program ships, where it is installed.
    std::string SampleFile;
    // The first page of the user's guide the program ships, where it is installed.
    std::string GuideFile;
};

// "Tessel2 [" + FileTitle + "]", with " -masked" while a mask is in force.
std::string datasetCaption(const AppState& s);

// Runs a command or window handler as the top level does: an error it does
// not handle itself is shown in the error box and the program goes on; the
// frame is refreshed afterwards.
void runCommand(Session& session, const std::function<void(Session&)>& command);

}  // namespace tessel2
