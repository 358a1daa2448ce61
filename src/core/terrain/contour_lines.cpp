#include "core/terrain/contour_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/error.h"

namespace tessel2 {

namespace {

// The work is laid out by edges between neighbouring cell centres, column
// by column as the grid lies in memory. Each corner gets its band: how many
// levels it is on or above. An edge whose ends lie in bands p < q is crossed
// by the levels p..q-1, and its crossings get consecutive numbers; a square
// then links the crossing where a line enters it to the one where it
// leaves, and the lines are read off those links. Every crossing is found,
// placed and linked once, and no square is looked at per level.

constexpr std::uint16_t Outside = 0xFFFF;  // the band of a corner that takes no part
constexpr std::uint32_t NoLink = 0xFFFFFFFF;
constexpr std::uint32_t Used = 0xFFFFFFFE;

// The band of a value: the number of levels whose threshold it reaches.
class Bands {
public:
    explicit Bands(const ContourLevels& levels) : count_(levels.count()) {
        thresholds_.resize(static_cast<size_t>(count_));
        for (int i = 0; i < count_; ++i) thresholds_[static_cast<size_t>(i)] = levels.threshold(i);
        if (count_ > 0) {
            firstHeight_ = levels.height(0);
            perInterval_ = 1 / levels.spec().interval;
        }
    }

    std::uint16_t of(float v) const {
        // The estimate from the interval is put right against the thresholds
        // themselves, which alone decide.
        const double estimate = (v - firstHeight_) * perInterval_ + 1;
        int i = estimate <= 0 ? 0 : estimate >= count_ ? count_ : static_cast<int>(estimate);
        while (i < count_ && thresholds_[static_cast<size_t>(i)] <= v) ++i;
        while (i > 0 && thresholds_[static_cast<size_t>(i - 1)] > v) --i;
        return static_cast<std::uint16_t>(i);
    }

    float threshold(int i) const { return thresholds_[static_cast<size_t>(i)]; }

private:
    int count_;
    std::vector<float> thresholds_;
    double firstHeight_ = 0, perInterval_ = 0;
};

// A square's corners clockwise from the top left (TL, TR, BR, BL) and its
// edges clockwise from the top (T between TL and TR, R, B, L): corner i lies
// between edges i - 1 and i.
enum Edge : std::uint8_t { T, R, B, L };

struct Segment {
    std::uint8_t from, to;
};
struct Segments {
    std::uint8_t count = 0;
    Segment s[2]{};
};

// The segments of each case (bit i set: corner i on or above the level),
// oriented with the higher ground on the right: a run of corners above
// from i to j clockwise is cut off by a segment from edge j to edge i - 1.
// A saddle (5 or 10) has two readings: [0] parts the corners above, [1]
// joins them (the corners below are cut off, each by a segment from the
// edge before it to the edge after it).
constexpr std::array<Segments, 16> Cases = {{
    {},                      // 0: all below
    {1, {{T, L}}},           // TL
    {1, {{R, T}}},           // TR
    {1, {{R, L}}},           // TL TR
    {1, {{B, R}}},           // BR
    {2, {{T, L}, {B, R}}},   // TL BR (saddle, parted)
    {1, {{B, T}}},           // TR BR
    {1, {{B, L}}},           // TL TR BR
    {1, {{L, B}}},           // BL
    {1, {{T, B}}},           // TL BL
    {2, {{R, T}, {L, B}}},   // TR BL (saddle, parted)
    {1, {{R, B}}},           // TL TR BL
    {1, {{L, R}}},           // BR BL
    {1, {{T, R}}},           // TL BR BL
    {1, {{L, T}}},           // TR BR BL
    {},                      // 15: all above
}};
constexpr std::array<Segments, 2> JoinedSaddles = {{
    {2, {{T, R}, {B, L}}},  // TL BR joined: TR and BL cut off
    {2, {{L, T}, {R, B}}},  // TR BL joined: TL and BR cut off
}};

class Tracer {
public:
    Tracer(const GridView& grid, const MaskView& mask, const ContourLevels& levels)
        : grid_(grid), levels_(levels), bands_(levels), xCount_(grid.xCount), yCount_(grid.yCount),
          perColumn_(2 * static_cast<size_t>(yCount_) - 1) {
        findBands(mask);
        numberCrossings();
        placeCrossings();
        linkSquares();
    }

    ContourSet lines();

private:
    size_t corner(int x, int y) const { return static_cast<size_t>(x - 1) * static_cast<size_t>(yCount_) + (y - 1); }
    // The edge from (x, y) down to (x, y + 1), and from (x, y) across to (x + 1, y).
    size_t down(int x, int y) const { return static_cast<size_t>(x - 1) * perColumn_ + (y - 1); }
    size_t across(int x, int y) const { return down(x, y) + (yCount_ - 1); }

    void findBands(const MaskView& mask);
    void numberCrossings();
    void placeCrossings();
    void linkSquares();
    void placeEdge(size_t edge, int x, int y, int dx, int dy);
    void traceFrom(std::uint32_t start, ContourSet& set);

    const GridView& grid_;
    const ContourLevels& levels_;
    Bands bands_;
    int xCount_, yCount_;
    size_t perColumn_;
    std::vector<std::uint16_t> band_;        // per corner
    std::vector<std::uint32_t> firstCrossing_;  // per edge, and one past the last
    std::vector<ContourPoint> point_;        // per crossing
    std::vector<std::uint16_t> level_;       // per crossing
    std::vector<std::uint32_t> next_;        // per crossing: where the line goes on
    std::vector<bool> entered_;              // per crossing: a line comes into it
};

void Tracer::findBands(const MaskView& mask) {
    band_.resize(static_cast<size_t>(xCount_) * yCount_);
    for (int x = 1; x <= xCount_; ++x) {
        const float* values = grid_.column(x);
        const float* inside = mask.inForce() ? (*mask.grid)[x].data() : nullptr;
        std::uint16_t* bands = &band_[corner(x, 1)];
        for (int y = 1; y <= yCount_; ++y) {
            const float v = values[y];
            const bool takesPart = std::isfinite(v) && (!inside || inside[y] >= 0);
            bands[y - 1] = takesPart ? bands_.of(v) : Outside;
        }
    }
}

void Tracer::numberCrossings() {
    firstCrossing_.assign(static_cast<size_t>(xCount_) * perColumn_ + 1, 0);
    const auto crossings = [](std::uint16_t a, std::uint16_t b) -> std::uint32_t {
        return a == Outside || b == Outside ? 0 : a > b ? a - b : b - a;
    };
    unsigned long long total = 0;
    for (int x = 1; x <= xCount_; ++x) {
        const std::uint16_t* here = &band_[corner(x, 1)];
        const std::uint16_t* right = x < xCount_ ? &band_[corner(x + 1, 1)] : nullptr;
        size_t edge = down(x, 1);
        for (int y = 0; y + 1 < yCount_; ++y, ++edge) {
            firstCrossing_[edge] = static_cast<std::uint32_t>(total);
            total += crossings(here[y], here[y + 1]);
        }
        for (int y = 0; y < yCount_; ++y, ++edge) {
            firstCrossing_[edge] = static_cast<std::uint32_t>(total);
            if (right) total += crossings(here[y], right[y]);
        }
        if (total > static_cast<unsigned long long>(MaxContourVertices))
            throw Error("等高線の点が " + std::to_string(MaxContourVertices) +
                            " を超えます。等高線の間隔を大きくしてください。",
                        "the contour lines would have more than " + std::to_string(MaxContourVertices) +
                            " vertices: choose a larger interval");
    }
    firstCrossing_.back() = static_cast<std::uint32_t>(total);
    point_.resize(total);
    level_.resize(total);
    next_.assign(total, NoLink);
    entered_.assign(total, false);
}

// The crossings of the edge from corner (x, y) to (x + dx, y + dy), where
// each of its levels lies between the two values.
void Tracer::placeEdge(size_t edge, int x, int y, int dx, int dy) {
    std::uint32_t c = firstCrossing_[edge];
    const std::uint32_t end = firstCrossing_[edge + 1];
    if (c == end) return;
    const double a = grid_.at(x, y), b = grid_.at(x + dx, y + dy);
    const int low = std::min(band_[corner(x, y)], band_[corner(x + dx, y + dy)]);
    for (int level = low; c < end; ++c, ++level) {
        const double t = (bands_.threshold(level) - a) / (b - a);
        point_[c] = {x + t * dx, y + t * dy};
        level_[c] = static_cast<std::uint16_t>(level);
    }
}

void Tracer::placeCrossings() {
    for (int x = 1; x <= xCount_; ++x) {
        for (int y = 1; y < yCount_; ++y) placeEdge(down(x, y), x, y, 0, 1);
        if (x < xCount_)
            for (int y = 1; y <= yCount_; ++y) placeEdge(across(x, y), x, y, 1, 0);
    }
}

void Tracer::linkSquares() {
    for (int x = 1; x < xCount_; ++x) {
        const std::uint16_t* left = &band_[corner(x, 1)];
        const std::uint16_t* right = &band_[corner(x + 1, 1)];
        for (int y = 1; y < yCount_; ++y) {
            const std::array<std::uint16_t, 4> b = {left[y - 1], right[y - 1], right[y], left[y]};  // TL TR BR BL
            if (b[0] == Outside || b[1] == Outside || b[2] == Outside || b[3] == Outside) continue;
            const int lowest = std::min({b[0], b[1], b[2], b[3]});
            const int highest = std::max({b[0], b[1], b[2], b[3]});
            if (lowest == highest) continue;
            const std::array<size_t, 4> edge = {across(x, y), down(x + 1, y), across(x, y + 1), down(x, y)};
            const std::array<int, 4> edgeLow = {std::min(b[0], b[1]), std::min(b[1], b[2]), std::min(b[3], b[2]),
                                                std::min(b[0], b[3])};
            for (int level = lowest; level < highest; ++level) {
                const int bits = (b[0] > level) | (b[1] > level) << 1 | (b[2] > level) << 2 | (b[3] > level) << 3;
                const Segments* segments = &Cases[static_cast<size_t>(bits)];
                if (bits == 5 || bits == 10) {
                    const double mean = (static_cast<double>(grid_.at(x, y)) + grid_.at(x + 1, y) +
                                         grid_.at(x + 1, y + 1) + grid_.at(x, y + 1)) / 4;
                    if (mean >= bands_.threshold(level)) segments = &JoinedSaddles[bits == 5 ? 0 : 1];
                }
                for (int i = 0; i < segments->count; ++i) {
                    const Segment s = segments->s[i];
                    const std::uint32_t from = firstCrossing_[edge[s.from]] + static_cast<std::uint32_t>(level - edgeLow[s.from]);
                    const std::uint32_t to = firstCrossing_[edge[s.to]] + static_cast<std::uint32_t>(level - edgeLow[s.to]);
                    next_[from] = to;
                    entered_[to] = true;
                }
            }
        }
    }
}

// Follows the links from `start` until a line ends or comes back, and keeps
// the line unless it shrank to one point.
void Tracer::traceFrom(std::uint32_t start, ContourSet& set) {
    ContourLine line;
    line.level = levels_.height(level_[start]);
    line.index = levels_.isIndex(level_[start]);
    line.first = static_cast<std::uint32_t>(set.points.size());
    const auto add = [&set](const ContourPoint& p) {
        if (set.points.back() != p) set.points.push_back(p);
    };
    set.points.push_back(point_[start]);
    for (std::uint32_t c = start;;) {
        const std::uint32_t n = next_[c];
        next_[c] = Used;
        if (n == NoLink || n == Used) break;
        if (n == start) {
            line.closed = true;
            add(point_[start]);  // a ring repeats its first point
            break;
        }
        add(point_[n]);
        c = n;
    }
    line.count = static_cast<std::uint32_t>(set.points.size()) - line.first;
    if (line.count < 2 || (line.closed && line.count < 3)) {
        set.points.resize(line.first);
        return;
    }
    set.lines.push_back(line);
}

ContourSet Tracer::lines() {
    ContourSet set;
    set.points.reserve(point_.size());
    // Open lines from their starts (a crossing no line comes into), then the
    // rings that are left.
    for (std::uint32_t c = 0; c < next_.size(); ++c)
        if (next_[c] != NoLink && next_[c] != Used && !entered_[c]) traceFrom(c, set);
    for (std::uint32_t c = 0; c < next_.size(); ++c)
        if (next_[c] != NoLink && next_[c] != Used) traceFrom(c, set);
    std::stable_sort(set.lines.begin(), set.lines.end(),
                     [](const ContourLine& a, const ContourLine& b) { return a.level < b.level; });
    return set;
}

}  // namespace

ContourSet contourLines(const GridView& grid, const MaskView& mask, const ContourLevels& levels) {
    if (levels.count() == 0 || grid.xCount < 2 || grid.yCount < 2) return {};
    return Tracer(grid, mask, levels).lines();
}

void requireContourLines(const ContourSet& lines, const GridView& grid, const MaskView& mask,
                         const ContourLevels& levels) {
    if (!lines.empty()) return;
    if (levels.count() == 0)
        throw Error("データの範囲に等高線の高さがありません。", "no contour level lies in the data range");
    bool anySquare = false;
    for (int x = 1; x < grid.xCount && !anySquare; ++x)
        for (int y = 1; y < grid.yCount && !anySquare; ++y) {
            const auto takesPart = [&](int cx, int cy) { return std::isfinite(grid.at(cx, cy)) && mask.takesPart(cx, cy); };
            anySquare = takesPart(x, y) && takesPart(x + 1, y) && takesPart(x, y + 1) && takesPart(x + 1, y + 1);
        }
    if (!anySquare)
        throw Error("等高線を引けません。4 つの隅がすべてマスクの内側で値のある升目がありません。",
                    "no contour line: no square of four neighbouring cells lies wholly inside the mask with values");
    throw Error("この間隔の等高線は 1 本もありません。", "no contour line at these levels");
}

}  // namespace tessel2
