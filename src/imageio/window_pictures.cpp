#include "imageio/window_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "imageio/image_io.h"

namespace tessel2 {

void withGuiApplication(const std::function<void()>& paint) {
    if (QGuiApplication::instance()) return paint();
    // Qt's notes about the missing session (runtime folder, display) are no news here.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tessel2";
    static char* argv[] = {name, nullptr};
    const auto app = std::make_unique<QGuiApplication>(argc, argv);
    paint();
}

RgbImage paintStatisticsWindow(const StatisticsPicture& picture) {
    RgbImage result;
    withGuiApplication([&] {
        QImage image(StatisticsClientWidth, StatisticsClientHeight, QImage::Format_RGB32);
        image.fill(QColor(StatisticsBackground.r, StatisticsBackground.g, StatisticsBackground.b));
        QPainter painter(&image);
        painter.drawImage(PlotLeft, PlotTop, toQImage(picture.plot));
        QFont font(WindowFontFamily);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0));
        const QFontMetrics metrics(font);
        for (const WindowLabel& label : picture.labels) {
            if (label.text.empty()) continue;
            const QString text = QString::fromStdString(label.text);
            const LabelBox box = placeLabel(label, metrics.horizontalAdvance(text));
            // As a label control draws its text: one line in its rectangle, aligned.
            const int alignment = label.alignment == LabelAlignment::Left    ? Qt::AlignLeft
                                  : label.alignment == LabelAlignment::Right ? Qt::AlignRight
                                                                             : Qt::AlignHCenter;
            const QRect rect(box.left, label.top, box.width, metrics.height());
            painter.setClipRect(rect);  // a control paints nothing outside itself
            painter.drawText(rect, alignment | Qt::AlignTop | Qt::TextForceLeftToRight, text);
        }
        painter.end();
        result = fromQImage(image);
    });
    return result;
}

}  // namespace tessel2
