/*
 * Checks how pictures go to files and back, and how files too long or with huge sides are turned
 * down. Small pictures are written and must read back equal in every pixel. For the refusals the
 * tests build only what is looked at first, a file's length or a header without pixels, and
 * compare the messages whole, name and numbers included.
 */
#include "imageio/image_io.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/error.h"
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
    RgbImage coloured = grey;
    // Red and green still agree and it is the last pixel, so a check for grey must compare blue as
    // well and go through to the end.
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
        // Reading back gives equal pixels either way; only the format in the file's header shows
        // whether grey levels were stored.
        EXPECT_EQ(QImageReader(QString::fromStdString(path)).imageFormat(), c.stored) << c.name;
    }
    // BMP stays 24 bits a pixel: 54 header bytes and rows of 120 bytes.
    writeImage(dir.path("grey.bmp"), grey);
    EXPECT_EQ(readImage(dir.path("grey.bmp")), grey);
    // 40 pixels of 3 bytes make 120, a multiple of 4, so the rows need no padding.
    EXPECT_EQ(testing::readBytes(dir.path("grey.bmp")).size(), 54u + 120u * 30u);
}

// A picture file of 40 GB (sparse) is refused, named, before it is read.
TEST(ImageIo, AHugePictureFileIsRefusedBeforeItIsRead) {
    testing::TempDir dir;
    const std::string path = dir.path("1.png");
    testing::writeBytes(path, "\x89PNG\r\n\x1A\n");
    // The file reads as zeros after the signature. The shift is done in 64 bits, as 40 << 30 does
    // not fit an int.
    std::filesystem::resize_file(path, std::uint64_t{40} << 30);
    for (const auto& [read, said] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { readImage(path); }, ": the file is larger than 64 MB (42949672960 bytes); it is not read"},
             {[&] { readTilePicture(path); }, ": the file is larger than 16 MB (42949672960 bytes); it is not read"}}) {
        try {
            read();
            ADD_FAILURE() << said;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), path + said);
        }
    }
}

// Sides beyond 2^30 (and beyond an int) are told as the header states them.
TEST(ImageIo, TheSizeAHeaderStatesIsToldInFull) {
    // PNG stores the most significant byte first, BMP the least. The braces make a string of
    // exactly four characters, zero bytes included.
    const auto bigEndian = [](std::uint32_t n) {
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)};
    };
    const auto littleEndian = [](std::uint32_t n) {
        return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                           static_cast<char>(n >> 24)};
    };
    // The signature and the header chunk (its check sum not looked at here).
    const auto png = [&](std::uint32_t width, std::uint32_t height) {
        // The lengths 16 and 9 are given because a literal with zero bytes would otherwise end at
        // the first one.
        return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + bigEndian(width) + bigEndian(height) +
               std::string("\x08\x02\0\0\0\0\0\0\0", 9);
    };
    // The file header and a BITMAPINFOHEADER of 24 bits a pixel.
    const auto bmp = [&](std::uint32_t width, std::uint32_t height) {
        // 14 + 40 = 54 bytes, which is also the offset stated for the pixels; none follow.
        return "BM" + littleEndian(0) + littleEndian(0) + littleEndian(54) + littleEndian(40) + littleEndian(width) +
               littleEndian(height) + std::string("\x01\0\x18\0", 4) + std::string(24, '\0');
    };
    struct Case {
        std::string bytes;
        long long width, height;
    };
    // As a signed number 0x80000000 is -2147483648, a negative height meaning top-down; its
    // magnitude exceeds an int, hence long long.
    const Case cases[] = {
        {png(4294967295u, 4294967295u), 4294967295LL, 4294967295LL},
        {png(1u << 30 | 1, 3), (1LL << 30) + 1, 3},
        {bmp(2147483647u, 1), 2147483647LL, 1},
        {bmp(5, 0x80000000u), 5, 2147483648LL},  // top-down: the rows counted as any others
    };
    for (const Case& c : cases) {
        const ImageSize size = imageSizeOf(c.bytes, "p");
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        try {
            // One side over 1200 is enough, and the refusal must come from the header, as there
            // are no pixels to decode.
            decodeImportPicture(c.bytes, "p");
            ADD_FAILURE() << c.width;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), "p: the picture is " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                                       " pixels; pictures larger than 1200 x 1200 cannot be imported");
        }
    }
    try {
        decodeTilePicture(png(4294967295u, 4294967295u), "15/1/1.png");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.english(), "15/1/1.png: the tile is 4294967295 x 4294967295 pixels; elevation tiles are 256 x 256");
    }
}

}  // namespace
}  // namespace tessel2
