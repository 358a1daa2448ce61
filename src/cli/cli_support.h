#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/error.h"
#include "core/io/files.h"
#include "core/render/rgb_image.h"

namespace tessel2::cli {

// Messages on stderr speak the user's language: Japanese when the locale's
// messages are Japanese (the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty starts with "ja", as POSIX orders them), else English.
bool japaneseMessages();
std::string inUserLanguage(std::string_view japanese, std::string_view english);

// A usage error found after parsing (a wrong extension, a malformed list):
// reported like a parse error, in the user's language, exit code 2.
class UsageError : public CLI::ValidationError {
public:
    UsageError(std::string_view japanese, std::string_view english)
        : CLI::ValidationError(inUserLanguage(japanese, english)) {}
};

// The option parser's own usage messages in the user's language, each
// followed by the pointer to --help, as the parser prints them.
void speakUsageInUserLanguage(CLI::App& app);
std::string usageMessage(const CLI::Error& e);

// A whole number from `lowest` to `highest` for an option whose value the
// help calls `placeholder`; anything else is refused as "--reduce: K must be
// a whole number from 1 to 2147483647". `description` is what the help shows
// after the value's type.
CLI::Validator wholeNumberFrom(int lowest, int highest, const std::string& placeholder,
                               const std::string& description);
// A whole number of 1 or more.
CLI::Validator positiveWholeNumber(const std::string& placeholder);

// An output of a command and the option that names it ("--output").
struct NamedOutput {
    std::string option;
    std::string path;  // empty: not asked for
};
// Refuses, as a usage error naming both options, two outputs of a command
// that would write the same file: the same name, or one named like a
// sidecar of the other (a data file's .t2w and .prj, an ASCII grid's .prj).
// Checked before anything is read.
void requireSeparateOutputs(const std::vector<NamedOutput>& outputs);

// "tessel2-cli: note: ..." (注: in Japanese) on stderr; nothing for an empty
// notice, and nothing at all with --quiet.
void printNote(const Notice& note);
// "tessel2-cli: MESSAGE" on stderr, the message in the user's language: the
// one line of a data or file error. Messages never send raw bytes to the
// terminal: control characters and bytes that are no UTF-8 are escaped.
void printError(const Error& error);

// The options every subcommand takes, given before or after its name:
// --quiet (no note lines), where the subcommand writes files, --no-clobber
// (no file that is there is replaced), and where it reads a dataset,
// --no-mask (the mask saved beside it is not used). Then, once the command
// line is parsed and before the subcommand runs: the files it names as
// inputs are protected from its outputs (an output that is an input, by
// name or through a link, is a usage error; --output and every --*-out
// option name outputs, every other value may name an input), standard input
// ("-") is read by one input at most, and the numbers that the window's
// dialogs read from their fields (--range, --range2, --classes,
// --threshold, --const) are read as those fields read them.
void addCommonOptions(CLI::App& app);

// The usage error that names an unknown subcommand or option when the parser
// says only that a subcommand is required ("tessel2-cli frob", "tessel2-cli
// -V"); nothing when that is not the reason.
std::optional<UsageError> unknownSubcommandError(const CLI::App& app);

// Reads a .ts2 file ("-": standard input) into the state as File Open does,
// with the georeference of its sidecars and the mask saved beside it
// (NAME.t2m, unless --no-mask; a note on stderr when they are there but not
// used). A file that is no data file at all (a GeoTIFF, a
// picture) is refused with a pointer to import gdal, as the readers below do.
void openDataset(AppState& s, const std::string& path);
// Reads a second .ts2 file into WorkData and the second header as
// LoadSecondFile does: it must have the dataset's counts.
void loadSecondFile(AppState& s, const std::string& path);
// Reads a .ts2 file into WorkData and the second header as LoadDrapeFile
// does: the dataset's counts, or the dataset's divided by 2, 4, 5, 8, 10 or 20.
void loadDrapeFile(AppState& s, const std::string& path);
// Applies a mask file as Open Mask does: the dataset's counts, negative
// values outside; the mask is then in force.
void loadMaskFile(AppState& s, const std::string& path);

// The extension that names an output's format, with its dot (".asc"): the
// file name's, or for standard output ("-") that of `format` (--format),
// which names no other output's.
std::string outputFormat(const std::string& path, const std::string& format);

// A picture's file name: ".bmp" or ".png", in any case; pictures are written
// in the format their extension names.
bool isPictureName(const std::string& path);
// A GeoTIFF's file name: ".tif" or ".tiff", in any case.
bool isGeoTiffName(const std::string& path);
// For a command about to read and draw: when it will write `output` as a
// GeoTIFF, GDAL starts loading meanwhile.
void prepareOutput(const std::string& output);

// Stages a map picture (a plane map, a relief: MapWidth x 600 over the whole
// grid) as BMP or PNG, or as an RGB GeoTIFF placed over the dataset's cells
// (its georeference, or the local frame in metres), by the extension.
void writeMapPicture(StagedOutputs& out, const std::string& path, const RgbImage& picture, const AppState& s);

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
// Contour lines as GIS vectors: contour.
void addContourCommand(CLI::App& app);
// The terrain from a point: viewshed, panorama.
void addViewshedCommand(CLI::App& app);
void addPanoramaCommand(CLI::App& app);

}  // namespace tessel2::cli
