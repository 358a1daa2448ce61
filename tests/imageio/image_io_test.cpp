/*
 * Writes pictures and reads them back, comparing the pixels, the stored format of PNG files and
 * the size of a BMP file.
 */
#include "imageio/image_io.h"

#include <gtest/gtest.h>

#include <QImageReader>

#include "support/temp_dir.h"

namespace tessel2 {
namespace {

TEST(ImageIo, PngKeepsEveryPixelAndStoresGreyPicturesAsGreyLevels) {
    testing::TempDir dir;
    RgbImage grey(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const auto g = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            grey.at(x, y) = {g, g, g};
        }
    // Only the last pixel is no grey, so a test for greyness that stopped early would lose its
    // colour.
    RgbImage coloured = grey;
    coloured.at(39, 29) = {100, 100, 163};  // one blue-grey cell outside a mask
    const struct {
        const RgbImage& image;
        const char* name;
        QImage::Format stored;
    } cases[] = {{grey, "grey.png", QImage::Format_Grayscale8}, {coloured, "coloured.png", QImage::Format_RGB32}};
    for (const auto& c : cases) {
        const std::string path = dir.path(c.name);
        writeImage(path, c.image);
        EXPECT_EQ(readImage(path), c.image) << c.name;
        // Equal pixels cannot show how the file stores them, so the format is asked of the file
        // itself.
        EXPECT_EQ(QImageReader(QString::fromStdString(path)).imageFormat(), c.stored) << c.name;
    }
    // BMP stays 24 bits a pixel: 54 header bytes and rows of 120 bytes.
    writeImage(dir.path("grey.bmp"), grey);
    EXPECT_EQ(readImage(dir.path("grey.bmp")), grey);
    // 40 pixels of 3 bytes fill 120, a multiple of 4, so rows need no padding: 54 + 3600 = 3654.
    EXPECT_EQ(testing::readBytes(dir.path("grey.bmp")).size(), 54u + 120u * 30u);
}

}  // namespace
}  // namespace tessel2
