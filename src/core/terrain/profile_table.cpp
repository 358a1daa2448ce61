/*
 * Writes a profile as text, building a list of fields for the header and for each sample and
 * joining each list into a line. The header and the rows add their optional columns under the same
 * condition, which keeps them aligned. The value heading comes from the caller, so it alone passes
 * through the escaping.
 */
#include "core/terrain/profile_table.h"

#include <vector>

#include "core/dataset/format_value.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// A heading as a field of the format: quoted in a CSV where it needs it; in
// tab-separated text, TABs and line ends become blanks.
std::string field(std::string text, TableFormat format) {
    if (format == TableFormat::Tabs) {
        for (char& c : text)
            if (c == '\t' || c == '\r' || c == '\n') c = ' ';
        return text;
    }
    // A comma, quote or line end would break up the CSV row, so such a text is wrapped in quotes
    // and its own quotes are doubled: a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void addLine(std::string& out, const std::vector<std::string>& fields, char separator) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += separator;
        out += fields[i];
    }
    // The separator goes between fields only, so an empty last field leaves the line ending in a
    // separator and the column count holds.
    out += "\r\n";
}

}  // namespace

std::string profileValueHeading(std::string_view variableName, std::string_view unitName) {
    std::string heading = variableName.empty() ? "値" : std::string(variableName);
    if (!unitName.empty()) {
        heading += " (";
        heading += unitName;
        heading += ")";
    }
    return heading;
}

std::string profileTable(const Profile& profile, std::string_view valueHeading, TableFormat format) {
    const char separator = format == TableFormat::Csv ? ',' : '\t';
    // The byte order mark goes in before the header because it counts only at the very start of
    // the text.
    std::string out = format == TableFormat::Csv ? "\xEF\xBB\xBF" : "";
    std::vector<std::string> fields = {"距離 (m)", "東 (km)", "南 (km)"};
    if (profile.hasLonLat) fields.insert(fields.end(), {"経度", "緯度"});
    fields.push_back(field(std::string(valueHeading), format));
    addLine(out, fields, separator);
    for (const ProfileSample& s : profile.samples) {
        fields = {fixedText(s.distance, 3), fixedText(s.at.x, 6), fixedText(s.at.y, 6)};
        if (profile.hasLonLat) fields.insert(fields.end(), {fixedText(s.lon, 9), fixedText(s.lat, 9)});
        // The height was interpolated in double and is narrowed to float for the number format. A
        // gap still adds its empty field, so the row keeps its last column.
        fields.push_back(s.hasHeight() ? FormatValue(static_cast<float>(s.height)) : "");
        addLine(out, fields, separator);
    }
    return out;
}

}  // namespace tessel2
