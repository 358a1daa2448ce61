// tessel2-cli plane: the 平面分布図 pictures, drawn by the same code as the
// menu commands, written as BMP or PNG.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <memory>

#include "cli/cli_support.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/error.h"
#include "core/render/class_division.h"
#include "core/render/legend_file.h"
#include "core/render/plane_maps.h"
#include "core/render/range_scan.h"
#include "imageio/image_io.h"
#include "imageio/window_pictures.h"

namespace tessel2::cli {

namespace {

struct PlaneOptions {
    std::string input, output, legendOut;
    std::string scale;
    std::vector<float> range, range2, classes;
    bool negativeMissing = false;
    std::string legend, dual, second, mask;
};

// Reads a data file into WorkData as LoadDrapeFile does: the dataset's
// counts, or the dataset's divided by 2, 4, 5, 8, 10 or 20.
void loadDrape(AppState& s, const std::string& path) {
    const DataFile file = readDataFile(path);
    const int k = drapeFactor(file.header.XCount, file.header.YCount, s.XCount, s.YCount);
    if (k == 0)
        throw Error("要素数が一致しません。", path + ": the grid has " + std::to_string(file.header.XCount) + " x " +
                                                 std::to_string(file.header.YCount) + " cells, which do not cover the " +
                                                 std::to_string(s.XCount) + " x " + std::to_string(s.YCount) +
                                                 " dataset (factors 1, 2, 4, 5, 8, 10, 20)");
    s.setSecondHeader(file.header);
    storeEnlarged(file, k, s.WorkData);
}

// The bounds given, or those of the range scan.
void setBounds(const std::vector<float>& given, const std::optional<ValueRange>& scanned, float& lower, float& upper) {
    if (!given.empty()) {
        lower = given[0];
        upper = given[1];
    } else if (scanned) {
        lower = scanned->lowest;
        upper = scanned->highest;
    }
}

// The class or category legend as the window shows it: boxes and texts on
// the window's background, cut out from the left edge of the legend column.
RgbImage paintBoxLegendText(const PlaneMapPicture& p) {
    QFont font(WindowFontFamily);
    font.setPixelSize(12);
    QFont small = font;
    small.setPixelSize(SmallLegendTextPixels);

    const int left = p.map.width() + 8;  // the map's right edge in the window
    int width = p.clientWidth - left, height = 8;
    for (const LegendBox& b : p.legend.boxes) height = std::max(height, b.top + b.height + 8);
    for (const LegendText& t : p.legend.texts) {
        const QFontMetrics metrics(t.number == 0 ? small : font);
        width = std::max(width, t.left - left + metrics.horizontalAdvance(QString::fromStdString(t.text)) + 8);
        height = std::max(height, t.top + metrics.height() + 8);
    }
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(240, 240, 240));
    {
        QPainter painter(&image);
        painter.translate(-left, 0);
        for (const LegendBox& b : p.legend.boxes)
            painter.fillRect(b.left, b.top, b.width, b.height, QColor(b.colour.r, b.colour.g, b.colour.b));
        painter.setPen(Qt::black);
        for (const LegendText& t : p.legend.texts) {
            painter.setFont(t.number == 0 ? small : font);
            painter.drawText(QPoint(t.left, t.top + QFontMetrics(painter.font()).ascent()),
                             QString::fromStdString(t.text));
        }
    }
    return fromQImage(image);
}

RgbImage paintBoxLegend(const PlaneMapPicture& p) {
    RgbImage legend;
    withGuiApplication([&] { legend = paintBoxLegendText(p); });
    return legend;
}

PlaneMapPicture draw(AppState& s, const PlaneOptions& o) {
    if (!o.legend.empty()) return drawCategoryPlaneMap(s, readLegendFile(o.legend));

    if (!o.classes.empty()) {
        if (o.scale != "spectral" && o.scale != "newage")
            throw UsageError("--classes needs --scale spectral or --scale newage");
        s.DividerValues.fill(NoDivider);
        std::copy(o.classes.begin(), o.classes.end(), s.DividerValues.begin());
        return drawClassPlaneMap(s, o.scale == "spectral" ? ClassScale::Spectral : ClassScale::NewAge);
    }

    if (!o.dual.empty()) {
        loadDrape(s, o.second);
        setBounds(o.range, scanRange(s, s.Data, {.mask = true}), s.AxisXMin, s.AxisXMax);
        setBounds(o.range2, scanRange(s, s.WorkData, {.mask = true}), s.AxisYMin, s.AxisYMax);
        return drawDualPlaneMap(s, o.dual == "green-red" ? DualScale::GreenRed : DualScale::LightnessHue);
    }

    const PlaneScale scale = o.scale == "spectral" ? PlaneScale::Spectral
                             : o.scale == "ring"   ? PlaneScale::SpectralRing
                             : o.scale == "newage" ? PlaneScale::NewAge
                                                   : PlaneScale::Gray;
    s.NegativeAsMissing = o.negativeMissing;
    setBounds(o.range, scanRange(s, s.Data, {.mask = true, .missing = true}), s.RangeMin, s.RangeMax);
    return drawScalePlaneMap(s, scale);
}

void plane(const PlaneOptions& o) {
    if (!isPictureName(o.output)) throw UsageError("OUT must end in .bmp or .png: " + o.output);
    if (!o.legendOut.empty() && !isPictureName(o.legendOut))
        throw UsageError("--legend-out must end in .bmp or .png: " + o.legendOut);
    if (o.negativeMissing && (o.scale != "spectral" && o.scale != "ring"))
        throw UsageError("--negative-missing goes with --scale spectral or --scale ring");
    if (!o.dual.empty() && o.second.empty()) throw UsageError("--dual needs --second SECOND.ts2");

    AppState s;
    openDataset(s, o.input);
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    checkPlaneMapExtents(s);
    const PlaneMapPicture picture = draw(s, o);
    writeImage(o.output, picture.map);
    if (!o.legendOut.empty()) {
        switch (picture.kind) {
            case PlaneMapKind::Continuous: writeImage(o.legendOut, picture.strip); break;
            case PlaneMapKind::TwoVariables: writeImage(o.legendOut, picture.square); break;
            case PlaneMapKind::Classes:
            case PlaneMapKind::Categories: writeImage(o.legendOut, paintBoxLegend(picture)); break;
        }
    }
}

}  // namespace

void addPlaneCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "plane", "Draw a plane map (as 描画 > 平面分布図 does) into a MapWidth x 600 picture (.bmp or .png)");
    auto o = std::make_shared<PlaneOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    command->add_option("-o,--output", o->output, "The map picture: .bmp or .png")->required();
    auto* scale = command->add_option("--scale", o->scale,
                                      "Colour scale: gray, spectral, ring or newage (classes: spectral or newage)")
                      ->check(CLI::IsMember({"gray", "spectral", "ring", "newage"}))
                      ->default_str("gray");
    command->add_option("--range", o->range, "Lower and upper bound LO,HI (default: lowest and highest value)")
        ->delimiter(',')
        ->expected(2);
    command->add_flag("--negative-missing", o->negativeMissing,
                      "Negative values are missing values (gray on the map); spectral and ring only");
    auto* classes = command->add_option("--classes", o->classes, "Class map with up to seven dividing values D1,D2,...")
                        ->delimiter(',')
                        ->expected(1, 7);
    auto* legend = command->add_option("--legend", o->legend, "Category map with this legend file (.txt)");
    auto* dual = command->add_option("--dual", o->dual, "Two-variable map: green-red or lightness-hue")
                     ->check(CLI::IsMember({"green-red", "lightness-hue"}));
    command->add_option("--second", o->second, "The second variable of --dual (.ts2)");
    command->add_option("--range2", o->range2, "Bounds LO,HI of the second variable (default: its lowest and highest)")
        ->delimiter(',')
        ->expected(2);
    addMaskOption(command, o->mask);
    command->add_option("--legend-out", o->legendOut,
                        "Also write the legend: colour strip, class or category boxes, or the legend square");
    classes->excludes(legend)->excludes(dual);
    legend->excludes(dual)->excludes(scale);
    dual->excludes(scale);
    command->callback([o] { plane(*o); });
}

}  // namespace tessel2::cli
