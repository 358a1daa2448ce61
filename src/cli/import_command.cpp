/*
 * Imports external geodata and saves it as a .ts2 dataset. The table from importFormats() drives
 * the command: it supplies the accepted kinds, parts of the help, the options each kind takes and
 * the function that reads it. After parsing, the callback enters runImport, which checks the
 * request, has choicesOf turn the option texts into ImportChoices, and hands those to the format's
 * reader. The result passes through an AppState into staged outputs, and its notices are printed
 * only after the commit.
 */
#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "cli/cli_support.h"
#include "commands/imports/import_format.h"
#include "core/dataset/dataset_files.h"
#include "core/import/elevation_tiles.h"
#include "core/text/numbers.h"

namespace tessel2::cli {

namespace {

// The defaults double as marks for "not given", and the tests in the FormatOption values below
// depend on them; change a default and its test together.
struct ImportOptions {
    std::string kind;
    std::vector<std::string> inputs;
    std::string output;
    std::string center;
    std::string maskOut;
    int band = 1;
    std::string window;
    int reduce = 0;  // 0: not given
    std::string bbox;
    int zoom = -1;  // -1: not given
};

// There is at least one part, even for an empty text, so callers may read parts[0] unchecked.
// Empty parts are kept: "1,,2" gives three, and a trailing comma adds an empty one, which lets the
// callers' count tests catch it.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// `text` is the single part being parsed and `option` the whole value it came from, so the user
// sees both: --center 35,x is reported as --center 35,x: "x" is not a whole number.
int wholeNumber(const std::string& text, const std::string& option, const char* name = "--center") {
    const auto n = parseInteger(text);
    if (!n)
        throw UsageError(std::string(name) + " " + option + ": \"" + text + "\" は整数ではありません。",
                         std::string(name) + " " + option + ": \"" + text + "\" is not a whole number");
    return *n;
}

// "N1,N2,..." of `count` whole numbers.
std::vector<int> wholeNumbers(const std::string& text, size_t count, const char* name, const std::string& form) {
    // The count is tested before any part is parsed, so a value of the wrong shape gets the
    // message with the expected form rather than a complaint about one number.
    const auto parts = split(text, ',');
    if (parts.size() != count)
        throw UsageError(std::string(name) + " は " + form + " の形で指定してください: " + text,
                         std::string(name) + " must be " + form + ": " + text);
    std::vector<int> numbers;
    for (const std::string& part : parts) numbers.push_back(wholeNumber(part, text, name));
    return numbers;
}

// "LAT,LON" in whole degrees, negative south and west.
GeoCenter degreesCenter(const std::string& text) {
    const auto parts = split(text, ',');
    if (parts.size() != 2)
        throw UsageError("--center は LAT,LON（度、整数。例 35,139）で指定してください: " + text,
                         "--center must be LAT,LON in whole degrees, e.g. 35,139: " + text);
    return {wholeNumber(parts[0], text), wholeNumber(parts[1], text)};
}

// "LATDEG:LATMIN,LONDEG:LONMIN", positive numbers as in the dialog.
SrtmCenter minutesCenter(const std::string& text, std::string_view kind) {
    const auto parts = split(text, ',');
    const auto lat = split(parts[0], ':');
    // Without a comma there is no second part to split; the empty list stands in for it and makes
    // the test below refuse the value.
    const auto lon = parts.size() == 2 ? split(parts[1], ':') : std::vector<std::string>{};
    if (parts.size() != 2 || lat.size() != 2 || lon.size() != 2)
        throw UsageError(std::string(kind) + " の --center は LATDEG:LATMIN,LONDEG:LONMIN（例 37:30,137:30）で指定してください: " +
                             text,
                         "--center must be LATDEG:LATMIN,LONDEG:LONMIN for " + std::string(kind) +
                             ", e.g. 37:30,137:30: " + text);
    // 37:30,137:30 arrives here as the parts 37, 30, 137 and 30, latitude first.
    return {wholeNumber(lat[0], text), wholeNumber(lat[1], text), wholeNumber(lon[0], text), wholeNumber(lon[1], text)};
}

// "S,W,N,E" in degrees.
DemBox degreesBox(const std::string& text) {
    const auto parts = split(text, ',');
    // Parts that are no numbers are left out of this list, so both counts are tested below:
    // 1,2,x,4 leaves only three numbers, while 1,2,x,3,4 leaves four numbers but has five parts.
    std::vector<double> n;
    for (const std::string& part : parts)
        if (const auto v = parseNumber(part)) n.push_back(*v);
    if (parts.size() != 4 || n.size() != 4)
        throw UsageError("--bbox は S,W,N,E（度。例 35.66,139.70,35.70,139.75）で指定してください: " + text,
                         "--bbox must be S,W,N,E in degrees, e.g. 35.66,139.70,35.70,139.75: " + text);
    // The order is S, W, N, E, so each edge is compared with the one two places on. Equal edges
    // are refused too, as such a box would have no extent.
    if (!(n[0] < n[2] && n[1] < n[3]))
        throw UsageError("--bbox S,W,N,E は S を N より小さく、W を E より小さくしてください: " + text,
                         "--bbox S,W,N,E must have S below N and W below E: " + text);
    return {n[0], n[1], n[2], n[3]};
}

// The formats in the order the help lists their kinds: the menu's, each
// format that says it is listed before another kind moved there.
const std::vector<const ImportFormat*>& listedFormats() {
    // Built on the first call and kept. The list holds pointers to the table's entries, so
    // importFormats() has to hand out the same lasting table each time.
    static const std::vector<const ImportFormat*> listed = [] {
        std::vector<const ImportFormat*> order;
        for (const ImportFormat& format : importFormats())
            if (format.listedBefore.empty()) order.push_back(&format);
        // A second pass, so that a kind can be placed before one that stands later in the table.
        // Moved formats are inserted in table order; one that names another moved format finds it
        // only if that one comes earlier in the table.
        for (const ImportFormat& format : importFormats()) {
            if (format.listedBefore.empty()) continue;
            const auto next = std::find_if(order.begin(), order.end(),
                                           [&](const ImportFormat* f) { return f->kind == format.listedBefore; });
            // A wrong name here is a mistake in the format table and not the user's, hence a
            // logic_error; inserting at the end instead would hide it.
            if (next == order.end())
                throw std::logic_error(std::string(format.kind) + " is listed before " +
                                       std::string(format.listedBefore) + ", which is no kind");
            // With a, b, c listed and d to stand before b, the order becomes a, d, b, c. A further
            // format placed before b lands between d and b.
            order.insert(next, &format);
        }
        return order;
    }();
    return listed;
}

using FormatTest = bool (*)(const ImportFormat&);

// The kinds of the formats that pass `test`, in the help's order.
std::vector<std::string_view> kindsWhere(FormatTest test) {
    std::vector<std::string_view> kinds;
    for (const ImportFormat* format : listedFormats())
        if (test(*format)) kinds.push_back(format->kind);
    return kinds;
}

// "gdal, fgdem, gsitiles" (`last` ", "), "gdal, fgdem and gsitiles" (" and "),
// "gdal、fgdem、gsitiles" ("、" both).
std::string joined(const std::vector<std::string_view>& kinds, const std::string& between = ", ",
                   const std::string& last = ", ") {
    std::string text;
    // The test for the first kind comes before the one for the last, so a single kind is printed
    // without any separator; with two kinds only `last` is used.
    for (size_t i = 0; i < kinds.size(); ++i)
        text += (i == 0 ? "" : i + 1 == kinds.size() ? last : between) + std::string(kinds[i]);
    return text;
}

// An option that only some formats take: what it is called, whether the
// user gave it, and which formats take it.
struct FormatOption {
    const char* english;  // "--band and --window"
    const char* japanese;
    const char* verb;     // "applies" or "apply"
    // Plain function pointers are enough because the lambdas below capture nothing, which also
    // lets the values be constexpr.
    bool (*given)(const ImportOptions&);
    // The same test builds the refusal message and, for most of the options, the list of kinds in
    // the help, so these follow the table without being edited.
    FormatTest takes;
};

constexpr FormatOption Center{"--center", "--center", "applies", [](const ImportOptions& o) { return !o.center.empty(); },
                              [](const ImportFormat& f) { return f.center != CenterForm::None; }};
// An explicit --band 1 looks the same as no --band at all, so it is accepted with every kind.
constexpr FormatOption BandAndWindow{"--band and --window", "--band と --window", "apply",
                                     [](const ImportOptions& o) { return o.band != 1 || !o.window.empty(); },
                                     [](const ImportFormat& f) { return f.bandAndWindow; }};
// Zero is free to mean "not given" because the option's validator lets through nothing below 1.
constexpr FormatOption Reduce{"--reduce", "--reduce", "applies", [](const ImportOptions& o) { return o.reduce != 0; },
                              [](const ImportFormat& f) { return f.reduce; }};
constexpr FormatOption Bbox{"--bbox", "--bbox", "applies", [](const ImportOptions& o) { return !o.bbox.empty(); },
                            [](const ImportFormat& f) { return f.bbox; }};
// Zoom level 0 is a real choice, so the mark for "not given" is -1 and the test has to include 0.
constexpr FormatOption Zoom{"--zoom", "--zoom", "applies", [](const ImportOptions& o) { return o.zoom >= 0; },
                            [](const ImportFormat& f) { return f.zoom; }};

// The choices of the options given: an option the kind does not take is
// refused naming the kinds that take it.
ImportChoices choicesOf(const ImportFormat& format, const ImportOptions& o) {
    // The order of this list decides which option is reported when several do not fit the kind.
    for (const FormatOption& option : {Center, BandAndWindow, Reduce, Bbox, Zoom})
        if (option.given(o) && !option.takes(format))
            throw UsageError(std::string(option.japanese) + " は " + joined(kindsWhere(option.takes), "、", "、") +
                                 " にだけ指定できます。",
                             std::string(option.english) + " " + option.verb + " only to " +
                                 joined(kindsWhere(option.takes), ", ", " and "));
    // Tested after the loop, so a kind that takes neither option is told that first, instead of
    // being asked to choose between them.
    if (!o.window.empty() && !o.center.empty())
        throw UsageError("--window と --center はどちらか一方だけを指定してください。",
                         "give either --window or --center, not both");

    // Only what the user gave is copied from here on; the other choices keep the defaults
    // ImportChoices has, and the format's reader sees them as such.
    ImportChoices c{.inputs = o.inputs, .band = o.band};
    if (o.reduce) c.reduce = o.reduce;
    if (o.zoom >= 0) c.zoom = o.zoom;
    if (!o.bbox.empty()) c.bbox = degreesBox(o.bbox);
    if (!o.window.empty()) {
        // --window 100,200,50,40 means column 100, row 200, a width of 50 and a height of 40
        // cells.
        const auto n = wholeNumbers(o.window, 4, "--window", "COL,ROW,W,H");
        c.window = RasterWindow{n[0], n[1], n[2], n[3]};
    }
    if (o.center.empty()) return c;
    // The one --center text is read in the form the kind calls for, and each form fills a field of
    // its own in the choices.
    switch (format.center) {
        // Not reached with a --center given, because the loop above has already refused the option
        // for such a kind.
        case CenterForm::None: break;
        case CenterForm::Degrees: c.center = degreesCenter(o.center); break;
        case CenterForm::DegreesMinutes: c.srtmCenter = minutesCenter(o.center, format.kind); break;
        case CenterForm::Cell: {
            // The form is only used in the message for a wrong count, which then reads "--center
            // must be COL,ROW for" and the kind.
            const auto n = wholeNumbers(o.center, 2, "--center", "COL,ROW for " + std::string(format.kind));
            c.cell = RasterCell{n[0], n[1]};
            break;
        }
    }
    return c;
}

void runImport(const ImportOptions& o) {
    if (lowerExtension(o.output) != ".ts2" && !isStandardStream(o.output))
        throw UsageError("OUT は .ts2 で終わる名前にしてください: " + o.output, "OUT must end in .ts2: " + o.output);
    // The parser has already limited KIND to the table's kinds; the null test still guards the
    // dereferences that follow.
    const ImportFormat* format = importFormatOfKind(o.kind);
    if (!format) throw UsageError("不明な KIND です: " + o.kind, "unknown KIND: " + o.kind);
    if (!format->severalInputs && o.inputs.size() != 1) {
        // The kinds that take several inputs are looked up in the table, so the message stays
        // right when a format gains that ability; the verb in the English text follows their
        // number.
        const auto several = kindsWhere([](const ImportFormat& f) { return f.severalInputs; });
        throw UsageError("import " + o.kind + " の INPUT は一つです。いくつも読めるのは " + joined(several, "、", "、") +
                             " だけです。",
                         "import " + o.kind + " takes one INPUT; only " + joined(several, ", ", " and ") +
                             (several.size() == 1 ? " takes" : " take") + " several");
    }
    if (!o.maskOut.empty() && lowerExtension(o.maskOut) != ".ts2")
        throw UsageError("MASK は .ts2 で終わる名前にしてください: " + o.maskOut, "MASK must end in .ts2: " + o.maskOut);
    requireSeparateOutputs({{"--output", o.output}, {"--mask-out", o.maskOut}});
    // choicesOf finishes before the reader is called, so an option that does not fit the kind, or
    // is malformed, ends the command before any input is read.
    const ImportResult result = format->read(choicesOf(*format, o));
    AppState s;
    commitImport(s, result);
    StagedOutputs out;
    saveDataset(out, o.output, s);
    if (!o.maskOut.empty()) saveMask(out, o.maskOut, s);
    // Dataset and mask are committed together; if saving either one throws, neither is committed.
    out.commit();
    // Notes come last, so they appear only for an import whose outputs were committed.
    for (const ImportNotice& notice : result.notices) printNote(notice);
}

// The kinds for the help, in the order of the list: "gsi50: the national
// survey's 50 m elevation mesh (.mem); gsi250: ...". The manual page's list
// is made from this text (dist/make_manual_page.cmake).
std::string kindsHelp() {
    std::string text;
    for (const ImportFormat* format : listedFormats())
        text += (text.empty() ? "" : "; ") + std::string(format->kind) + ": " + std::string(format->reads);
    return text;
}

// "The file to import; for fgdem one or more .xml and .zip files, for gsitiles the folder".
std::string inputHelp() {
    std::string text = "The file to import";
    // The first kind with an input text is set off from the opening phrase by a semicolon, the
    // following ones by commas.
    const char* separator = "; ";
    for (const ImportFormat* format : listedFormats())
        if (!format->input.empty()) {
            // The parentheses matter: they make a std::string of the right side first, since two
            // character pointers cannot be added.
            text += separator + ("for " + std::string(format->kind)) + " " + std::string(format->input);
            separator = ", ";
        }
    return text;
}

}  // namespace

void addImportCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "import", "Import external geodata as File > Import does and write the dataset as File > Save As would");
    // The options are bound to these fields and filled after this function returns; the callback's
    // copy of the pointer keeps them alive until then.
    auto o = std::make_shared<ImportOptions>();
    const auto listed = kindsWhere([](const ImportFormat&) { return true; });
    // The views are copied into strings here, as the membership check is given a list of
    // std::string.
    const std::vector<std::string> kinds(listed.begin(), listed.end());
    command->add_option("KIND", o->kind, kindsHelp())->required()->check(CLI::IsMember(kinds));
    command->add_option("INPUT", o->inputs, inputHelp())->required();
    command->add_option("-o,--output", o->output, "The dataset to write (.ts2)")->required();
    command->add_option("--center", o->center,
                        "Window centre: LAT,LON in whole degrees for gtopo30 and glcc (negative south, west; "
                        "default: the tile's north-west window, or 35,135 for glcc); LATDEG:LATMIN,LONDEG:LONMIN "
                        "for srtm, positive (default: the middle of the tile); COL,ROW for gdal, the cell (from 0) "
                        "the window of up to 1200 x 1200 cells (after --reduce) is centred on");
    // The help takes its kinds from the same test that refuses the option, so the two cannot
    // disagree.
    const std::string bandAndWindow = joined(kindsWhere(BandAndWindow.takes));
    command->add_option("--band", o->band, bandAndWindow + ": the band to read, from 1 (default 1)")
        ->check(positiveWholeNumber("N"));
    command->add_option("--window", o->window,
                        bandAndWindow +
                            ": the window COL,ROW,W,H in the raster's cells (from 0); W / K by H / K cells result");
    command->add_option("--reduce", o->reduce,
                        joined(kindsWhere(Reduce.takes)) +
                            ": average K x K cells into one, cells without data left out (gdal's default: 1 with "
                            "--window or --center; otherwise the least K with which the whole grid fits 1200 x 1200, and a K "
                            "given alone must fit it; a note says what was taken of a larger raster)")
        ->check(positiveWholeNumber("K"));
    command->add_option("--bbox", o->bbox,
                        joined(kindsWhere(Bbox.takes)) +
                            ": S,W,N,E in degrees; only the whole cells inside the box are kept (before --reduce)");
    // The lower limit of 0 keeps the user from entering -1, which stands for "not given"; the
    // upper limit and the help text both come from HighestZoom.
    command->add_option("--zoom", o->zoom,
                        joined(kindsWhere(Zoom.takes)) +
                            ": the zoom level Z to read (default: the highest in the folder)")
        ->check(wholeNumberFrom(0, HighestZoom, "Z", "INT in [0 - " + std::to_string(HighestZoom) + "]"));
    command->add_option("--mask-out", o->maskOut,
                        "Also write the import's mask as Save Mask would (.ts2): 0 inside, -1 where the source has "
                        "no data");
    command->callback([o] { runImport(*o); });
}

}  // namespace tessel2::cli
