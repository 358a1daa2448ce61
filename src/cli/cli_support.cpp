/*
 * Gives the command-line tool its shared steps around a command: messages in the user's language,
 * loading into AppState, choosing output formats, and checks on options and paths. The loaders of
 * further grids and masks compare cell counts with the dataset already in AppState before they
 * store anything, so openDataset has to come first. addCommonOptions binds the global flags to
 * file-level variables and registers a hook that runs after parsing, in which inputs are protected
 * and clashes with outputs refused. Failures in loading and path checks are thrown as Error or
 * UsageError.
 */
#include "cli/cli_support.h"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <iostream>
#include <limits>

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/geo/dataset_frame.h"
#include "core/geo/sidecars.h"
#include "core/io/files.h"
#include "core/mask/mask_file.h"
#include "core/text/numbers.h"
#include "core/text/utf8.h"
#include "commands/frame/dialog_entries.h"
#include "gis/gdal_loader.h"
#include "gis/geotiff_export.h"
#include "imageio/image_io.h"

namespace tessel2::cli {

// The first of the three variables that is set and not empty decides alone: with LC_ALL=C and
// LANG=ja_JP.UTF-8 the answer is no, since LANG is never reached.
bool japaneseMessages() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return std::string_view(value).starts_with("ja");
    }
    return false;
}

// The language is looked up on the first call and kept for the rest of the run, so later changes
// to the environment have no effect.
std::string inUserLanguage(std::string_view japanese, std::string_view english) {
    static const bool inJapanese = japaneseMessages();
    return std::string(inJapanese ? japanese : english);
}

namespace {

bool quiet = false;
bool noClobber = false;
bool noMaskSidecar = false;

}  // namespace

// Notes and errors go to stderr, which leaves stdout free for a data file written to -; quiet
// silences notes only.
void printNote(const Notice& note) {
    if (note.empty() || quiet) return;
    std::cerr << "tessel2-cli: " << inUserLanguage("注: ", "note: ")
              << printableText(inUserLanguage(note.japanese, note.english)) << '\n';
}

void printError(const Error& error) {
    std::cerr << "tessel2-cli: " << printableText(inUserLanguage(error.japanese(), error.english())) << '\n';
}

namespace {

// A read of a data file, or of something else in its place: a file that is
// no data file at all is refused with where such files are read.
template <class Read>
auto readingDataFile(Read&& read) {
    try {
        return read();
    } catch (const NotADataFile& e) {
        throw Error(e.japanese() + "（GeoTIFF などのラスタは import gdal で読み込めます）",
                    e.english() + "; import gdal reads rasters (GeoTIFF, HGT, ...)");
    }
}

}  // namespace

// If the read throws, the steps after it never run, so the path, title and georeference are set
// here only for a dataset that loaded.
void openDataset(AppState& s, const std::string& path) {
    readingDataFile([&] {
        DataFileReader file(path);
        loadDataset(s, file);
    });
    // The Data View shows the extents with FormatValue and keeps what it shows;
    // the operations then work with those values, and so does the tool.
    s.XSizeKm = ShownValue(s.XSizeKm);
    s.YSizeKm = ShownValue(s.YSizeKm);
    s.FilePath = path;
    s.FileTitle = fileTitleOf(path);
    const SidecarGeoreference sidecars = readSidecars(path);
    s.Georef = sidecars.georef;
    printNote(sidecars.note);
    if (!noMaskSidecar) printNote(applyMaskSidecar(s, path));
}

namespace {

// The dataset's counts, or the message the program shows for a file that does not fit.
void checkCounts(const AppState& s, const Header& file, const std::string& path, const char* what) {
    // Both counts must agree: 200 x 100 against 100 x 200 is refused although the number of cells
    // is the same.
    if (file.XCount == s.XCount && file.YCount == s.YCount) return;
    throw Error("要素数が一致しません。", path + ": " + what + " has " + std::to_string(file.XCount) + " x " +
                                            std::to_string(file.YCount) + " cells, the dataset " +
                                            std::to_string(s.XCount) + " x " + std::to_string(s.YCount));
}

}  // namespace

// The header is checked before loadSecondGrid runs, so a file of another size leaves s untouched.
void loadSecondFile(AppState& s, const std::string& path) {
    readingDataFile([&] {
        DataFileReader file(path);
        checkCounts(s, file.header(), path, "the grid");
        loadSecondGrid(s, file);
    });
}

// The file is read whole, then checked, then applied, so one that fails either earlier step never
// reaches applyMaskFile.
void loadMaskFile(AppState& s, const std::string& path) {
    const DataFile file = readingDataFile([&] { return readDataFile(path); });
    checkCounts(s, file.header, path, "the mask");
    applyMaskFile(s, file);
}

bool isPictureName(const std::string& path) {
    const std::string ext = lowerExtension(path);
    return ext == ".bmp" || ext == ".png";
}

// Unlike loadSecondFile, this takes a grid whose counts differ from the dataset's, as long as
// drapeFactor finds a factor for it; 0 means that none fits, and the error comes before s is
// changed.
void loadDrapeFile(AppState& s, const std::string& path) {
    readingDataFile([&] {
        DataFileReader file(path);
        const Header& h = file.header();
        const int k = drapeFactor(h.XCount, h.YCount, s.XCount, s.YCount);
        if (k == 0)
            throw Error("要素数が一致しません。", path + ": the grid has " + std::to_string(h.XCount) + " x " +
                                                     std::to_string(h.YCount) + " cells, which do not cover the " +
                                                     std::to_string(s.XCount) + " x " + std::to_string(s.YCount) +
                                                     " dataset (factors 1, 2, 4, 5, 8, 10, 20)");
        loadEnlargedSecondGrid(s, file, k);
    });
}

// The result is an extension with its dot, or empty for standard output without --format: - with
// asc gives .asc, while map.png with no format gives .png. A format given together with a file
// name is refused even when the two agree.
std::string outputFormat(const std::string& path, const std::string& format) {
    if (!format.empty() && !isStandardStream(path))
        throw UsageError("--format は -o -（標準出力）の形式を指定します。ファイルの形式はその拡張子で決まります: " + path,
                         "--format names the format of -o - (standard output); a file's extension names its own: " +
                             path);
    return isStandardStream(path) ? (format.empty() ? "" : "." + format) : lowerExtension(path);
}

bool isGeoTiffName(const std::string& path) {
    const std::string ext = lowerExtension(path);
    return ext == ".tif" || ext == ".tiff";
}

// Starts GDAL early only when the output is a GeoTIFF, so other outputs do not pay for loading it
// here.
void prepareOutput(const std::string& output) {
    if (isGeoTiffName(output)) gis::startLoadingGdal();
}

void writeMapPicture(StagedOutputs& out, const std::string& path, const RgbImage& picture, const AppState& s) {
    if (isGeoTiffName(path))
        gis::writePictureGeoTiff(out, path, picture, mapPictureFrame(s));
    else
        writeImage(out, path, picture);
}

// Both bounds are inclusive. Text that is no integer and integers out of range get the same
// message; an empty return tells CLI11 that the value is accepted.
CLI::Validator wholeNumberFrom(int lowest, int highest, const std::string& placeholder,
                               const std::string& description) {
    const std::string low = std::to_string(lowest), high = std::to_string(highest);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const auto n = parseInteger(text);
            if (n && *n >= lowest && *n <= highest) {
                text = std::to_string(*n);  // blanks around it, a sign: the parser reads the plain digits
                return {};
            }
            return inUserLanguage(placeholder + " は " + low + " から " + high + " までの整数で指定してください。",
                                  placeholder + " must be a whole number from " + low + " to " + high);
        },
        description);
}

// Accepts 1 to 2147483647, the largest signed 32-bit value, so 0 is refused.
CLI::Validator positiveWholeNumber(const std::string& placeholder) {
    return wholeNumberFrom(1, std::numeric_limits<std::int32_t>::max(), placeholder, "POSITIVE");
}

namespace {

// The files an output writes or removes, by its extension: a data file and
// its sidecars, an ASCII grid and its .prj, or the file alone.
std::vector<std::string> filesWrittenFor(const std::string& path) {
    std::vector<std::string> files{path};
    const std::string ext = lowerExtension(path);
    if (ext == ".ts2") {
        for (std::string& sidecar : sidecarPaths(path)) files.push_back(std::move(sidecar));
    } else if (ext == ".asc") {
        files.push_back(projectionFilePath(path));
    }
    return files;
}

}  // namespace

// Each pair is compared once, as j starts after i, and by all the files each output brings along:
// out.asc for one option and its projection file for another are refused though the named paths
// differ. Empty paths are skipped.
void requireSeparateOutputs(const std::vector<NamedOutput>& outputs) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i].path.empty()) continue;
        const std::vector<std::string> mine = filesWrittenFor(outputs[i].path);
        for (size_t j = i + 1; j < outputs.size(); ++j) {
            if (outputs[j].path.empty()) continue;
            for (const std::string& theirs : filesWrittenFor(outputs[j].path))
                for (const std::string& file : mine)
                    if (fileIdentity(file) == fileIdentity(theirs)) {
                        const std::string& a = outputs[i].option;
                        const std::string& b = outputs[j].option;
                        throw UsageError(a + " と " + b + " が同じファイル " + theirs + " に書き込むことになります。",
                                         a + " and " + b + " would both write " + theirs);
                    }
        }
    }
}

namespace {

// Whether an option names an output of its command.
bool namesOutput(const CLI::Option& option) {
    // An option counts as an output by the name CLI11 reports for it: --output exactly, or an
    // ending as in --table-out. A new option that writes a file needs such a name, or its value is
    // handled as an input.
    const std::string name = option.get_name();
    return name == "--output" || name.ends_with("-out");
}

// Refuses outputs that are inputs (the same device and inode, as a hard or
// symbolic link makes them) and a second input read from standard input;
// the inputs are protected from the writers, so that no output that only
// the command works out (a name with ".ts2" appended) replaces one either.
void keepInputsApartFromOutputs(const CLI::App& command) {
    std::vector<NamedOutput> outputs, inputs;
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_name().empty() || option->get_items_expected_max() == 0) continue;  // hidden, a flag
        for (const std::string& value : option->results())
            (namesOutput(*option) ? outputs : inputs).push_back({option->get_name(), value});
    }
    const NamedOutput* fromStdin = nullptr;
    for (const NamedOutput& input : inputs) {
        if (!isStandardStream(input.path)) {
            protectFromOutputs(input.path);
            continue;
        }
        if (fromStdin)
            throw UsageError(fromStdin->option + " と " + input.option + " の両方を標準入力（-）から読むことはできません。",
                             fromStdin->option + " and " + input.option + " cannot both read standard input (-)");
        fromStdin = &input;
    }
    for (const NamedOutput& output : outputs) {
        if (isStandardStream(output.path)) continue;
        // Sidecars count too: an output is refused when its projection file is an input, even
        // though the output's own path is not.
        for (const std::string& file : filesWrittenFor(output.path))
            for (const NamedOutput& input : inputs) {
                if (isStandardStream(input.path) || !sameFile(file, input.path)) continue;
                const std::string& o = output.option;
                // Two messages: one where the path given is itself the input, one where a file
                // written beside it is.
                if (file == output.path)
                    throw UsageError(o + " の " + file + " は入力 " + input.option + " と同じファイルです。入力は上書きしません。",
                                     o + " " + file + " is the input " + input.option +
                                         " (the same file): an output never replaces an input");
                throw UsageError(o + " の " + output.path + " は入力 " + input.option + " のファイル " + file +
                                     " に書き込むことになります。入力は上書きしません。",
                                 o + " " + output.path + " would write " + file + ", which is the input " +
                                     input.option + ": an output never replaces an input");
            }
    }
}

// A number typed into one of the window's fields, as `read` reads it (it
// throws Error with the field's message); the parser then takes the
// number's shortest text.
template <class Read>
CLI::Validator fieldNumber(Read read) {
    // An Error from read becomes the validator's message, so the parser reports it as a bad value
    // for the option; other exceptions pass on.
    return CLI::Validator(
        [read](std::string& text) -> std::string {
            try {
                text = shortestText(read(text));
                return {};
            } catch (const Error& e) {
                return inUserLanguage(e.japanese(), e.english());
            }
        },
        "");
}

// Whether a subcommand reads a dataset: it names it IN (FILE for info).
bool readsDataset(const CLI::App& command) {
    // The name of the positional decides, so a command that calls its dataset something else gets
    // no --no-mask flag.
    for (const char* name : {"IN", "FILE"})
        if (command.get_option_no_throw(name)) return true;
    return false;
}

// The options whose numbers the window's dialogs read from their fields.
void readNumbersAsTheDialogsDo(CLI::App& command) {
    const CLI::Validator floatField = fieldNumber(readFloatEntry);  // the Range, Dividing Values, Threshold dialogs
    const CLI::Validator constantField = fieldNumber([](const std::string& text) {  // the Constant dialog
        if (const auto v = parseNumber(text)) return *v;
        throw Error("'" + text + "' は有効な数値ではありません。", "'" + text + "' is not a number");
    });
    for (const char* name : {"--range", "--range2", "--classes", "--threshold"})
        if (CLI::Option* option = command.get_option_no_throw(name)) option->check(floatField);
    if (CLI::Option* option = command.get_option_no_throw("--const")) option->check(constantField);
}

}  // namespace

// Call this after the subcommands have their options: flags and field checks are added by looking
// through what is there, so a command or option added later gets none. The callback holds app by
// reference, so app must outlive parsing.
void addCommonOptions(CLI::App& app) {
    const std::string quietHelp = "Print no note lines on stderr (errors are printed all the same)";
    const std::string keepHelp = "Replace no file that is there: a command that would is refused and writes nothing";
    app.footer(
        "Pipes: a data file named - is read from standard input (by one input of a command at most), and -o - "
        "writes a command's data file to standard output (convert: a .ts2 or an .asc, as --format says), the data "
        "alone, without the sidecars of its georeference; nothing but data goes to standard output. An output "
        "that is one of the command's inputs (by name, symbolic link or hard link) is a usage error; an output "
        "that is a symbolic link is written through it.");
    app.add_flag("--quiet", quiet, quietHelp);
    const std::string noMaskHelp =
        "Leave the mask saved beside the dataset (IN.t2m) unused: no mask is in force but one --mask names, and "
        "an output gets no mask beside it";
    app.add_flag("--no-clobber", noClobber, keepHelp);
    app.add_flag("--no-mask", noMaskSidecar, noMaskHelp);
    // The filter that accepts everything yields all subcommands defined; without a filter, as in
    // the callback below, only those parsed are returned.
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
        // The same variable is bound on the app and on the command, so the flag works before or
        // after the subcommand's name.
        command->add_flag("--quiet", quiet, quietHelp);
        if (command->get_option_no_throw("--output")) command->add_flag("--no-clobber", noClobber, keepHelp);
        if (readsDataset(*command)) command->add_flag("--no-mask", noMaskSidecar, noMaskHelp);
        readNumbersAsTheDialogsDo(*command);
    }
    // After the parse and before the subcommand runs.
    app.parse_complete_callback([&app] {
        if (noClobber) keepExistingFiles();
        for (const CLI::App* command : app.get_subcommands()) keepInputsApartFromOutputs(*command);
    });
}

// Gives an error only if no subcommand was recognised and something is left over. The first
// leftover decides the wording: --foo is an unknown option, foo an unknown subcommand.
std::optional<UsageError> unknownSubcommandError(const CLI::App& app) {
    const std::vector<std::string> left = app.remaining();
    if (!app.get_subcommands().empty() || left.empty()) return std::nullopt;
    const std::string& first = left.front();
    // The length check leaves a lone - to the subcommand message, as it names a standard stream
    // and is no option.
    if (first.size() > 1 && first.front() == '-')
        return UsageError("不明なオプションです: " + printableText(first), "unknown option " + printableText(first));
    return UsageError("不明なサブコマンドです: " + printableText(first), "unknown subcommand " + printableText(first));
}

CLI::Option* addMaskOption(CLI::App* command, std::string& mask) {
    return command->add_option(
        "--mask", mask,
        "Apply a mask file (.ts2 of the same size; negative values outside) instead of the one saved beside IN (IN.t2m)");
}

}  // namespace tessel2::cli
