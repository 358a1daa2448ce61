#pragma once

#include <array>

#include "commands/frame/menu_items.h"
#include "commands/frame/session.h"

namespace tessel2 {

// A menu command: runs on the session, takes no other input.
using Command = void (*)(Session&);

// The handler of every menu item (nullptr for submenus, separators and items
// whose command is not there yet). The window connects each action to it and
// runs it through runCommand.
class CommandTable {
public:
    CommandTable();

    Command operator[](MenuId id) const { return handlers_[static_cast<std::size_t>(id)]; }
    void set(MenuId id, Command command) { handlers_[static_cast<std::size_t>(id)] = command; }

private:
    std::array<Command, MenuItemCount> handlers_{};
};

// Each family of commands adds its handlers.
void addFileCommands(CommandTable& table);
void addOpsCommands(CommandTable& table);
void addFrameCommands(CommandTable& table);
// Plane maps and saving pictures.
void addPlaneMapCommands(CommandTable& table);
void addSavePictureCommand(CommandTable& table);
void addImportCommands(CommandTable& table);
// Shaded relief, perspective surface and their drapes.
void addViews3dCommands(CommandTable& table);
// Histogram and scattergram.
void addStatisticsCommands(CommandTable& table);
// Masks, clipboard copy and paste, file insert.
void addMaskCommands(CommandTable& table);
// Rasters of the GIS programs: import through GDAL, GeoTIFF export.
void addGisCommands(CommandTable& table);
// The survey's current downloads: FG-GML elevation models, elevation tiles.
void addSurveyCommands(CommandTable& table);
// The sample dataset (the recent files have items of their own, made by the window).
void addOpenFileCommands(CommandTable& table);

}  // namespace tessel2
