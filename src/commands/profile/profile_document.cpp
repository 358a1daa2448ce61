/*
 * Takes a height profile along a line of the dataset and turns the line's settings to and from
 * text. takeDatasetProfile builds a grid and frame from the application state, samples the line
 * and fills in the graph's settings; profileDocumentTable then works from that document alone,
 * without going back to the state. The parse functions throw Error with a Japanese and an English
 * message for input they refuse.
 */
#include "commands/profile/profile_document.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/text/numbers.h"

namespace tessel2 {

ProfileGrid profileGridOf(const AppState& s) { return {s.dataView(), s.maskInForce(), s.XSizeKm, s.YSizeKm}; }

ProfileFrame profileFrameOf(const AppState& s) { return ProfileFrame(profileGridOf(s), s.Georef); }

ProfileDocument takeDatasetProfile(const AppState& s, const ProfileLine& line) {
    const ProfileGrid grid = profileGridOf(s);
    // The points are taken here, with the graph's settings still at their defaults; they are
    // filled in below, before the trial graph.
    ProfileDocument d{line, takeProfile(grid, ProfileFrame(grid, s.Georef), line.vertices, line.stepKm), {}};
    d.graph.exaggeration = line.exaggeration;
    d.graph.valueHeading = profileValueHeading(s.VariableName, s.UnitName);
    d.graph.valueUnit = s.UnitName;
    profileGraph(d.profile, d.graph);  // refuses an exaggeration the graph cannot draw, before anything is shown
    return d;
}

std::string profileDocumentTable(const ProfileDocument& d, TableFormat format) {
    return profileTable(d.profile, d.graph.valueHeading, format);
}

std::vector<PointKm> parseProfileVertices(std::string_view text) {
    std::vector<double> numbers;
    // The cast matters: std::isspace is undefined for a negative char, which a byte of Japanese
    // text can be.
    const auto separator = [](char c) { return c == ',' || c == ';' || std::isspace(static_cast<unsigned char>(c)); };
    for (std::size_t i = 0; i < text.size();) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        // The character at i is no separator, so the field has at least one character and the
        // outer loop moves on. "0,0; 3 4" gives the fields 0, 0, 3 and 4, hence the vertices (0,
        // 0) and (3, 4).
        std::size_t end = i;
        while (end < text.size() && !separator(text[end])) ++end;
        const std::string_view field = text.substr(i, end - i);
        const std::optional<double> number = parseNumber(field);
        if (!number)
            throw Error("線の頂点が数値ではありません: " + std::string(field),
                        "a vertex of the line is no number: " + std::string(field));
        numbers.push_back(*number);
        i = end;
    }
    // Tested before the minimum, so three numbers are reported as an odd count; empty text passes
    // here with none and is refused below. The pairing loop relies on an even count.
    if (numbers.size() % 2 != 0)
        throw Error("線の頂点は x, y の組で入力してください（数値が奇数個です）。",
                    "the line's vertices come in pairs x,y (an odd count of numbers was given)");
    if (numbers.size() < 4)
        throw Error("断面図の線には頂点が 2 つ以上必要です。", "a profile line needs at least two vertices");
    std::vector<PointKm> vertices;
    for (std::size_t i = 0; i < numbers.size(); i += 2) vertices.push_back({numbers[i], numbers[i + 1]});
    return vertices;
}

std::string profileVerticesText(const std::vector<PointKm>& vertices) {
    // To the millimetre, as the table writes places; without the zeros after the last digit.
    const auto km = [](double value) {
        // Six decimals of a kilometre are one millimetre. 12.500000 becomes 12.5, and 3.000000
        // becomes "3." and then 3.
        std::string text = fixedText(value, 6);
        // Without a decimal point the zeros belong to the number: 100 would shrink to 1.
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
        return text;
    };
    std::string text;
    for (const PointKm& v : vertices) text += km(v.x) + ", " + km(v.y) + "\n";
    return text;
}

// An empty result means that the heights fill the plot, not that parsing failed; failure throws.
std::optional<double> parseExaggeration(std::string_view text) {
    std::string word(text);
    std::erase_if(word, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return std::tolower(c); });
    if (word == "fit" || word == "自動") return std::nullopt;
    const std::optional<double> n = parseNumber(text);
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // numbers.
    if (!n || !(*n > 0))
        throw Error("垂直倍率には正の数か「自動」を入力してください: " + std::string(text),
                    "the vertical exaggeration must be a positive number or fit: " + std::string(text));
    return n;
}

std::string exaggerationText(std::optional<double> exaggeration) {
    return exaggeration ? shortestText(*exaggeration) : "自動";
}

double parseProfileStep(std::string_view text) {
    const std::optional<double> n = parseNumber(text);
    if (!n || !(*n > 0))
        throw Error("間隔には正の数（km）を入力してください: " + std::string(text),
                    "the step must be a positive number (km): " + std::string(text));
    return *n;
}

}  // namespace tessel2
