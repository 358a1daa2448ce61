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
// Reads a second .ts2 file into WorkData and the second header as
// LoadSecondFile does: it must have the dataset's counts.
void loadSecondFile(AppState& s, const std::string& path);
// Applies a mask file as Open Mask does: the dataset's counts, negative
// values outside; the mask is then in force.
void loadMaskFile(AppState& s, const std::string& path);

// A picture's file name: ".bmp" or ".png", in any case; pictures are written
// in the format their extension names.
bool isPictureName(const std::string& path);

// --mask MASK.ts2, said one way by every subcommand that honours a mask.
CLI::Option* addMaskOption(CLI::App* command, std::string& mask);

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
