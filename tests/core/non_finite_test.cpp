// Values that are not finite reach every consumer of values: an operation
// can overflow (a product, a constant of 1E38), NaN comes from infinity times
// 0 or from a file. Each consumer gets a grid holding NaN, +INF, -INF and the
// largest floats and must give a defined result, with the sanitizers of the
// checked build watching every conversion. A consumer added later is one more
// row of the table.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/dataset/clipboard_text.h"
#include "core/dataset/data_file.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/mask/mask_drawing.h"
#include "core/mask/mask_picture.h"
#include "core/mask/polygon.h"
#include "core/ops/geometry.h"
#include "core/ops/arithmetic.h"
#include "core/ops/distance.h"
#include "core/ops/lookup.h"
#include "core/ops/neighbourhood.h"
#include "core/ops/resample.h"
#include "core/render/class_division.h"
#include "core/render/color_scales.h"
#include "core/render/drapes.h"
#include "core/render/legend_file.h"
#include "core/render/plane_maps.h"
#include "core/render/range_scan.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/stats/equal_classes.h"
#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float Max = std::numeric_limits<float>::max();
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The values, each in a cell of its own (x = 1..5 of row 1), then ordinary
// values: rows 2..5 of a 5 by 5 grid hold 10 x + y.
constexpr int N = 5;
const float Extremes[] = {NaN, Inf, -Inf, Max, -Max};

void fill(AppState& s) {
    s.setHeader({"試験", "標高", "m", 1, N, N, 5, 5});
    s.FilePath = s.FileTitle = "nf.ts2";
    for (int x = 1; x <= N; ++x)
        for (int y = 1; y <= N; ++y) s.Data[x][y] = y == 1 ? Extremes[x - 1] : static_cast<float>(10 * x + y);
    for (int x = 1; x <= N; ++x)
        for (int y = 1; y <= N; ++y) s.WorkData[x][y] = s.Data[N + 1 - x][y];  // the same values, mirrored
}

// A result cell whose whole neighbourhood is ordinary stays finite.
void expectFiniteAwayFromTheExtremes(const AppState& s, int firstClearRow) {
    for (int x = 1; x <= N; ++x)
        for (int y = firstClearRow; y <= N; ++y) EXPECT_TRUE(std::isfinite(s.WorkData[x][y])) << x << "," << y;
}

// The drapes keep the extremes in WorkData over ordinary heights.
void ordinaryHeights(AppState& s) {
    for (int x = 1; x <= N; ++x)
        for (int y = 1; y <= N; ++y) s.Data[x][y] = static_cast<float>(10 * x + y);
    s.Magnification = 1;
    s.MaskData[2][2] = -1;
}

// Every drape, over bounds and classes that are themselves extreme.
std::vector<Drape> drapesOverExtremes(const AppState& s) {
    std::vector<Drape> drapes;
    for (const DrapeKind kind : {DrapeKind::Spectral, DrapeKind::SpectralRing, DrapeKind::NewAge})
        for (const auto& [low, high] : {std::pair{-Max, Max}, std::pair{NaN, Inf}, std::pair{0.0f, 50.0f}}) {
            Drape d;
            d.kind = kind;
            d.lower = low;
            d.upper = high;
            drapes.push_back(d);
        }
    for (const DrapeKind kind : {DrapeKind::ClassSpectral, DrapeKind::ClassNewAge}) {
        Drape d;
        d.kind = kind;
        d.classes = divideClasses({NaN, 10, -Inf, Inf, Max, NoDivider, NoDivider}, drapeScale(kind));
        drapes.push_back(d);
    }
    Drape category;
    category.kind = DrapeKind::Category;
    category.legend = parseLegendFile("0\t1\t255\tA\r\n", "l.txt");
    drapes.push_back(category);
    Drape image;
    image.kind = DrapeKind::Image;
    image.image = RgbImage(s.XCount, s.YCount, {255, 128, 0});
    drapes.push_back(image);
    return drapes;
}

struct Consumer {
    const char* name;
    std::function<void(AppState&)> run;
};

// The fill's grid with the extremes replaced by ordinary values.
AppState ordinary() {
    AppState s;
    fill(s);
    for (int x = 1; x <= N; ++x) s.Data[x][1] = static_cast<float>(10 * x + 1);
    return s;
}

// The mask picture of the state, its borders extended first as the window does.
RgbImage maskPicture(AppState& s) {
    ExtendBorders(s);
    return drawMaskPicture(s.dataView(), MaskPictureGeometry(mapGridOf(s)));
}

const Consumer Consumers[] = {
    {"range scan",
     [](AppState& s) {
         const auto range = scanRange(s, s.Data, {});
         ASSERT_TRUE(range);
         EXPECT_EQ(range->lowest, -Max);
         EXPECT_EQ(range->highest, Max);
         s.Data.fill(N, N, NaN);
         EXPECT_FALSE(scanRange(s, s.Data, {}));
     }},
    {"ScaleIndex",
     [](AppState&) {
         const std::pair<float, float> bounds[] = {{0, 100}, {100, 0}, {-Max, Max}, {0, Inf}, {-Inf, Inf}, {NaN, 1}, {5, 5}};
         const int expected[][5] = {{0, 255, 0, 255, 0}, {0, 0, 255, 0, 255}, {0, 255, 0, 255, 0}, {0, 0, 0, 0, 0},
                                    {0, 0, 0, 0, 0},     {0, 0, 0, 0, 0},     {0, 0, 0, 0, 0}};
         for (size_t b = 0; b < std::size(bounds); ++b) {
             const ScaleIndexer indexer(bounds[b].first, bounds[b].second);
             for (int i = 0; i < 5; ++i) {
                 EXPECT_EQ(ScaleIndex(Extremes[i], bounds[b].first, bounds[b].second), expected[b][i]) << b << " " << i;
                 EXPECT_EQ(indexer(Extremes[i]), expected[b][i]) << b << " " << i;
             }
         }
     }},
    {"class division",
     [](AppState&) {
         const ClassDivision d = divideClasses({0, 10, NoDivider, NoDivider, NoDivider, NoDivider, NoDivider}, SpectralScale());
         const int expected[] = {1, 3, 1, 3, 1};
         for (int i = 0; i < 5; ++i) EXPECT_EQ(d.classOf(Extremes[i]), expected[i]) << i;
     }},
    {"category colour",
     [](AppState&) {
         const CategoryLegend legend = parseLegendFile("0\t1\t255\tA\r\n1\t1\r\n", "l.txt");
         for (const float v : Extremes) EXPECT_FALSE(legend.colorOf(v)) << v;
     }},
    {"data file", [](AppState& s) {
         const DataFile back = parseDataFile(encodeDataFile(s.header(), s.Data, "nf.ts2"), "nf.ts2");
         EXPECT_TRUE(std::isnan(back.values[0]));
         EXPECT_EQ(back.values[1], Inf);
         EXPECT_EQ(back.values[2], -Inf);
     }},
    {"halve quantity",
     [](AppState& s) {
         halveQuantity(s.dataView(), s.WorkData);
         EXPECT_TRUE(std::isfinite(s.WorkData[2][2]));
     }},
    {"halve category",
     [](AppState& s) {
         halveCategory(s.dataView(), s.WorkData);
         EXPECT_EQ(s.WorkData[1][1], 12);  // NaN and +INF have no code: 12 and 22 vote
         EXPECT_EQ(s.WorkData[2][2], 33);
     }},
    {"resample",
     [](AppState& s) {
         resampleTo(s.dataView(), {s.XSizeKm, s.YSizeKm}, 9, 9, s.WorkData);
         EXPECT_TRUE(std::isfinite(s.WorkData[9][9]));
     }},
    {"smooth", [](AppState& s) { smooth(s.dataView(), s.WorkData); expectFiniteAwayFromTheExtremes(s, 4); }},
    {"relief energy",
     [](AppState& s) {
         reliefEnergy(s.dataView(), s.WorkData);
         expectFiniteAwayFromTheExtremes(s, 4);
     }},
    {"laplacian", [](AppState& s) { laplacian(s.dataView(), s.WorkData); expectFiniteAwayFromTheExtremes(s, 4); }},
    {"gradient",
     [](AppState& s) {
         gradient(s.dataView(), cellSpacingMetres(s), s.WorkData);
         expectFiniteAwayFromTheExtremes(s, 4);
     }},
    {"aspect",
     [](AppState& s) {
         aspect(s.dataView(), cellSpacingMetres(s), s.WorkData);
         expectFiniteAwayFromTheExtremes(s, 4);
     }},
    {"distance", [](AppState& s) { distanceFrom(s.XCount, s.YCount, {s.XSizeKm, s.YSizeKm}, Inf, NaN, s.WorkData); }},
    {"lookup",
     [](AppState& s) {
         lookup(s.dataView(), {7, 8, 9}, s.WorkData);
         for (int x = 1; x <= N; ++x) EXPECT_EQ(s.WorkData[x][1], -1) << x;
     }},
    {"arithmetic",
     [](AppState& s) {
         const GridView second{&s.WorkData, s.XCount, s.YCount};
         combine(s.dataView(), second, ArithmeticOp::Multiply, s.WorkData);
         EXPECT_TRUE(std::isnan(s.WorkData[1][1]));
         combineWithConstant(s.dataView(), ArithmeticOp::Multiply, 1e38, s.WorkData);
         EXPECT_EQ(s.WorkData[5][5], Inf);
         combineWithConstant(s.dataView(), ArithmeticOp::Add, std::numeric_limits<double>::max(), s.WorkData);
         for (const ArithmeticOp op : {ArithmeticOp::Add, ArithmeticOp::Subtract})
             combine(s.dataView(), second, op, s.WorkData);
         divide(s.dataView(), second, 1, s.WorkData);
         percent(s.dataView(), second, 1, s.WorkData);
         percent(s.dataView(), second, NaN, s.WorkData);
     }},
    {"plane maps",
     [](AppState& s) {
         for (const auto& [low, high] : {std::pair{-Max, Max}, std::pair{NaN, Inf}, std::pair{0.0f, 50.0f}}) {
             s.RangeMin = s.AxisXMin = s.AxisYMin = low;
             s.RangeMax = s.AxisXMax = s.AxisYMax = high;
             for (const PlaneScale scale : {PlaneScale::Gray, PlaneScale::Spectral, PlaneScale::SpectralRing, PlaneScale::NewAge})
                 testing::scalePlaneMapOf(s, scale);
             for (const DualScale scale : {DualScale::GreenRed, DualScale::LightnessHue}) testing::dualPlaneMapOf(s, scale);
         }
         s.DividerValues = {NaN, 10, -Inf, Inf, Max, NoDivider, NoDivider};
         testing::classPlaneMapOf(s, ClassScale::Spectral);
         testing::categoryPlaneMapOf(s, parseLegendFile("0\t1\t255\tA\r\n", "l.txt"));
     }},
    {"relief shade with drape colours",
     [](AppState& s) {
         ordinaryHeights(s);
         ExtendBorders(s);
         s.LightVector = normalised(ReliefLightFromClick(100, 120, s.YSizeKm));
         for (const bool missing : {false, true}) {
             s.NegativeAsMissing = missing;
             for (const Drape& d : drapesOverExtremes(s)) testing::reliefDrapeOf(s, d);
         }
     }},
    {"surface brightness with drape colours",
     [](AppState& s) {
         ordinaryHeights(s);
         const CornerHeights c = testing::cornerHeightsOf(s);
         s.MeanHeight = DrapeMeanHeight(c);
         testing::placeEyeByClick(s, 200, 300);
         s.FocalLength = 35;
         s.LightVector = normalised(SurfaceLightFromClick(120, 110, s.YSizeKm));
         for (const bool missing : {false, true}) {
             s.NegativeAsMissing = missing;
             for (const Drape& d : drapesOverExtremes(s)) testing::surfaceDrapeOf(s, c, d);
         }
     }},
    {"histogram counts and class edges",
     [](AppState& s) {
         // 127 classes of 2^122 from -Max: the last edge lies below Max, class
         // 64 holds 0 and the ordinary values; NaN and the infinities are in no class.
         s.AxisXMin = -Max;
         s.AxisXMax = Max;
         s.ClassWidth = std::ldexp(1.0f, 122);
         HistogramCounts h = countHistogram(s);
         EXPECT_EQ(h.classCount, 127);
         EXPECT_EQ(h.counters[1], 1);  // -Max
         EXPECT_EQ(h.counters[64], 20);
         EXPECT_EQ(std::accumulate(h.counters.begin(), h.counters.end(), 0), 21);
         EXPECT_EQ(h.MaxFrequency, 20);
         // Ordinary axes take only the ordinary values: 4 in each of classes 2..6.
         s.AxisXMin = 0;
         s.AxisXMax = 100;
         s.ClassWidth = 10;
         h = countHistogram(s);
         for (int k = 2; k <= 6; ++k) EXPECT_EQ(h.counters[k], 4) << k;
         EXPECT_EQ(std::accumulate(h.counters.begin(), h.counters.end(), 0), 20);
         // An edge beyond the largest float is +INF as a float: nothing reaches it.
         EXPECT_EQ(smallestFloatNotBelow(2.0L * Max), Inf);
         EXPECT_EQ(smallestFloatNotBelow(-2.0L * Max), -Max);
         EXPECT_EQ(histogramClassEdge(-Max, Max, 2), static_cast<long double>(Max));
         // Axes that are not finite, or that give more classes than the table holds, are refused.
         const float refused[][3] = {{NaN, 1, 1}, {0, Inf, 1}, {-Inf, 0, 1}, {0, 1, NaN}, {0, 1, Inf}, {0, 1, -Inf},
                                     {-Max, Max, std::numeric_limits<float>::denorm_min()}};
         for (const auto& [low, high, width] : refused) {
             s.AxisXMin = low;
             s.AxisXMax = high;
             s.ClassWidth = width;
             EXPECT_THROW(countHistogram(s), Error) << low << " " << high << " " << width;
         }
     }},
    {"histogram window and label texts",
     [](AppState& s) {
         s.AxisXMin = -Max;
         s.AxisXMax = Max;
         s.ClassWidth = std::ldexp(1.0f, 122);
         s.RangeMin = NaN;
         s.RangeMax = Inf;
         s.FreqLimit = std::numeric_limits<std::int32_t>::max();
         s.XDivisions = s.YDivisions = 4;
         const StatisticsPicture p = drawHistogramWindow(s, countHistogram(s));
         EXPECT_EQ(p.label("lblMin").text, "NANm");
         EXPECT_EQ(p.label("lblMax").text, "INFm");
         EXPECT_EQ(p.label("lblVdiv1").text, "-3.402823E38");
         EXPECT_EQ(p.label("lblVdiv7").text, "3.402823E38");
         EXPECT_EQ(p.label("lblVdiv4").text, "0");
         EXPECT_EQ(p.label("lblHdiv7").text, "2147483647");
         EXPECT_EQ(p.label("lblHdiv4").text, "1073741823");
         // The frequency labels and the texts of values beyond the float range.
         EXPECT_EQ(maxFrequencyText(std::numeric_limits<std::int32_t>::max()), "度数の最大値は、2147483647です。");
         const std::pair<long double, const char*> labels[] = {
             {NaN, "NAN"},
             {-Inf, "-INF"},
             {Max, "3.402823E38"},
             {2.0L * Max, "6.805647E38"},
             {std::numeric_limits<long double>::max(), "1.189731E4932"},
             {-std::numeric_limits<long double>::denorm_min(), "-3.6452E-4951"},
         };
         for (const auto& [value, text] : labels) EXPECT_EQ(FormatLabel(value), text);
     }},
    {"scattergram counts",
     [](AppState& s) {
         // Data against the mirrored WorkData: only the 20 ordinary pairs lie
         // strictly inside the widest axes, all at the middle pixel.
         s.AxisXMin = s.AxisYMin = -Max;
         s.AxisXMax = s.AxisYMax = Max;
         DensityCounts d = countDensity(s);
         EXPECT_EQ(d.pairs, 20);
         EXPECT_EQ(d.at(200, 199), 20);
         EXPECT_EQ(d.M, 20);
         s.AxisXMax = s.AxisYMax = 100;
         s.AxisXMin = s.AxisYMin = 0;
         d = countDensity(s);
         EXPECT_EQ(d.pairs, 20);
         EXPECT_EQ(d.at(4 * 12, 399 - 4 * 52), 1);  // Data[1][2] = 12 against WorkData[1][2] = 52
         s.XDivisions = s.YDivisions = 3;
         drawScattergramWindow(s, d);
         for (const float bad : {NaN, Inf, -Inf}) {
             s.AxisYMax = bad;
             EXPECT_THROW(countDensity(s), Error) << bad;
         }
     }},
    {"mask picture",
     [](AppState& s) {
         // The extremes shade only their own row and its neighbour: the rows
         // below look as they do with ordinary values in their place.
         AppState plain = ordinary();
         const RgbImage withExtremes = maskPicture(s), without = maskPicture(plain);
         const MaskPictureGeometry g(mapGridOf(s));
         for (int py = g.cell(1, 3).top; py < MaskPictureGeometry::Height; ++py)
             for (int px = 0; px < g.width(); ++px)
                 ASSERT_EQ(withExtremes.at(px, py), without.at(px, py)) << px << ", " << py;
     }},
    {"polygon fill of the mask window",
     [](AppState& s) {
         // A triangle over the picture's top right half fills the same cells
         // and pixels whatever the values under it.
         AppState plain = ordinary();
         for (AppState* state : {&s, &plain}) {
             ExtendBorders(*state);
             state->MaskData.fill(N, N, -1);
         }
         MaskDrawing drawing(s), reference(plain);
         for (MaskDrawing* d : {&drawing, &reference}) {
             d->click(20, 20, false);
             d->click(400, 20, false);
             d->click(400, 400, true);
             ASSERT_TRUE(d->closed());
         }
         EXPECT_EQ(drawing.picture().at(380, 30), MaskDrawing::Green);
         for (int x = 1; x <= N; ++x)
             for (int y = 1; y <= N; ++y) EXPECT_EQ(s.MaskData[x][y], plain.MaskData[x][y]) << x << ", " << y;
         EXPECT_EQ(s.MaskData[5][1], 0);
         EXPECT_EQ(s.MaskData[1][5], -1);
         // Vertices that are not finite or the largest floats: the row-wise
         // fill agrees with the crossing test cell by cell.
         const std::pair<float, float> shapes[][3] = {{{0, 0}, {Max, 0}, {Max, Max}},
                                                      {{0, 0}, {Inf, 2}, {0, 4}},
                                                      {{NaN, 0}, {5, 0}, {5, 5}},
                                                      {{-Inf, -Inf}, {Inf, 0}, {0, Inf}}};
         const MaskGridFrame frame{N, N, 5, 5};
         for (const auto& shape : shapes) {
             TMaskPolygon polygon;
             for (const auto& [vx, vy] : shape) polygon.add(vx, vy);
             std::vector<int> inside;
             forEachCellInside(polygon, frame, [&](int x, int y) { inside.push_back(10 * x + y); });
             std::vector<int> expected;
             for (int y = 1; y <= N; ++y)
                 for (int x = 1; x <= N; ++x)
                     if (PointInPolygon(polygon, x - 0.5f, y - 0.5f)) expected.push_back(10 * x + y);
             EXPECT_EQ(inside, expected) << shape[0].first << " " << shape[1].first << " " << shape[2].second;
         }
     }},
    {"copy and paste",
     [](AppState& s) {
         // Copy writes NAN, INF, -INF and seven digits of the largest floats;
         // Paste reads them back as the cells show them.
         const std::string text = copyBlockText(s.Data, {1, 1, N, 2});
         EXPECT_EQ(text, "NAN\tINF\t-INF\t3.402823E38\t-3.402823E38\r\n12\t22\t32\t42\t52\r\n");
         const PasteParse parse = parsePastedText(text);
         ASSERT_FALSE(parse.error);
         Grid pasted;
         storePastedValues(parse.values, 1, 1, N, N, pasted);
         EXPECT_TRUE(std::isnan(pasted[1][1]));
         EXPECT_EQ(pasted[2][1], Inf);
         EXPECT_EQ(pasted[3][1], -Inf);
         EXPECT_EQ(pasted[4][1], 3.402823e38f);
         EXPECT_EQ(pasted[5][1], -3.402823e38f);
         for (int x = 1; x <= N; ++x) EXPECT_EQ(pasted[x][2], s.Data[x][2]);
         // Beyond the largest float a pasted number is refused, below the smallest it is 0.
         const PasteParse beyond = parsePastedText("3.4028236E38\r\n");
         ASSERT_TRUE(beyond.error);
         EXPECT_EQ(beyond.error->kind, PasteError::Kind::OutOfRange);
         EXPECT_EQ(parsePastedText("1E-50\t-1E-50\r\n").values.values, (std::vector<float>{0, -0.0f}));
     }},
};

TEST(NonFiniteValues, EveryConsumerGivesADefinedResult) {
    for (const Consumer& c : Consumers) {
        SCOPED_TRACE(c.name);
        AppState s;
        fill(s);
        c.run(s);
    }
}

}  // namespace
}  // namespace tessel2
