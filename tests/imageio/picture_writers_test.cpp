#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "imageio/image_io.h"
#include "imageio/qimage_pixels.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

RgbImage patterned(int width, int height, bool grey) {
    RgbImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<std::uint8_t>(x * 37 + y);
            picture.at(x, y) = grey ? Rgb{r, r, r}
                                    : Rgb{r, static_cast<std::uint8_t>(y * 91 + 1), static_cast<std::uint8_t>(x ^ (y * 5))};
        }
    return picture;
}

std::string writtenByQt(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The BMP files are written without Qt now and must keep every byte Qt's
// writer gave them: its headers (resolution included), bottom-up rows and
// their padding, for widths with each padding.
TEST(PictureWriters, BmpKeepsTheBytesQtWrote) {
    testing::TempDir dir;
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 4}, std::pair{601, 5}}) {
        const RgbImage picture = patterned(width, height, false);
        const std::string path = dir.path("p.bmp");
        writeBmpImage(path, picture);
        EXPECT_EQ(testing::readBytes(path), writtenByQt(toQImage(picture), "BMP", -1)) << width << " x " << height;
    }
}

// The same for PNG: Qt's writer at quality 50, of grey levels for a grey
// picture, gave files a reader sees no difference in but a checksum does.
TEST(PictureWriters, PngKeepsTheBytesQtWrote) {
    testing::TempDir dir;
    for (const bool grey : {false, true})
        for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{601, 300}}) {
            const RgbImage picture = patterned(width, height, grey);
            QImage q = toQImage(picture);
            if (grey) q = q.convertToFormat(QImage::Format_Grayscale8);
            const std::string path = dir.path("p.png");
            writeImage(path, picture);
            EXPECT_EQ(testing::readBytes(path), writtenByQt(q, "PNG", 50))
                << width << " x " << height << (grey ? " grey" : " colour");
        }
}

// A saved view records the resolution it is given.
TEST(PictureWriters, BmpRecordsTheResolutionGiven) {
    testing::TempDir dir;
    const std::string path = dir.path("p.bmp");
    writeBmpImage(path, patterned(2, 2, false), {3780, 3781});
    const std::string bytes = testing::readBytes(path);
    ASSERT_GE(bytes.size(), 46u);
    EXPECT_EQ(bytes.substr(38, 8), std::string("\xC4\x0E\0\0\xC5\x0E\0\0", 8));
}

}  // namespace
}  // namespace tessel2
