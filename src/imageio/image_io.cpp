#include "imageio/image_io.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <cstring>

#include "core/error.h"

namespace tessel2 {

QImage toQImage(const RgbImage& image) {
    QImage q(image.width(), image.height(), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(q.scanLine(y), image.row(y), static_cast<size_t>(image.width()) * 3);
    return q;
}

RgbImage fromQImage(const QImage& source) {
    const QImage q = source.convertToFormat(QImage::Format_RGB888);
    RgbImage image(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y)
        std::memcpy(&image.at(0, y), q.constScanLine(y), static_cast<size_t>(q.width()) * 3);
    return image;
}

namespace {

void writeImageAs(const std::string& path, const RgbImage& image, const char* format) {
    const QString name = QString::fromStdString(path);
    // QSaveFile writes a temporary file and renames it over the target on commit.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("ファイル \"" + path + "\" に書き込めません（" + file.errorString().toStdString() + "）。",
                    path + ": cannot write file (" + file.errorString().toStdString() + ")");
    QImageWriter writer(&file, format);
    // PNG: a middle compression level writes a 600 x 600 map in about half the
    // time of Qt's default, for a file some 7 % larger.
    if (std::strcmp(format, "PNG") == 0) writer.setQuality(50);
    if (!writer.write(toQImage(image)) || !file.commit())
        throw Error("ファイル \"" + path + "\" に書き込めません（" + writer.errorString().toStdString() + "）。",
                    path + ": cannot write file (" + writer.errorString().toStdString() + ")");
}

}  // namespace

void writeImage(const std::string& path, const RgbImage& image) {
    const bool png = QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive);
    writeImageAs(path, image, png ? "PNG" : "BMP");
}

void writeBmpImage(const std::string& path, const RgbImage& image) { writeImageAs(path, image, "BMP"); }

namespace {

[[noreturn]] void failReadImage(const std::string& path, const QImageReader& reader) {
    throw Error("画像ファイル \"" + path + "\" を読み込めません（" + reader.errorString().toStdString() + "）。",
                path + ": cannot read picture (" + reader.errorString().toStdString() + ")");
}

}  // namespace

RgbImage readImage(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    QImage image = reader.read();
    if (image.isNull()) failReadImage(path, reader);
    return fromQImage(image);
}

ImageSize readImageSize(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    if (!size.isValid()) {
        // A reader that cannot tell the size without decoding: ask canRead for the reason.
        reader.canRead();
        failReadImage(path, reader);
    }
    return {size.width(), size.height()};
}

}  // namespace tessel2
