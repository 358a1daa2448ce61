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
#include <vector>

#include "core/dataset/app_state.h"
#include "core/dataset/data_file.h"
#include "core/ops/arithmetic.h"
#include "core/ops/distance.h"
#include "core/ops/geometry.h"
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
    {"halve quantity", [](AppState& s) { halveQuantity(s); EXPECT_TRUE(std::isfinite(s.WorkData[2][2])); }},
    {"halve category",
     [](AppState& s) {
         halveCategory(s);
         EXPECT_EQ(s.WorkData[1][1], 12);  // NaN and +INF have no code: 12 and 22 vote
         EXPECT_EQ(s.WorkData[2][2], 33);
     }},
    {"resample", [](AppState& s) { resampleTo(s, 9, 9); EXPECT_TRUE(std::isfinite(s.WorkData[9][9])); }},
    {"smooth", [](AppState& s) { smooth(s); expectFiniteAwayFromTheExtremes(s, 4); }},
    {"relief energy", [](AppState& s) { reliefEnergy(s); expectFiniteAwayFromTheExtremes(s, 4); }},
    {"laplacian", [](AppState& s) { laplacian(s); expectFiniteAwayFromTheExtremes(s, 4); }},
    {"gradient", [](AppState& s) { gradient(s); expectFiniteAwayFromTheExtremes(s, 4); }},
    {"aspect", [](AppState& s) { aspect(s); expectFiniteAwayFromTheExtremes(s, 4); }},
    {"distance", [](AppState& s) { distanceFrom(s, Inf, NaN); }},
    {"lookup",
     [](AppState& s) {
         lookup(s, {7, 8, 9});
         for (int x = 1; x <= N; ++x) EXPECT_EQ(s.WorkData[x][1], -1) << x;
     }},
    {"arithmetic",
     [](AppState& s) {
         combineWithSecond(s, ArithmeticOp::Multiply);
         EXPECT_TRUE(std::isnan(s.WorkData[1][1]));
         combineWithConstant(s, ArithmeticOp::Multiply, 1e38);
         EXPECT_EQ(s.WorkData[5][5], Inf);
         combineWithConstant(s, ArithmeticOp::Add, std::numeric_limits<double>::max());
         for (const ArithmeticOp op : {ArithmeticOp::Add, ArithmeticOp::Subtract}) combineWithSecond(s, op);
         divide(s, 1);
         percent(s, 1);
         percent(s, NaN);
     }},
    {"plane maps",
     [](AppState& s) {
         for (const auto& [low, high] : {std::pair{-Max, Max}, std::pair{NaN, Inf}, std::pair{0.0f, 50.0f}}) {
             s.RangeMin = s.AxisXMin = s.AxisYMin = low;
             s.RangeMax = s.AxisXMax = s.AxisYMax = high;
             for (const PlaneScale scale : {PlaneScale::Gray, PlaneScale::Spectral, PlaneScale::SpectralRing, PlaneScale::NewAge})
                 drawScalePlaneMap(s, scale);
             for (const DualScale scale : {DualScale::GreenRed, DualScale::LightnessHue}) drawDualPlaneMap(s, scale);
         }
         s.DividerValues = {NaN, 10, -Inf, Inf, Max, NoDivider, NoDivider};
         drawClassPlaneMap(s, ClassScale::Spectral);
         drawCategoryPlaneMap(s, parseLegendFile("0\t1\t255\tA\r\n", "l.txt"));
     }},
    {"relief shade with drape colours",
     [](AppState& s) {
         ordinaryHeights(s);
         ExtendBorders(s);
         s.LightVector = normalised(ReliefLightFromClick(100, 120, s.YSizeKm));
         for (const bool missing : {false, true}) {
             s.NegativeAsMissing = missing;
             for (const Drape& d : drapesOverExtremes(s)) drawReliefDrape(s, d);
         }
     }},
    {"surface brightness with drape colours",
     [](AppState& s) {
         ordinaryHeights(s);
         const CornerHeights c = CornerHeight(s);
         s.MeanHeight = DrapeMeanHeight(c);
         placeEyeByClick(s, 200, 300);
         s.FocalLength = 35;
         s.LightVector = normalised(SurfaceLightFromClick(120, 110, s.YSizeKm));
         for (const bool missing : {false, true}) {
             s.NegativeAsMissing = missing;
             for (const Drape& d : drapesOverExtremes(s)) drawSurfaceDrape(s, c, d);
         }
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
