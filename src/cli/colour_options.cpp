#include "cli/colour_options.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "cli/cli_support.h"
#include "imageio/image_io.h"
#include "imageio/window_pictures.h"

namespace tessel2::cli {

namespace {

// The face colour of the windows.
const QColor WindowFace(240, 240, 240);

QFont windowFont(int pixels) {
    QFont font(WindowFontFamily);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

ColourOptionHandles addColourOptions(CLI::App* command, ColourOptions& o, const std::vector<std::string>& scales,
                                     const ColourOptionHelp& help) {
    ColourOptionHandles h{};
    h.scale = command->add_option("--scale", o.scale, help.scale)->check(CLI::IsMember(scales));
    command->add_option("--range", o.range, help.range)->delimiter(',')->expected(2);
    command->add_flag("--negative-missing", o.negativeMissing, help.negativeMissing);
    h.classes = command->add_option("--classes", o.classes, help.classes)->delimiter(',')->expected(1, 7);
    h.legend = command->add_option("--legend", o.legend, help.legend);
    command->add_option("--legend-out", o.legendOut, help.legendOut);
    return h;
}

void checkLegendOut(const ColourOptions& o) {
    if (!o.legendOut.empty() && !isPictureName(o.legendOut))
        throw UsageError("--legend-out must end in .bmp or .png: " + o.legendOut);
}

void setBounds(const std::vector<float>& given, const std::optional<ValueRange>& scanned, float& lower, float& upper) {
    if (!given.empty()) {
        lower = given[0];
        upper = given[1];
    } else if (scanned) {
        lower = scanned->lowest;
        upper = scanned->highest;
    }
}

RgbImage paintBoxLegend(const BoxLegend& legend, int left, int clientWidth, int textPixels, int firstTextPixels) {
    RgbImage result;
    withGuiApplication([&] {
        const QFont font = windowFont(textPixels), small = windowFont(firstTextPixels);
        int width = clientWidth - left, height = 8;
        for (const LegendBox& b : legend.boxes) height = std::max(height, b.top + b.height + 8);
        for (const LegendText& t : legend.texts) {
            const QFontMetrics metrics(t.number == 0 ? small : font);
            width = std::max(width, t.left - left + metrics.horizontalAdvance(QString::fromStdString(t.text)) + 8);
            height = std::max(height, t.top + metrics.height() + 8);
        }
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(WindowFace);
        QPainter painter(&image);
        painter.translate(-left, 0);
        for (const LegendBox& b : legend.boxes)
            painter.fillRect(b.left, b.top, b.width, b.height, QColor(b.colour.r, b.colour.g, b.colour.b));
        painter.setPen(Qt::black);
        for (const LegendText& t : legend.texts) {
            painter.setFont(t.number == 0 ? small : font);
            painter.drawText(QPoint(t.left, t.top + QFontMetrics(painter.font()).ascent()),
                             QString::fromStdString(t.text));
        }
        painter.end();
        result = fromQImage(image);
    });
    return result;
}

RgbImage paintLegendRow(const RgbImage& strip, int stripLeft, int stripTop, int top, int bottom, int clientWidth,
                        const std::vector<RowLabel>& labels) {
    RgbImage result;
    withGuiApplication([&] {
        QImage image(clientWidth, bottom - top, QImage::Format_RGB888);
        image.fill(WindowFace);
        QPainter painter(&image);
        painter.translate(0, -top);
        painter.drawImage(stripLeft, stripTop, toQImage(strip));
        const QFont font = windowFont(12);
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (const RowLabel& l : labels) {
            const QString text = QString::fromStdString(l.text);
            const int width = l.width > 0 ? l.width : metrics.horizontalAdvance(text);
            const QRect rect(l.right && l.width == 0 ? l.left - width : l.left, l.top, width, metrics.height());
            painter.setClipRect(rect);
            painter.drawText(rect, (l.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, text);
            painter.setClipping(false);
        }
        painter.end();
        result = fromQImage(image);
    });
    return result;
}

}  // namespace tessel2::cli
