// PNG pictures read through libpng: every layout as Qt's reader gives its
// samples, files made by Python and ImageMagick; faults told with libpng's
// reason and the file's name.

#include "imageio/png_reader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <cstring>

#include "core/error.h"
#include "imageio/image_io.h"
#include "support/shell.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::readBytes;
using testing::runShell;
using testing::supportScript;
using testing::TempDir;

const std::string MagickData = std::string(TESSEL2_TEST_DATA) + "/imagemagick/";

// A PNG of make_png.py: colour type, depth, size and options.
std::string madePng(const TempDir& dir, const std::string& arguments) {
    const std::string path = dir.path("made.png");
    const auto r = runShell("python3 " + supportScript("make_png.py") + " " + quote(path) + " " + arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
    return readBytes(path);
}

// The picture as Qt reads it, as R, G, B, A bytes not premultiplied.
std::vector<std::uint8_t> qtRgba(const std::string& bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QImage q = QImage::fromData(data).convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < q.height(); ++y) rgba.insert(rgba.end(), q.constScanLine(y), q.constScanLine(y) + q.width() * 4);
    return rgba;
}

// The English message of the refusal, or "" when it was read.
template <typename Read>
std::string refusal(Read read) {
    try {
        read();
    } catch (const Error& e) {
        return e.english();
    }
    return "";
}

TEST(PngReader, EveryLayoutGivesTheSamplesQtGives) {
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> pictures;  // what, bytes
    for (const char* layout : {"0 1 37 23", "0 2 37 23", "0 4 37 23", "0 8 37 23", "0 16 37 23", "0 16 37 23 --trns",
                               "2 8 37 23", "2 8 37 23 --trns", "2 16 37 23", "3 1 37 23", "3 2 37 23 --trns",
                               "3 4 37 23", "3 8 37 23 --trns", "3 8 37 23 --colours 256", "4 8 37 23", "4 16 37 23",
                               "6 8 37 23", "6 16 37 23", "2 8 256 256", "6 8 1 1", "3 8 1200 3"})
        pictures.emplace_back(layout, madePng(dir, layout));
    // ImageMagick's: tiles, interlaced ones (Adam7) and a 4-bit palette with
    // transparent entries, gamma and chromaticity chunks.
    for (const char* file : {"tile-rgb.png", "tile-rgba.png", "tile-interlaced.png", "palette4-interlaced.png"})
        pictures.emplace_back(file, readBytes(MagickData + file));

    for (const auto& [what, bytes] : pictures) {
        const RgbaPicture png = decodePng(bytes, "p.png");
        const std::vector<std::uint8_t> qt = qtRgba(bytes);
        ASSERT_EQ(png.rgba.size(), static_cast<size_t>(png.width) * static_cast<size_t>(png.height) * 4) << what;
        EXPECT_TRUE(png.rgba == qt) << what;
        // The program's pictures are the same without alpha.
        const RgbImage picture = decodeImage(bytes, "p.png");
        ASSERT_EQ(picture.width(), png.width) << what;
        for (size_t i = 0; i < png.rgba.size() / 4; ++i) {
            const Rgb p = picture.at(static_cast<int>(i % static_cast<size_t>(png.width)),
                                     static_cast<int>(i / static_cast<size_t>(png.width)));
            ASSERT_EQ(p, (Rgb{png.rgba[4 * i], png.rgba[4 * i + 1], png.rgba[4 * i + 2]})) << what << " pixel " << i;
        }
    }
}

// Where Qt's reader errs (it blacks out the transparent grey level of a
// picture of 2 to 8 bits, and shifts the samples of 16-bit RGB with a
// transparent colour), the samples are those Qt reads without the
// transparency chunk, the pixels of the transparent value (that of pixel 0
// in these files) with alpha 0.
TEST(PngReader, ATransparentGreyOrRgbValueKeepsItsSamples) {
    TempDir dir;
    for (const char* layout : {"0 2 37 23", "0 4 37 23", "0 8 37 23", "2 16 37 23"}) {
        std::vector<std::uint8_t> want = qtRgba(madePng(dir, layout));
        const std::vector<std::uint8_t> first(want.begin(), want.begin() + 3);
        int transparent = 0;
        for (size_t i = 0; i < want.size(); i += 4)
            if (std::equal(first.begin(), first.end(), want.begin() + static_cast<std::ptrdiff_t>(i))) {
                want[i + 3] = 0;
                ++transparent;
            }
        EXPECT_EQ(decodePng(madePng(dir, std::string(layout) + " --trns"), "p.png").rgba, want) << layout;
        EXPECT_GE(transparent, 1) << layout;
    }
}

TEST(PngReader, FaultsAreToldWithLibpngsReasonNamingThePicture) {
    TempDir dir;
    const std::string good = madePng(dir, "2 8 256 256");
    const size_t idat = good.find("IDAT"), iend = good.find("IEND");
    std::string badCrc = good;  // the last byte of the pixel chunk's check sum
    badCrc[iend - 5] = static_cast<char>(badCrc[iend - 5] ^ 1);
    struct Case {
        const char* what;
        std::string bytes;
        std::string said;  // "": read as the good picture
    };
    const Case cases[] = {
        {"cut in the header", good.substr(0, 20), "the PNG is cut short (Read Error)"},
        {"cut in the pixels", good.substr(0, idat + 30), "the PNG is cut short (Read Error)"},
        {"cut before the end chunk", good.substr(0, iend - 4), "the PNG is cut short (Read Error)"},
        {"a pixel chunk damaged", badCrc, "the PNG is damaged (IDAT: CRC error)"},
        {"a palette of 3 colours for indices up to 7", madePng(dir, "3 4 256 256 --colours 3"),
         "has the palette index"},
        // A text chunk whose check sum is wrong is passed over, the pixels are read.
        {"a damaged text chunk", good.substr(0, idat - 4) + std::string("\0\0\0\5tEXtab\0cd\0\0\0\1", 17) +
                                     good.substr(idat - 4),
         ""},
    };
    const std::vector<std::uint8_t> pixels = decodePng(good, "good.png").rgba;
    for (const Case& c : cases) {
        const std::string said = refusal([&] {
            EXPECT_EQ(decodePng(c.bytes, "d/15/1/1.png").rgba, pixels) << c.what;
        });
        if (c.said.empty()) {
            EXPECT_EQ(said, "") << c.what;
            continue;
        }
        EXPECT_EQ(said.rfind("d/15/1/1.png: ", 0), 0u) << c.what << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        // The same for a picture and a tile (whose header is checked first).
        EXPECT_EQ(refusal([&] { decodeImage(c.bytes, "d/15/1/1.png"); }), said) << c.what;
        if (c.bytes.size() > 26) {
            EXPECT_EQ(refusal([&] { decodeTilePicture(c.bytes, "d/15/1/1.png"); }), said) << c.what;
        }
    }
}

}  // namespace
}  // namespace tessel2
