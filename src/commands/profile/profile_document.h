#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/terrain/profile_graph.h"
#include "core/terrain/profile_line.h"
#include "core/terrain/profile_table.h"

namespace tessel2 {

// What the user chose of a profile: the line and how it is sampled and drawn.
struct ProfileLine {
    std::vector<PointKm> vertices;       // km east and south of the north-west corner
    std::optional<double> stepKm;        // none: half the smaller cell spacing
    std::optional<double> exaggeration;  // none: the heights fill the plot
    bool operator==(const ProfileLine&) const = default;
};

// A profile of the dataset as the Profile window shows it and tessel2-cli
// writes it: the line, its points and the graph's settings.
struct ProfileDocument {
    ProfileLine line;
    Profile profile;
    ProfileGraphParams graph;  // the exaggeration, the height's heading and unit; no marker
};

// The grid and frame of the dataset's profiles: its cells, the mask in
// force, its extents and its georeference.
ProfileGrid profileGridOf(const AppState& s);
ProfileFrame profileFrameOf(const AppState& s);

// Takes the profile of the line on the dataset. Throws Error as takeProfile does.
ProfileDocument takeDatasetProfile(const AppState& s, const ProfileLine& line);

// The table of the document (the clipboard's tab-separated text, or the CSV file's bytes).
std::string profileDocumentTable(const ProfileDocument& d, TableFormat format);

// A list of numbers as the user types a line's vertices: x1,y1,x2,y2,... or
// one "x, y" a line; commas, semicolons and blanks separate them. Throws
// Error for a field that is no number, an odd count, or fewer than two vertices.
std::vector<PointKm> parseProfileVertices(std::string_view text);
// The places as parseProfileVertices reads them back: one "x, y" a line,
// to the millimetre.
std::string profileVerticesText(const std::vector<PointKm>& vertices);

// The vertical exaggeration as typed: a positive number, or "自動" (or
// "fit", any case) for the heights filling the plot. Throws Error otherwise.
std::optional<double> parseExaggeration(std::string_view text);
std::string exaggerationText(std::optional<double> exaggeration);
// The step between points in km: a positive number. Throws Error otherwise.
double parseProfileStep(std::string_view text);

}  // namespace tessel2
