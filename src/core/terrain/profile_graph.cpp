#include "core/terrain/profile_graph.h"

#include <algorithm>
#include <cmath>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/render/canvas.h"
#include "core/terrain/profile_summary.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

constexpr int PlotWidth = ProfileGraph::Right - ProfileGraph::Left;
constexpr int PlotHeight = ProfileGraph::Bottom - ProfileGraph::Top;
constexpr double DistanceTickPixels = 80, HeightTickPixels = 40;
// The room above the highest point and below the lowest, of their difference.
constexpr double HeightPad = 0.05;
// The exaggerations a graph takes: beyond them a graph shows nothing one could read.
constexpr double LeastExaggeration = 0.001, GreatestExaggeration = 100000;

const Rgb White{255, 255, 255}, Black{0, 0, 0}, GridColour{224, 224, 224};

// The smallest of 1, 2 and 5 times a power of ten that is at least `least`.
double roundStep(double least) {
    if (!(least > 0) || !std::isfinite(least)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= least) return m * power;
    return 10 * power;
}

struct HeightRange {
    double lowest = 0, highest = 1;
    bool any = false;
};

// The heights of the points that have one, widened to a span of at least
// one unit round their middle (a flat line).
HeightRange heightRange(const Profile& profile) {
    HeightRange r;
    for (const ProfileSample& s : profile.samples) {
        if (!s.hasHeight()) continue;
        if (!r.any || s.height < r.lowest) r.lowest = s.height;
        if (!r.any || s.height > r.highest) r.highest = s.height;
        r.any = true;
    }
    if (r.highest - r.lowest < 1) {
        const double middle = (r.lowest + r.highest) / 2;
        r.lowest = middle - 0.5;
        r.highest = middle + 0.5;
    }
    return r;
}

double lengthOf(const Profile& profile) { return profile.samples.empty() ? 0 : profile.samples.back().distance; }

// The ticks k * step that lie in [from, to], the ends included where the
// arithmetic puts them a hair's breadth outside.
template <typename Tick>
void forEachTick(double from, double to, double step, Tick tick) {
    constexpr double Hair = 1e-9;
    const auto first = static_cast<long long>(std::ceil(from / step - Hair));
    const auto last = static_cast<long long>(std::floor(to / step + Hair));
    for (long long k = first; k <= last; ++k) tick(static_cast<double>(k) * step);
}

// The plot's column and row of a place: the pixel that holds it.
int columnOf(double x) { return static_cast<int>(std::floor(x)); }

std::string distanceText(double metres, bool kilometres) {
    return kilometres ? fixedText(metres / 1000, 3) + " km" : fixedText(metres, 1) + " m";
}

// N to three significant digits, as "fit" makes it.
std::string exaggerationText(const ProfileGraph& g, const ProfileGraphParams& p) {
    if (p.exaggeration) return FormatValue(static_cast<float>(*p.exaggeration));
    const double unit = std::pow(10.0, std::floor(std::log10(g.exaggeration)) - 2);
    return FormatValue(static_cast<float>(std::round(g.exaggeration / unit) * unit));
}

// A height as the summary and the marker write it: one decimal finer than
// the height axis's ticks, and the unit.
std::string heightText(double height, const ProfileGraph& g, const ProfileGraphParams& p) {
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(g.heightStep))), 1, 6);
    return fixedText(height, decimals) + (p.valueUnit.empty() ? "" : " " + p.valueUnit);
}

std::string summaryText(const Profile& profile, const ProfileGraph& g, const ProfileGraphParams& p) {
    const ProfileSummary s = summarise(profile.samples);
    const auto height = [&](double h) { return heightText(h, g, p); };
    std::string text = "全長 " + distanceText(s.length, g.kilometres);
    if (!s.highest) return text + "　値のある点がありません";
    text += "　最高 " + height(s.highest->height) + "（" + distanceText(s.highest->distance, g.kilometres) + "）";
    text += "　最低 " + height(s.lowest->height) + "（" + distanceText(s.lowest->distance, g.kilometres) + "）";
    text += "　上り " + height(s.ascent) + "　下り " + height(s.descent);
    if (s.meanSlope) text += "　平均傾斜 " + fixedText(*s.meanSlope, 1) + "°";
    if (s.steepestSlope) text += "　最大傾斜 " + fixedText(*s.steepestSlope, 1) + "°";
    return text;
}

// A disc of radius r round (x, y): the pixels whose centres lie in it.
void fillDisc(RgbImage& image, double x, double y, double r, Rgb colour) {
    for (int py = static_cast<int>(std::floor(y - r)); py <= static_cast<int>(std::ceil(y + r)); ++py)
        for (int px = static_cast<int>(std::floor(x - r)); px <= static_cast<int>(std::ceil(x + r)); ++px)
            if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= r) setPixel(image, px, py, colour);
}

// The ground under the piece from a to b: the rows from the line down to
// the plot's foot in every column whose middle lies over the piece.
void fillGround(RgbImage& image, const ProfileGraph& g, const ProfileSample& a, const ProfileSample& b) {
    const double xa = g.x(a.distance), xb = g.x(b.distance);
    if (!(xb > xa)) return;
    const int first = std::max(ProfileGraph::Left, static_cast<int>(std::ceil(xa - 0.5)));
    const int last = std::min(ProfileGraph::Right - 1, static_cast<int>(std::ceil(xb - 0.5)) - 1);
    for (int px = first; px <= last; ++px) {
        const double t = (px + 0.5 - xa) / (xb - xa);
        const double y = g.y(a.height + t * (b.height - a.height));
        const int top = std::max(ProfileGraph::Top, static_cast<int>(std::ceil(y - 0.5)));
        fillRect(image, px, top, px + 1, ProfileGraph::Bottom, ProfileGroundColour);
    }
}

}  // namespace

ProfileGraph profileGraph(const Profile& profile, const ProfileGraphParams& p) {
    if (p.exaggeration && !(*p.exaggeration >= LeastExaggeration && *p.exaggeration <= GreatestExaggeration))
        throw Error(
            "垂直倍率は 0.001 から 100000 までの数でなければなりません（" + shortestText(*p.exaggeration) + "）。",
            "the vertical exaggeration must be a number from 0.001 to 100000 (" + shortestText(*p.exaggeration) + ")");
    ProfileGraph g;
    const double length = lengthOf(profile);
    const double shownLength = length > 0 ? length : 1;
    g.kilometres = length >= 1000;
    const HeightRange r = heightRange(profile);
    // A little room above and below the line, so that it keeps off the frame.
    const double pad = (r.highest - r.lowest) * HeightPad, low = r.lowest - pad, high = r.highest + pad;
    if (!p.exaggeration) {
        // The distance across the plot's width, the heights from tick to tick over its height.
        g.heightStep = roundStep((high - low) * HeightTickPixels / PlotHeight);
        g.lowest = std::floor(low / g.heightStep) * g.heightStep;
        const double top = std::ceil(high / g.heightStep) * g.heightStep;
        g.xScale = PlotWidth / shownLength;
        g.yScale = PlotHeight / (top - g.lowest);
        g.exaggeration = g.yScale / g.xScale;
    } else {
        // As wide as the plot, or as the heights at this exaggeration allow;
        // the foot on a tick where the heights leave room, the ground low in the plot.
        g.exaggeration = *p.exaggeration;
        g.xScale = std::min(PlotWidth / shownLength, PlotHeight / (g.exaggeration * (high - low)));
        g.yScale = g.exaggeration * g.xScale;
        const double span = PlotHeight / g.yScale;
        g.heightStep = roundStep(span * HeightTickPixels / PlotHeight);
        g.lowest = std::floor(low / g.heightStep) * g.heightStep;
        if (g.lowest + span < high) g.lowest = low;
    }
    g.distanceStep = roundStep(DistanceTickPixels / g.xScale);
    return g;
}

std::optional<double> profileHeightAt(const Profile& profile, double distance) {
    const auto& samples = profile.samples;
    if (samples.empty() || !(distance >= 0 && distance <= samples.back().distance)) return std::nullopt;
    const auto after = std::lower_bound(samples.begin(), samples.end(), distance,
                                        [](const ProfileSample& s, double d) { return s.distance < d; });
    if (after->distance == distance || after == samples.begin())
        return after->hasHeight() ? std::optional(after->height) : std::nullopt;
    const ProfileSample &a = *(after - 1), &b = *after;
    if (!a.hasHeight() || !b.hasHeight()) return std::nullopt;
    return a.height + (distance - a.distance) / (b.distance - a.distance) * (b.height - a.height);
}

RgbImage drawProfileGraphLines(const Profile& profile, const ProfileGraph& g, const ProfileGraphParams& p) {
    using G = ProfileGraph;
    RgbImage image(ProfileGraphWidth, ProfileGraphHeight, White);
    // The grid and the ticks outside the plot.
    forEachTick(0, PlotWidth / g.xScale, g.distanceStep, [&](double d) {
        const int px = columnOf(g.x(d));
        fillRect(image, px, G::Top, px + 1, G::Bottom, GridColour);
        fillRect(image, px, G::Bottom + 1, px + 1, G::Bottom + 5, Black);
    });
    forEachTick(g.lowest, g.lowest + PlotHeight / g.yScale, g.heightStep, [&](double h) {
        const int py = std::clamp(columnOf(g.y(h)), G::Top - 1, G::Bottom);
        fillRect(image, G::Left, py, G::Right, py + 1, GridColour);
        fillRect(image, G::Left - 5, py, G::Left - 1, py + 1, Black);
    });
    // The ground and the line, piece by piece between points that both have a height.
    const auto& samples = profile.samples;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1].hasHeight() && samples[i].hasHeight()) fillGround(image, g, samples[i - 1], samples[i]);
    for (size_t i = 0; i < samples.size();) {
        if (!samples[i].hasHeight()) {
            ++i;
            continue;
        }
        WidePen pen(image, ProfileLineColour, 2);
        pen.moveTo(g.x(samples[i].distance), g.y(samples[i].height));
        for (++i; i < samples.size() && samples[i].hasHeight(); ++i)
            pen.lineTo(g.x(samples[i].distance), g.y(samples[i].height));
        pen.dot();
    }
    // The frame round the plot.
    fillRect(image, G::Left - 1, G::Top - 1, G::Right + 1, G::Top, Black);
    fillRect(image, G::Left - 1, G::Bottom, G::Right + 1, G::Bottom + 1, Black);
    fillRect(image, G::Left - 1, G::Top, G::Left, G::Bottom, Black);
    fillRect(image, G::Right, G::Top, G::Right + 1, G::Bottom, Black);
    // The vertices: a small triangle under the axis, its tip on it.
    for (const ProfileSample& s : samples) {
        if (!s.vertex) continue;
        const int px = columnOf(g.x(s.distance));
        for (int row = 0; row < 7; ++row) {
            const int half = (row + 1) / 2;
            fillRect(image, px - half, G::Bottom + 1 + row, px + half + 1, G::Bottom + 2 + row, ProfileVertexColour);
        }
    }
    if (p.marker && *p.marker >= 0 && *p.marker <= lengthOf(profile)) {
        const double mx = g.x(*p.marker);
        fillRect(image, columnOf(mx), G::Top, columnOf(mx) + 1, G::Bottom, ProfileVertexColour);
        if (const auto h = profileHeightAt(profile, *p.marker)) fillDisc(image, mx, g.y(*h), 3.5, ProfileVertexColour);
    }
    return image;
}

std::vector<PictureText> profileGraphTexts(const Profile& profile, const ProfileGraph& g, const ProfileGraphParams& p) {
    using G = ProfileGraph;
    std::vector<PictureText> texts;
    const auto add = [&](std::string text, double x, double y, TextAlign horizontal, TextAlign vertical) {
        texts.push_back({std::move(text), x, y, horizontal, vertical});
    };
    forEachTick(0, PlotWidth / g.xScale, g.distanceStep, [&](double d) {
        add(FormatValue(static_cast<float>(g.kilometres ? d / 1000 : d)), columnOf(g.x(d)) + 0.5, G::Bottom + 10,
            TextAlign::Centre, TextAlign::Start);
    });
    forEachTick(g.lowest, g.lowest + PlotHeight / g.yScale, g.heightStep, [&](double h) {
        const int py = std::clamp(columnOf(g.y(h)), G::Top - 1, G::Bottom);
        add(FormatValue(static_cast<float>(h)), G::Left - 8, py + 0.5, TextAlign::End, TextAlign::Centre);
    });
    add(p.valueHeading, 8, 8, TextAlign::Start, TextAlign::Start);
    add("垂直倍率 ×" + exaggerationText(g, p), G::Right, 8, TextAlign::End, TextAlign::Start);
    add(g.kilometres ? "距離 (km)" : "距離 (m)", G::Right, G::Bottom + 26, TextAlign::End, TextAlign::Start);
    add(summaryText(profile, g, p), 8, ProfileGraphHeight - 24, TextAlign::Start, TextAlign::Start);
    if (p.marker && *p.marker >= 0 && *p.marker <= lengthOf(profile)) {
        const double mx = columnOf(g.x(*p.marker)) + 0.5;
        std::string readout = distanceText(*p.marker, g.kilometres);
        if (const auto h = profileHeightAt(profile, *p.marker)) readout += "　" + heightText(*h, g, p);
        // Beside the marker, on the side with more room.
        const bool left = mx > (G::Left + G::Right) / 2.0;
        add(readout, left ? mx - 6 : mx + 6, G::Top + 6, left ? TextAlign::End : TextAlign::Start, TextAlign::Start);
    }
    return texts;
}

}  // namespace tessel2
