/*
 * Sorts the arguments in one pass into flags, a file and an error, leaving it to the caller to
 * print or exit. An error does not stop the pass: a later --help is still noted, and a later error
 * replaces an earlier one.
 */
#include "app/frame/command_line.h"

namespace tessel2 {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool options = true;
    for (const QString& argument : arguments) {
        // Only the first "--" ends the options; in "-- --" the second becomes FILE.
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--version") {
            line.version = true;
        } else if (options && (argument == "--help" || argument == "-h")) {
            // A lone "-" is no option and goes on to be taken as FILE.
            line.help = true;
        } else if (options && argument.startsWith('-') && argument != "-") {
            line.error = "unknown option " + argument;
        } else if (line.file.isEmpty()) {
            line.file = argument;
        } else {
            line.error = "one FILE at a time: Tessel2 holds one dataset";
        }
    }
    return line;
}

QString usageText() {
    return "usage: tessel2 [--version] [--help] [FILE]\n"
           "\n"
           "Starts Tessel2 and opens FILE: a .ts2 data file as File > 開く does,\n"
           "any other file through the import that reads it (.mem .sem .tem .lem\n"
           ".lus .tdu, GTOPO30 .DEM, SRTM .asc, .bmp, FG-GML .xml .zip), and every\n"
           "other raster through GDAL.\n";
}

QString versionText() { return "tessel2 " TESSEL2_VERSION "\n"; }

}  // namespace tessel2
