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

bool allGrey(const RgbImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.row(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x].r != row[x].g || row[x].g != row[x].b) return false;
    }
    return true;
}

void writeImageAs(const std::string& path, const RgbImage& image, const char* format) {
    const QString name = QString::fromStdString(path);
    // QSaveFile writes a temporary file and renames it over the target on commit.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("ファイル \"" + path + "\" に書き込めません（" + file.errorString().toStdString() + "）。",
                    path + ": cannot write file (" + file.errorString().toStdString() + ")");
    QImageWriter writer(&file, format);
    QImage picture = toQImage(image);
    if (std::strcmp(format, "PNG") == 0) {
        // A middle compression level writes a 600 x 600 map in about half the
        // time of Qt's default, for a file some 7 % larger.
        writer.setQuality(50);
        // A grey picture (a grey map, a plain relief) as grey levels: the same
        // pixels, a third of the data to compress.
        if (allGrey(image)) picture = picture.convertToFormat(QImage::Format_Grayscale8);
    }
    if (!writer.write(picture) || !file.commit())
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
