#include "core/terrain/label_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace tessel2 {

namespace {

// A line measured along its length (arc length s from its first point).
class MeasuredLine {
public:
    MeasuredLine(std::span<const ContourPoint> points, bool closed) : points_(points), closed_(closed) {
        arc_.reserve(points.size());
        arc_.push_back(0);
        for (size_t i = 1; i < points.size(); ++i)
            arc_.push_back(arc_.back() + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
    }

    double length() const { return arc_.back(); }
    bool closed() const { return closed_; }

    // The point at arc length s; a ring's s runs on past its end.
    ContourPoint at(double s) const {
        s = wrapped(s);
        const size_t i = segmentAt(s);
        const double span = arc_[i + 1] - arc_[i];
        const double t = span > 0 ? (s - arc_[i]) / span : 0;
        return {points_[i].x + t * (points_[i + 1].x - points_[i].x), points_[i].y + t * (points_[i + 1].y - points_[i].y)};
    }

    // The farthest the line's vertices between s0 and s1 (s0 < s1) lie from
    // the straight line through `from` and `to`, whose unit direction is u.
    double stray(double s0, double s1, ContourPoint from, ContourPoint u) const {
        double farthest = 0;
        size_t i = segmentAt(wrapped(s0)) + 1;
        double passed = arc_[i] - wrapped(s0);  // from s0 to vertex i
        while (passed < s1 - s0) {
            const ContourPoint p = points_[i];
            farthest = std::max(farthest, std::abs((p.x - from.x) * u.y - (p.y - from.y) * u.x));
            if (i + 1 == points_.size()) {
                if (!closed_) break;
                i = 0;  // a ring's last point is its first
            }
            passed += arc_[i + 1] - arc_[i];
            ++i;
        }
        return farthest;
    }

private:
    double wrapped(double s) const {
        if (!closed_ || length() <= 0) return std::clamp(s, 0.0, length());
        s = std::fmod(s, length());
        return s < 0 ? s + length() : s;
    }
    // The segment [i, i + 1] that holds arc length s.
    size_t segmentAt(double s) const {
        const auto it = std::upper_bound(arc_.begin(), arc_.end(), s);
        const size_t i = static_cast<size_t>(it - arc_.begin());
        return std::min(i == 0 ? 0 : i - 1, arc_.size() - 2);
    }

    std::span<const ContourPoint> points_;
    bool closed_;
    std::vector<double> arc_;
};

// A label's box with its gaps, as an oriented rectangle.
struct Box {
    ContourPoint centre, u;  // u: the unit baseline direction
    double halfWidth, halfHeight;

    // The box's reach along a unit direction d.
    double reach(ContourPoint d) const {
        return halfWidth * std::abs(u.x * d.x + u.y * d.y) + halfHeight * std::abs(-u.y * d.x + u.x * d.y);
    }
};

// Whether two boxes overlap: no axis of either separates them.
bool overlap(const Box& a, const Box& b) {
    const ContourPoint axes[] = {a.u, {-a.u.y, a.u.x}, b.u, {-b.u.y, b.u.x}};
    for (const ContourPoint& d : axes) {
        const double apart = std::abs((b.centre.x - a.centre.x) * d.x + (b.centre.y - a.centre.y) * d.y);
        if (apart >= a.reach(d) + b.reach(d)) return false;
    }
    return true;
}

bool inside(const Box& box, double gap, const LabelRules& rules) {
    const double rx = box.reach({1, 0}) - gap, ry = box.reach({0, 1}) - gap;
    return box.centre.x - rx >= 0 && box.centre.x + rx <= rules.pictureWidth && box.centre.y - ry >= 0 &&
           box.centre.y + ry <= rules.pictureHeight;
}

struct Candidate {
    Box box;
    double stray;  // in text heights
};

// The label centred at arc length s, when the line is straight enough there.
std::optional<Candidate> labelAt(const MeasuredLine& line, double s, const LabelBox& text, const LabelRules& rules) {
    const double half = text.width / 2 + rules.gap;
    const ContourPoint from = line.at(s - half), to = line.at(s + half);
    const double chord = std::hypot(to.x - from.x, to.y - from.y);
    // A line that wanders or doubles back under the text is no baseline.
    if (!(chord >= 2 * half * 0.95)) return std::nullopt;
    ContourPoint u{(to.x - from.x) / chord, (to.y - from.y) / chord};
    const double stray = line.stray(s - half, s + half, from, u) / text.height;
    if (stray > rules.straightness) return std::nullopt;
    if (u.x < 0 || (u.x == 0 && u.y > 0)) u = {-u.x, -u.y};  // read upright
    return Candidate{{{(from.x + to.x) / 2, (from.y + to.y) / 2}, u, half, text.height / 2 + rules.gap}, stray};
}

// The best label in the share [from, to] of a line: the straightest that
// fits, then the nearest the share's middle.
std::optional<std::pair<double, Box>> bestInShare(const MeasuredLine& line, double from, double to,
                                                  const LabelBox& text, const LabelRules& rules,
                                                  const std::vector<double>& onThisLine, const std::vector<Box>& placed) {
    constexpr double Step = 2;  // pixels between the places tried
    const double middle = (from + to) / 2;
    std::optional<std::pair<double, Box>> best;
    double bestScore = 0;
    for (double s = from; s <= to; s += Step) {
        const auto candidate = labelAt(line, s, text, rules);
        if (!candidate || !inside(candidate->box, rules.gap, rules)) continue;
        const auto tooNear = [&](double other) {
            double apart = std::abs(s - other);
            if (line.closed()) apart = std::min(apart, line.length() - apart);
            return apart < rules.spacing / 2;
        };
        if (std::any_of(onThisLine.begin(), onThisLine.end(), tooNear)) continue;
        if (std::any_of(placed.begin(), placed.end(), [&](const Box& b) { return overlap(candidate->box, b); }))
            continue;
        const double score = candidate->stray + 0.01 * std::abs(s - middle) / std::max(to - from, Step);
        if (!best || score < bestScore) {
            best = {s, candidate->box};
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::vector<LabelPlace> placeLabels(const ContourSet& lines, const std::vector<LabelBox>& boxes, const LabelRules& rules) {
    std::vector<LabelPlace> places;
    std::vector<Box> placed;
    for (size_t i = 0; i < lines.lines.size() && i < boxes.size(); ++i) {
        const ContourLine& contour = lines.lines[i];
        const LabelBox& text = boxes[i];
        if (!contour.index || !(text.width > 0) || !(text.height > 0)) continue;
        const MeasuredLine line(lines.pointsOf(contour), contour.closed);
        const double half = text.width / 2 + rules.gap;
        // The centres a label may have: anywhere on a ring, and on an open
        // line where the whole stretch lies on it.
        if (line.length() < 2 * half * (line.closed() ? 1.5 : 1)) continue;
        const double first = line.closed() ? 0 : half, last = line.closed() ? line.length() : line.length() - half;
        const int shares = std::max(1, static_cast<int>(line.length() / rules.spacing));
        const double share = (last - first) / shares;
        std::vector<double> onThisLine;
        for (int k = 0; k < shares; ++k) {
            const auto best = bestInShare(line, first + k * share, first + (k + 1) * share, text, rules, onThisLine, placed);
            if (!best) continue;
            const Box& box = best->second;
            placed.push_back(box);
            onThisLine.push_back(best->first);
            places.push_back({i, box.centre.x, box.centre.y, std::atan2(box.u.y, box.u.x)});
        }
    }
    return places;
}

}  // namespace tessel2
