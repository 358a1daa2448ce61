#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "core/dataset/app_state.h"

namespace tessel2::cli {

// A usage error found after parsing (a wrong extension, a malformed list):
// reported like a parse error, exit code 2.
class UsageError : public CLI::ValidationError {
public:
    explicit UsageError(const std::string& message) : CLI::ValidationError(message) {}
};

// Reads a .ts2 file into the state as File Open does.
void openDataset(AppState& s, const std::string& path);

// Pictures are written as BMP or PNG, chosen by the extension.
bool isPictureName(const std::string& path);

// --mask MASK.ts2 of the picture subcommands, and the mask file applied as
// Open Mask does: the dataset's counts, negative values outside.
void addMaskOption(CLI::App* command, std::string& mask);
void loadMaskFile(AppState& s, const std::string& path);

// Every subcommand registers itself on the application.
void addInfoCommand(CLI::App& app);
void addConvertCommand(CLI::App& app);
// The 演算 menu: smooth, gradient, ..., resample, lookup, add, divide, ...
void addOpsCommands(CLI::App& app);
// The plane maps: plane.
void addPlaneCommand(CLI::App& app);
void addImportCommand(CLI::App& app);
// Shaded relief and perspective surface: relief, surface.
void addViews3dCommands(CLI::App& app);
// Statistics: histogram, scattergram.
void addStatisticsCommands(CLI::App& app);
// Masks: mask.
void addMaskCommand(CLI::App& app);

}  // namespace tessel2::cli
