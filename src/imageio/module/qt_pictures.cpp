// The picture layer's calls on Qt's GUI library: reading pictures, and the
// pictures with text, painted as the windows paint them.

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "imageio/qimage_pixels.h"
#include "imageio/qt_port.h"
#include "imageio/window_pictures.h"

namespace tessel2::imageio::module {

namespace {

// Runs `paint` with a QGuiApplication in place (text needs fonts, and fonts
// a QGuiApplication): the program's own, or one made for the call on Qt's
// offscreen platform, so that a picture needs no display.
void withGuiApplication(const std::function<void()>& paint) {
    // An application that is already running is used as it stands: its platform and message
    // handler stay untouched, and whatever paint throws goes straight to the caller.
    if (QGuiApplication::instance()) return paint();
    // Qt's notes about the missing session (runtime folder, display) are no news here.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Declared before the application and so destroyed after it: Qt stays quiet while the
    // application is taken down too, and the earlier handler comes back even when paint throws.
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    // A platform already chosen in the environment wins. Once set here, the variable stays set for
    // the rest of the process.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, which must stay valid for its whole life;
    // static storage sees to that.
    static int argc = 1;
    static char name[] = "tessel2";
    static char* argv[] = {name, nullptr};
    // This application ends with the call, and the next call makes a new one. Fonts and other
    // objects that need it must therefore not outlive paint.
    const auto app = std::make_unique<QGuiApplication>(argc, argv);
    paint();
}

const QColor WindowFace(WindowFaceColour.r, WindowFaceColour.g, WindowFaceColour.b);
const QColor WindowText(WindowTextColour.r, WindowTextColour.g, WindowTextColour.b);

// Sized in pixels, not points, so the text does not change with the resolution of the image it is
// painted on.
QFont windowFont(int pixels) {
    QFont font(WindowFontFamily);
    font.setPixelSize(pixels);
    return font;
}

// The font of the texts that pictures place themselves. The hinting and the
// antialiasing are fixed rather than left to the desktop's settings (which
// Qt reads from X on some desktops), so that the window and the batch tool
// paint the same pixels: light hinting, as fontconfig gives by default, and
// greyscale antialiasing, which lies on any background as it lies on white.
QFont placedTextFont(int pixels) {
    QFont font = windowFont(pixels);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// Where a text's box starts along one axis, from its anchor.
double boxStart(TextAlign align, double size) {
    return align == TextAlign::Start ? 0 : align == TextAlign::Centre ? -size / 2 : -size;
}

class QtTextPainter final : public port::TextPainter {
public:
    TextSize measure(const std::string& text, int pixels) override {
        const QFontMetricsF metrics(placedTextFont(pixels));
        return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    }

    void draw(RgbImage& picture, const std::vector<PictureText>& texts) override {
        QImage image = toQImage(picture);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (const PictureText& t : texts) {
            const QFont font = placedTextFont(t.pixels);
            const QFontMetricsF metrics(font);
            const QString text = QString::fromStdString(t.text);
            const double left = boxStart(t.horizontal, metrics.horizontalAdvance(text));
            const double top = boxStart(t.vertical, metrics.height());
            painter.save();
            painter.setFont(font);
            painter.setPen(QColor(t.colour.r, t.colour.g, t.colour.b));
            if (t.angle == 0) {
                // Level text on whole pixels, as the windows draw their labels.
                painter.drawText(QPointF(std::round(t.x + left), std::round(t.y + top) + QFontMetrics(font).ascent()),
                                 text);
            } else {
                painter.translate(t.x, t.y);
                painter.rotate(t.angle * 180 / std::numbers::pi);
                painter.drawText(QPointF(left, top + metrics.ascent()), text);
            }
            painter.restore();
        }
        painter.end();
        picture = fromQImage(image);
    }
};

// While a picture is read, what Qt's readers say (a JPEG's "Corrupt JPEG
// data: premature end of data segment") is kept from stderr; the first line
// joins the reason when the picture cannot be read, and is the reason when a
// picture Qt read with such a warning is refused (a file cut short reads
// with its missing part grey).
class QuietReaders {
public:
    QuietReaders() : previous_(qInstallMessageHandler(keep)) {}
    ~QuietReaders() {
        qInstallMessageHandler(previous_);
        said_.clear();
    }
    QuietReaders(const QuietReaders&) = delete;
    QuietReaders& operator=(const QuietReaders&) = delete;

    [[noreturn]] void fail(const QImageReader& reader) const {
        std::string reason = reader.errorString().toStdString();
        if (!said_.isEmpty()) reason += ": " + said_.toStdString();
        throw std::runtime_error(reason);
    }
    void refuseWarned() const {
        if (!said_.isEmpty()) throw std::runtime_error(said_.toStdString());
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (said_.isEmpty()) said_ = message.trimmed();
    }
    static inline QString said_;
    QtMessageHandler previous_;
};


port::Size sizeOf(QImageReader& reader) {
    const QuietReaders quiet;
    const QSize size = reader.size();
    if (!size.isValid()) {
        // A reader that cannot tell the size without decoding: ask canRead for the reason.
        reader.canRead();
        quiet.fail(reader);
    }
    return {size.width(), size.height()};
}

class QtPicturesPort final : public port::QtPictures {
public:
    RgbImage decode(std::string_view bytes) override {
        QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QuietReaders quiet;
        const QImage image = reader.read();
        if (image.isNull()) quiet.fail(reader);
        quiet.refuseWarned();
        return fromQImage(image);
    }

    port::Size size(std::string_view bytes) override {
        QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return sizeOf(reader);
    }

    port::Size fileSize(const std::string& path) override {
        // The reader opens the file itself. A file it cannot open gives an invalid size, so sizeOf
        // throws for it as well.
        QImageReader reader(QString::fromStdString(path));
        return sizeOf(reader);
    }

    RgbImage paintStatisticsWindow(const StatisticsPicture& picture) override {
        RgbImage result;
        withGuiApplication([&] {
            QImage image(StatisticsClientWidth, StatisticsClientHeight, QImage::Format_RGB32);
            image.fill(WindowFace);
            QPainter painter(&image);
            painter.drawImage(PlotLeft, PlotTop, toQImage(picture.plot));
            QFont font(WindowFontFamily);
            font.setPixelSize(12);
            painter.setFont(font);
            painter.setPen(WindowText);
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

    RgbImage paintBoxLegend(const BoxLegend& legend, int left, int clientWidth, int textPixels,
                            int firstTextPixels) override {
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
            painter.setPen(WindowText);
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
                            const std::vector<RowLabel>& labels) override {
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
            painter.setPen(WindowText);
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

    void paintTexts(const std::function<void(port::TextPainter&)>& work) override {
        withGuiApplication([&] {
            QtTextPainter painter;
            work(painter);
        });
    }
};

}  // namespace

}  // namespace tessel2::imageio::module

// Looked up by name (port::EntryPoint) when the module is loaded.
extern "C" [[gnu::visibility("default")]] tessel2::imageio::port::QtPictures& tessel2_qt_pictures() {
    // Made at the first call and shared by all later ones. The caller gets a reference and must
    // not delete it.
    static tessel2::imageio::module::QtPicturesPort port;
    return port;
}
