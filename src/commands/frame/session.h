#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/frame/dataset_history.h"
#include "commands/frame/menu_state.h"
#include "commands/ui/ui.h"
#include "core/dataset/app_state.h"
#include "core/render/vector_overlay.h"

namespace tessel2 {

inline constexpr const char* ApplicationTitle = "Tessel2d";
inline constexpr const char* DataFileFilter = "Tessel2ﾌｧｲﾙ(*ts2)|*ts2";
// Lookup tables and legend files.
inline constexpr const char* TextFileFilter = "ﾃｷｽﾄﾌｧｲﾙ(*txt)|*txt";

// What the next click on the picture of a Plane or Relief View puts: the
// observer of a viewshed or the eye of a panorama (Esc drops it).
enum class PointPick { None, Viewshed, Panorama };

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
    PointPick Pick = PointPick::None;
    // The vector layers over the map views (描画 > 重ね合わせ), drawn in
    // this order; they go with the dataset when it is closed.
    std::vector<VectorOverlay> Overlays;
    // What the map views show besides the map (描画 > 地図の体裁), for the run.
    FurnitureOptions Furniture;
    // The sample dataset the program ships, where it is installed.
    std::string SampleFile;
    // The first page of the user's guide the program ships, where it is installed.
    std::string GuideFile;
    // The dataset's undo history (commands/frame/dataset_history.h).
    DatasetHistory History;
    // The commands running (runCommand): a command's dialogs run the
    // windows' handlers inside it.
    int CommandsRunning = 0;
};

// "Tessel2 [" + FileTitle + "]", with " -masked" while a mask is in force.
std::string datasetCaption(const AppState& s);
// The main window's title: the caption, after a "*" while the open dataset
// has changes that are not saved.
std::string windowCaption(const Session& session);

// Runs a command or window handler as the top level does: an error it does
// not handle itself is shown in the error box and the program goes on. When
// the outermost command is over, a history due to start afresh does; the
// menu follows the history (HistoryMenuStep) and the frame is refreshed.
void runCommand(Session& session, const std::function<void(Session&)>& command);

}  // namespace tessel2
