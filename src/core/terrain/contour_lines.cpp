#include "core/terrain/contour_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/error.h"

namespace tessel2 {

namespace {

// The work sweeps the edges between neighbouring cell centres column by
// column, as the grid lies in memory, holding a few columns at a time. Each
// corner gets its band: how many levels it is on or above. An edge whose
// ends lie in bands p < q is crossed by the levels p..q-1, and its crossings
// get consecutive numbers; a square then links the crossing where a line
// enters it to the one where it leaves, and the lines are read off those
// links. Every crossing is found, placed and linked once, and no square is
// looked at per level.

constexpr std::uint16_t Outside = 0xFFFF;  // the band of a corner that takes no part

// A crossing: the edge from corner (x, y) down or across to the next one,
// and the level. Its point is worked out when the lines are read off.
struct Crossing {
    std::uint16_t x, y, level;
    bool across;
};

// What a crossing links to: the crossing where its line goes on, and in the
// top bit whether a line comes into it.
constexpr std::uint32_t Entered = 0x80000000;
constexpr std::uint32_t NoLink = 0x7FFFFFFF;
constexpr std::uint32_t Used = 0x7FFFFFFE;
static_assert(MaxContourVertices < Used);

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
// A saddle (5 or 10) has two readings: Cases parts the corners above, and
// JoinedSaddles joins them (the corners below are cut off, each by a
// segment from the edge before it to the edge after it).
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

[[noreturn, gnu::noinline]] void tooManyVertices() {
    throw Error("等高線の点が " + std::to_string(MaxContourVertices) + " を超えます。等高線の間隔を大きくしてください。",
                "the contour lines would have more than " + std::to_string(MaxContourVertices) +
                    " vertices: choose a larger interval");
}

// The columns the sweep holds at a time: corner bands of three columns,
// crossing numbers of two.
constexpr int BandColumns = 3, CrossingColumns = 2;

class Tracer {
public:
    Tracer(const GridView& grid, const MaskView& mask, const ContourLevels& levels);

    ContourSet lines();

private:
    // Column x's slot in the sweep's buffers.
    std::uint16_t* bandsOf(int x) { return &band_[static_cast<size_t>(x % BandColumns) * yCount_]; }
    std::uint32_t* downOf(int x) { return &down_[static_cast<size_t>(x % CrossingColumns) * yCount_]; }
    std::uint32_t* acrossOf(int x) { return &across_[static_cast<size_t>(x % CrossingColumns) * yCount_]; }

    void findBands(int x, const MaskView& mask);
    void crossColumn(int x);
    // The crossings of the edge from corner (x, y) down or across to the
    // next corner, one for each level between the two bands, numbered on
    // from the last one; returns the first one's number.
    std::uint32_t placeEdge(int x, int y, bool across, std::uint16_t bandA, std::uint16_t bandB) {
        const auto first = static_cast<std::uint32_t>(crossing_.size());
        if (bandA != bandB && bandA != Outside && bandB != Outside) addCrossings(x, y, across, bandA, bandB);
        return first;
    }
    void addCrossings(int x, int y, bool across, std::uint16_t bandA, std::uint16_t bandB);
    void linkColumn(int x);
    // Where the level crosses the edge: linear between the two values.
    ContourPoint pointOf(std::uint32_t c) const {
        const Crossing k = crossing_[c];
        const int dx = k.across, dy = !k.across;
        const double a = grid_.at(k.x, k.y), b = grid_.at(k.x + dx, k.y + dy);
        const double t = (bands_.threshold(k.level) - a) / (b - a);
        return {k.x + t * dx, k.y + t * dy};
    }
    void traceFrom(std::uint32_t start, ContourSet& set);

    const GridView& grid_;
    const ContourLevels& levels_;
    Bands bands_;
    int xCount_, yCount_;
    std::vector<std::uint16_t> band_;    // per corner of the columns held
    std::vector<std::uint32_t> down_;    // per edge down a column held: its first crossing
    std::vector<std::uint32_t> across_;  // per edge across to the next column
    std::vector<Crossing> crossing_;
    std::vector<std::uint32_t> link_;    // per crossing
};

// One sweep over the columns: column x's bands are found one column ahead,
// its crossings numbered, and the squares left of it linked.
Tracer::Tracer(const GridView& grid, const MaskView& mask, const ContourLevels& levels)
    : grid_(grid), levels_(levels), bands_(levels), xCount_(grid.xCount), yCount_(grid.yCount),
      band_(static_cast<size_t>(BandColumns) * yCount_), down_(static_cast<size_t>(CrossingColumns) * yCount_),
      across_(static_cast<size_t>(CrossingColumns) * yCount_) {
    // Room for a crossing on every other edge: the pages of what is not used
    // are never touched, and a grid that needs more grows the room.
    const size_t room = std::min(static_cast<size_t>(MaxContourVertices), static_cast<size_t>(xCount_) * yCount_);
    crossing_.reserve(room);
    link_.reserve(room);
    findBands(1, mask);
    for (int x = 1; x <= xCount_; ++x) {
        if (x < xCount_) findBands(x + 1, mask);
        crossColumn(x);
        link_.resize(crossing_.size(), NoLink);
        if (x > 1) linkColumn(x - 1);
    }
}

void Tracer::findBands(int x, const MaskView& mask) {
    const float* values = grid_.column(x);
    const float* inside = mask.inForce() ? (*mask.grid)[x].data() : nullptr;
    std::uint16_t* bands = bandsOf(x);
    for (int y = 1; y <= yCount_; ++y) {
        const float v = values[y];
        const bool takesPart = std::isfinite(v) && (!inside || inside[y] >= 0);
        bands[y - 1] = takesPart ? bands_.of(v) : Outside;
    }
}

void Tracer::addCrossings(int x, int y, bool across, std::uint16_t bandA, std::uint16_t bandB) {
    const int low = std::min(bandA, bandB), high = std::max(bandA, bandB);
    if (crossing_.size() + static_cast<size_t>(high - low) > static_cast<size_t>(MaxContourVertices))
        tooManyVertices();
    for (int level = low; level < high; ++level)
        crossing_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                             static_cast<std::uint16_t>(level), across});
}

void Tracer::crossColumn(int x) {
    const std::uint16_t* here = bandsOf(x);
    std::uint32_t* down = downOf(x);
    for (int y = 1; y < yCount_; ++y) down[y - 1] = placeEdge(x, y, false, here[y - 1], here[y]);
    if (x == xCount_) return;
    const std::uint16_t* right = bandsOf(x + 1);
    std::uint32_t* across = acrossOf(x);
    for (int y = 1; y <= yCount_; ++y) across[y - 1] = placeEdge(x, y, true, here[y - 1], right[y - 1]);
}

// Links the crossings of the squares between columns x and x + 1.
void Tracer::linkColumn(int x) {
    const std::uint16_t* left = bandsOf(x);
    const std::uint16_t* right = bandsOf(x + 1);
    const std::uint32_t* downLeft = downOf(x);
    const std::uint32_t* downRight = downOf(x + 1);
    const std::uint32_t* across = acrossOf(x);
    for (int y = 1; y < yCount_; ++y) {
        const std::array<std::uint16_t, 4> b = {left[y - 1], right[y - 1], right[y], left[y]};  // TL TR BR BL
        if (b[0] == Outside || b[1] == Outside || b[2] == Outside || b[3] == Outside) continue;
        const int lowest = std::min({b[0], b[1], b[2], b[3]});
        const int highest = std::max({b[0], b[1], b[2], b[3]});
        if (lowest == highest) continue;
        // Each edge's first crossing and the level it is at.
        const std::array<std::uint32_t, 4> first = {across[y - 1], downRight[y - 1], across[y], downLeft[y - 1]};
        const std::array<int, 4> firstLevel = {std::min(b[0], b[1]), std::min(b[1], b[2]), std::min(b[3], b[2]),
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
                const std::uint32_t from = first[s.from] + static_cast<std::uint32_t>(level - firstLevel[s.from]);
                const std::uint32_t to = first[s.to] + static_cast<std::uint32_t>(level - firstLevel[s.to]);
                link_[from] = (link_[from] & Entered) | to;
                link_[to] |= Entered;
            }
        }
    }
}

// Follows the links from `start` until a line ends or comes back, and keeps
// the line unless it shrank to one point.
void Tracer::traceFrom(std::uint32_t start, ContourSet& set) {
    ContourLine line;
    line.level = levels_.height(crossing_[start].level);
    line.index = levels_.isIndex(crossing_[start].level);
    line.first = static_cast<std::uint32_t>(set.points.size());
    const ContourPoint first = pointOf(start);
    set.points.push_back(first);
    const auto add = [&set](const ContourPoint& p) {
        if (set.points.back() != p) set.points.push_back(p);
    };
    for (std::uint32_t c = start;;) {
        const std::uint32_t n = link_[c] & ~Entered;
        link_[c] = (link_[c] & Entered) | Used;
        if (n == NoLink || n == Used) break;
        if (n == start) {
            line.closed = true;
            add(first);  // a ring repeats its first point
            break;
        }
        add(pointOf(n));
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
    set.points.reserve(crossing_.size());
    // Open lines from their starts (a crossing no line comes into), then the
    // rings that are left.
    const auto linked = [this](std::uint32_t c) {
        const std::uint32_t n = link_[c] & ~Entered;
        return n != NoLink && n != Used;
    };
    for (std::uint32_t c = 0; c < link_.size(); ++c)
        if (!(link_[c] & Entered) && linked(c)) traceFrom(c, set);
    for (std::uint32_t c = 0; c < link_.size(); ++c)
        if (linked(c)) traceFrom(c, set);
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
