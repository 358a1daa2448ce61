#include "core/stats/histogram.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/parallel/parallel_for.h"
#include "core/render/canvas.h"
#include "core/stats/equal_classes.h"

namespace tessel2 {

long double histogramClassCount(float axisXMin, float axisXMax, float classWidth) {
    // The cast widens before subtracting, so bounds of opposite sign near the float limit do not
    // overflow. From 0 to 10 by 3 gives 3.33, hence 3 classes ending at 9; values from 9 up are
    // not counted.
    return std::trunc((static_cast<long double>(axisXMax) - axisXMin) / classWidth);
}

void checkHistogramAxis(float axisXMin, float axisXMax, float classWidth) {
    if (!std::isfinite(axisXMin) || !std::isfinite(axisXMax) || !std::isfinite(classWidth))
        throw Error("下限、上限と度数クラスの幅には有限の数を入力してください。",
                    "the bounds and the class width must be finite numbers");
    if (!(classWidth > 0))
        throw Error("度数クラスの幅には正の数を入力してください。", "the class width must be positive");
    const long double classes = histogramClassCount(axisXMin, axisXMax, classWidth);
    if (classes > MaxHistogramClasses)
        throw Error("度数クラスの数が" + FormatLabel(classes) +
                        "になります。200以下になるよう、幅を広げるか範囲を狭めてください。",
                    "the bounds and the class width give " + FormatLabel(classes) +
                        " classes; at most 200 are counted");
}

long double histogramClassEdge(float axisXMin, float classWidth, int k) {
    // Multiplying afresh for each k keeps rounding errors from adding up along the edges.
    return axisXMin + static_cast<long double>(k) * classWidth;
}

namespace {

// The columns of a band of the grid's counts: enough cells that a thread
// gains by them.
Bands histogramBands(const AppState& s) { return bandsOf(1, s.XCount + 1, std::max(1, (1 << 16) / s.YCount)); }

// The sum of term(v) over the values v of the cells counted: those that take
// part and lie from `from` up to, not including, `below`, the first and the
// last class edge. Each column is summed first, in a register, and the
// columns are added in their order: the same sum, to the last bit, however
// the columns are shared among the threads. visitFor(band) gives what sees
// the values of a band, one by one in their order.
template <typename Term, typename VisitFor>
long double sumOverCounted(const AppState& s, const Bands& bands, float from, float below, Term&& term,
                           VisitFor&& visitFor) {
    std::vector<long double> columns(static_cast<std::size_t>(s.XCount) + 1);
    forEachBand(bands, [&](int band, int firstX, int endX) {
        auto visit = visitFor(band);
        for (int x = firstX; x < endX; ++x) {
            const float* const values = s.Data[x].data();
            const float* const mask = s.MaskData[x].data();
            long double column = 0;
            for (int y = 1; y <= s.YCount; ++y) {
                if (s.MaskActive && !isInsideMask(mask[y])) continue;
                if (!(values[y] >= from && values[y] < below)) continue;
                column += term(values[y]);
                visit(values[y]);
            }
            columns[static_cast<std::size_t>(x)] = column;
        }
    });
    long double sum = 0;
    for (int x = 1; x <= s.XCount; ++x) sum += columns[static_cast<std::size_t>(x)];
    return sum;
}

// The counters of the classes (class i of `classes` is counter i + 1), in
// all and in each band of columns.
struct ClassCounts {
    Bands bands;
    std::vector<int> ofBand;  // band b's counter of class i at b * classes + i
    int classes = 0;
    int inBand(int band, int i) const { return ofBand[static_cast<std::size_t>(band) * classes + i]; }
};

// The figures of the cells counted into `counters` (class i of `classes` is
// counter i + 1).
HistogramFigures describeCounted(const AppState& s, const EqualClasses& classes,
                                 const std::array<int, MaxHistogramClasses + 1>& counters, const ClassCounts& counts) {
    HistogramFigures f;
    f.cells = std::accumulate(counters.begin(), counters.end(), 0LL);
    if (f.cells == 0) return f;

    // The middle ranks, from 0, and the classes that hold them: the classes
    // are in the order of their values, so the median is found among the
    // values of those classes alone.
    const long long low = (f.cells - 1) / 2, high = f.cells / 2;
    int lowClass = 0, highClass = 0;
    long long before = 0, below = 0;  // below: the cells in the classes under lowClass
    for (int i = 0; i < classes.count(); ++i) {
        before += counters[i + 1];
        if (before <= low) below = before, lowClass = i + 1;
        if (before <= high) highClass = i + 1;
    }
    // Where each band's values of those classes go: the bands in order,
    // each after the ones before it.
    const Bands& bands = counts.bands;
    std::vector<std::size_t> middleStart(static_cast<std::size_t>(bands.count) + 1);
    for (int b = 0; b < bands.count; ++b) {
        std::size_t n = 0;
        for (int i = lowClass; i <= highClass; ++i) n += static_cast<std::size_t>(counts.inBand(b, i));
        middleStart[static_cast<std::size_t>(b) + 1] = middleStart[static_cast<std::size_t>(b)] + n;
    }

    // Two passes in extended precision: the sum of up to 1.44 million floats,
    // each exact in a 64-bit mantissa, is off by at most some 1e-13 of the
    // sum of their magnitudes (a float sum stops growing once it is 2^24
    // times a value); the squares are of the deviations from that mean, so
    // no large sums of squares cancel.
    const float first = classes.edge(0), last = classes.edge(classes.count());
    const float middleFrom = classes.edge(lowClass), middleBelow = classes.edge(highClass + 1);
    // Filled without a call in the loop, which would take the sum out of its
    // register; the edges of those classes hold exactly the values counted
    // into them, in each band as in all.
    std::vector<float> middle(middleStart.back());
    const long double mean = sumOverCounted(
                                 s, bands, first, last, [](float v) { return static_cast<long double>(v); },
                                 [&](int band) {
                                     float* next = middle.data() + middleStart[static_cast<std::size_t>(band)];
                                     float* const end = middle.data() + middleStart[static_cast<std::size_t>(band) + 1];
                                     return [=](float v) mutable {
                                         if (v >= middleFrom && v < middleBelow && next != end) *next++ = v;
                                     };
                                 }) /
                             f.cells;
    const long double squares = sumOverCounted(
        s, bands, first, last, [mean](float v) { return (v - mean) * (v - mean); }, [](int) { return [](float) {}; });
    f.mean = mean;
    f.standardDeviation = std::sqrt(squares / f.cells);

    // Of an even count the median is halfway between the two middle values;
    // the lower one is the largest of those before the upper one's place.
    const auto upper = middle.begin() + (high - below);
    std::nth_element(middle.begin(), upper, middle.end());
    f.median = low == high ? *upper : (*std::max_element(middle.begin(), upper) + static_cast<long double>(*upper)) / 2;
    return f;
}

}  // namespace

HistogramCounts countHistogram(const AppState& s) {
    checkHistogramAxis(s.AxisXMin, s.AxisXMax, s.ClassWidth);
    HistogramCounts h;
    h.classCount = static_cast<int>(std::max(0.0L, histogramClassCount(s.AxisXMin, s.AxisXMax, s.ClassWidth)));
    if (h.classCount == 0) return h;

    std::vector<float> edges(h.classCount + 1);
    for (int k = 0; k <= h.classCount; ++k)
        edges[k] = smallestFloatNotBelow(histogramClassEdge(s.AxisXMin, s.ClassWidth, k));
    const EqualClasses classes(std::move(edges), s.AxisXMin, 1.0 / s.ClassWidth);

    // Each band of columns counts into tables of its own (allocated here: a
    // thread that allocates gets memory of its own from the system).
    // Neighbouring cells mostly fall into one class; four tables, taken in
    // turn, keep each increment from waiting for the one before. Columns are
    // contiguous in the grid.
    constexpr int Tables = 4;
    const int C = h.classCount;
    ClassCounts counts{histogramBands(s), {}, C};
    counts.ofBand.assign(static_cast<std::size_t>(counts.bands.count) * C, 0);
    std::vector<int> bandTables(static_cast<std::size_t>(counts.bands.count) * Tables * C, 0);
    forEachBand(counts.bands, [&](int band, int firstX, int endX) {
        int* const tables = bandTables.data() + static_cast<std::size_t>(band) * Tables * C;
        for (int x = firstX; x < endX; ++x) {
            const float* const values = s.Data[x].data();
            const float* const mask = s.MaskData[x].data();
            for (int y = 1; y <= s.YCount; ++y) {
                if (s.MaskActive && !isInsideMask(mask[y])) continue;
                const int i = classes.classOf(values[y]);
                if (i >= 0) ++tables[(y % Tables) * C + i];
            }
        }
        int* const ofBand = counts.ofBand.data() + static_cast<std::size_t>(band) * C;
        for (int t = 0; t < Tables; ++t)
            for (int i = 0; i < C; ++i) ofBand[i] += tables[t * C + i];
    });
    // Class i of `classes` is counter i + 1.
    for (int b = 0; b < counts.bands.count; ++b)
        for (int i = 0; i < C; ++i) h.counters[i + 1] += counts.inBand(b, i);
    h.MaxFrequency = *std::max_element(h.counters.begin() + 1, h.counters.begin() + 1 + C);

    h.figures = describeCounted(s, classes, h.counters, counts);
    return h;
}

std::vector<FigureLine> histogramFigureLines(const HistogramFigures& figures) {
    const auto number = [](const std::optional<long double>& v) -> std::optional<std::string> {
        if (!v) return std::nullopt;
        return FormatLabel(*v);
    };
    return {{"セル数", "cells", std::to_string(figures.cells), false},
            {"平均", "mean", number(figures.mean)},
            {"標準偏差（母集団）", "population-sd", number(figures.standardDeviation)},
            {"中央値", "median", number(figures.median)}};
}

std::string maxFrequencyText(int maxFrequency) {
    return "度数の最大値は、" + std::to_string(maxFrequency) + "です。";
}

std::string histogramClassLine(float axisXMin, float classWidth, int k, int count) {
    return FormatLabel(histogramClassEdge(axisXMin, classWidth, k - 1)) + '\t' +
           FormatLabel(histogramClassEdge(axisXMin, classWidth, k)) + '\t' + std::to_string(count);
}

StatisticsPicture drawHistogramWindow(const AppState& s, const HistogramCounts& counts) {
    StatisticsPicture p;
    const std::string masked = s.MaskActive ? "-masked" : "";
    p.labels = {
        {"Label1", "地域：", 16, 16},
        {"lblRegionName", s.RegionName + masked, 72, 16},
        {"Label2", "変数：", 16, 48},
        {"lblVariableName", s.VariableName, 72, 48},
        {"Label3", "最小値：", 16, 80},
        {"lblMin", FormatLabel(s.RangeMin) + s.UnitName, 88, 80},
        {"Label4", "最大値：", 16, 112},
        {"lblMax", FormatLabel(s.RangeMax) + s.UnitName, 88, 112},
        {"Label5", "度数クラスの幅：", 16, 144},
        {"lblInterval", FormatLabel(s.ClassWidth) + s.UnitName, 152, 144},
    };
    for (WindowLabel& l : divisionLabels()) p.labels.push_back(std::move(l));
    p.label("lblVdiv1").text = FormatLabel(s.AxisXMin);
    p.label("lblVdiv7").text = FormatLabel(s.AxisXMax);
    p.label("lblHdiv1").text = "0";
    p.label("lblHdiv7").text = std::to_string(s.FreqLimit);

    const long double range = static_cast<long double>(s.AxisXMax) - s.AxisXMin;
    const long long limit = s.FreqLimit;
    drawDivisions(
        p, s.XDivisions, s.YDivisions,
        [&](int n, int d) { return FormatLabel(s.AxisXMin + range * n / d); },
        [&](int n, int d) { return std::to_string(limit * n / d); });

    // The bars, after the grid lines. Their edges are the exact values of
    // trunc(400 / C * k) and trunc(400 - counter / FreqLimit * 400), so the
    // C classes always share the full width and a full class reaches the top.
    const int C = counts.classCount;
    p.table = "下限\t上限\t度数\r\n";
    for (int k = 1; k <= C; ++k) {
        const long long n = counts.counters[k];
        const int left = static_cast<int>(PlotSize * (k - 1) / C);
        const int right = static_cast<int>(PlotSize * k / C);
        p.table += histogramClassLine(s.AxisXMin, s.ClassWidth, k, counts.counters[k]) + "\r\n";
        p.tips.push_back({left, right,
                          FormatLabel(histogramClassEdge(s.AxisXMin, s.ClassWidth, k - 1)) + " ～ " +
                              FormatLabel(histogramClassEdge(s.AxisXMin, s.ClassWidth, k)) + "：" +
                              std::to_string(n)});
        if (n == 0 || limit <= 0) continue;
        // A count above FreqLimit reaches above the plot and is clipped at its top.
        const long long top = std::max(0LL, PlotSize * (limit - n) / limit);
        fillRect(p.plot, left, static_cast<int>(top), right, PlotSize, BarColour);
    }

    // The figures: in the read-out, two columns of two lines, with the unit
    // after the values; on the clipboard after the table and an empty line,
    // so that the table still ends at the first empty line.
    const std::vector<FigureLine> figures = histogramFigureLines(counts.figures);
    struct Place {
        const char *captionName, *valueName;
        int left, valueLeft, top;
    };
    const std::array<Place, 4> places{{{"Label6", "lblCells", 16, 88, StatisticsClientHeight + 8},
                                       {"Label7", "lblMean", 16, 88, StatisticsClientHeight + 32},
                                       {"Label8", "lblStandardDeviation", 320, 496, StatisticsClientHeight + 8},
                                       {"Label9", "lblMedian", 320, 496, StatisticsClientHeight + 32}}};
    p.table += "\r\n";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const FigureLine& f = figures[i];
        p.table += f.caption + '\t' + f.number.value_or("") + "\r\n";
        // A value label stays empty where there is no value.
        const std::string value = !f.number ? "" : *f.number + (f.inUnits ? s.UnitName : "");
        const Place& at = places.at(i);
        p.readout.push_back({at.captionName, f.caption + "：", at.left, at.top});
        p.readout.push_back({at.valueName, value, at.valueLeft, at.top});
    }
    return p;
}

}  // namespace tessel2
