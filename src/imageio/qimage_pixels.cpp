// Pictures as QImage, for the Qt programs and the Qt module: the same pixels
// as an RgbImage, in both directions.

#include <QImage>
#include <cstring>

#include "imageio/qimage_pixels.h"

namespace tessel2 {

QImage toQImage(const RgbImage& image) {
    // A picture without pixels (the small map of a region far narrower than
    // it is tall) has no scan lines to copy into.
    if (image.width() == 0 || image.height() == 0) return QImage();
    QImage q(image.width(), image.height(), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(q.scanLine(y), image.row(y), static_cast<size_t>(image.width()) * 3);
    return q;
}

RgbImage fromQImage(const QImage& source) {
    const QImage q = source.convertToFormat(QImage::Format_RGB888);
    RgbImage image(q.width(), q.height());
    if (q.width() == 0) return image;
    for (int y = 0; y < q.height(); ++y)
        std::memcpy(&image.at(0, y), q.constScanLine(y), static_cast<size_t>(q.width()) * 3);
    return image;
}

}  // namespace tessel2
