#pragma once

#include <string>
#include <string_view>

#include "core/terrain/profile_line.h"

namespace tessel2 {

enum class TableFormat {
    Tabs,  // for the clipboard: fields separated by TAB
    Csv,   // a .csv file: UTF-8 with a byte order mark (spreadsheet programs in Japan then read it
           // as UTF-8), fields separated by commas and quoted where they hold one
};

// The heading of the value column: the variable's name and its unit,
// "標高 (m)"; "値" for a variable without a name.
std::string profileValueHeading(std::string_view variableName, std::string_view unitName);

// The table of a profile: a header line, then one line per point (lines end
// in CR LF): the distance along the line in metres, the place in km east and
// south of the north-west corner, its longitude and latitude when the
// dataset has them, and the height (an empty field where there is none).
// Distances and places are written to the millimetre on the ground (3
// decimals of metres, 6 of km, 9 of degrees, 0.1 mm of latitude): the
// program's seven significant digits would give the longitudes of a 10 m
// grid only to about 9 m and distances beyond 100 km only to 10 cm, so that
// neighbouring points of a profile could not be told apart. Heights are
// written in the program's number format, as every value of the grid is.
// Both formats come from the same fields, so the window and the batch tool
// give the same bytes.
std::string profileTable(const Profile& profile, std::string_view valueHeading, TableFormat format);

}  // namespace tessel2
