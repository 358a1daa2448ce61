/*
 * Declares the colour options on a subcommand, checks the rules the parser cannot express, and
 * settles the bounds a picture is coloured with. addColourOptions only binds the options to the
 * caller's struct; the parser fills it later, so checkColourOptions and setBounds make sense only
 * once the command line is parsed.
 */
#include "cli/colour_options.h"

#include "cli/cli_support.h"
#include "core/dataset/format_value.h"

namespace tessel2::cli {

// The parser keeps references to the fields of `o`, so `o` has to stay alive and in place until
// parsing is over.
ColourOptionHandles addColourOptions(CLI::App* command, ColourOptions& o, const std::vector<std::string>& scales,
                                     const ColourOptionHelp& help) {
    ColourOptionHandles h{};
    h.scale = command->add_option("--scale", o.scale, help.scale)->check(CLI::IsMember(scales));
    // Given at all, the option holds exactly two numbers; setBounds relies on this when it reads
    // the second after testing only for an empty list.
    command->add_option("--range", o.range, help.range)->delimiter(',')->expected(2);
    command->add_flag("--negative-missing", o.negativeMissing, help.negativeMissing);
    h.classes = command->add_option("--classes", o.classes, help.classes)->delimiter(',')->expected(1, 7);
    h.legend = command->add_option("--legend", o.legend, help.legend);
    command->add_option("--legend-out", o.legendOut, help.legendOut);
    return h;
}

// A lone dividing value has no neighbour and passes; 10,20,20 is refused at the second 20, because
// equal values do not rise.
void checkColourOptions(const ColourOptions& o) {
    if (!o.legendOut.empty() && !isPictureName(o.legendOut))
        throw UsageError("--legend-out は .bmp か .png で終わる名前にしてください: " + o.legendOut,
                         "--legend-out must end in .bmp or .png: " + o.legendOut);
    // The dividing values rise, as the window's dialog takes them: a value
    // at or below the one before it would make a class that holds nothing.
    for (size_t i = 1; i < o.classes.size(); ++i)
        if (!(o.classes[i] > o.classes[i - 1]))
            throw UsageError("--classes の区分値は小さい順に並べてください（" + FormatValue(o.classes[i - 1]) +
                                 " の次が " + FormatValue(o.classes[i]) + "）",
                             "--classes: the dividing values must rise (" + FormatValue(o.classes[i - 1]) +
                                 " is followed by " + FormatValue(o.classes[i]) + ")");
}

// A given range wins over the scan. With neither, both bounds keep the values the caller put in
// them.
void setBounds(const std::vector<float>& given, const std::optional<ValueRange>& scanned, float& lower, float& upper) {
    if (!given.empty()) {
        lower = given[0];
        upper = given[1];
    } else if (scanned) {
        lower = scanned->lowest;
        upper = scanned->highest;
    }
}

}  // namespace tessel2::cli
