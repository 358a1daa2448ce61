#include "imageio/image_io.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "core/import/bmp_layout.h"
#include "core/import/picture_import.h"
#include "core/io/files.h"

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

namespace {

bool allGrey(const RgbImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.row(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x].r != row[x].g || row[x].g != row[x].b) return false;
    }
    return true;
}

// The picture is encoded in memory and written as every file of the program
// is: a temporary file beside the target, renamed over it once complete.
void writeImageAs(const std::string& path, const RgbImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    QImage picture = toQImage(image);
    if (std::strcmp(format, "PNG") == 0) {
        // A middle compression level writes a 600 x 600 map in about half the
        // time of Qt's default, for a file some 7 % larger.
        writer.setQuality(50);
        // A grey picture (a grey map, a plain relief) as grey levels: the same
        // pixels, a third of the data to compress.
        if (allGrey(image)) picture = picture.convertToFormat(QImage::Format_Grayscale8);
    }
    if (!writer.write(picture))
        throw Error("ファイル \"" + path + "\" に書き込めません（" + writer.errorString().toStdString() + "）。",
                    path + ": cannot write file (" + writer.errorString().toStdString() + ")");
    writeFileAtomically(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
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

// The bytes of a BMP file's headers, with room to spare.
constexpr size_t BmpHeadersSize = 256;

// A BMP whose pixel data end before its header's last row.
void checkBmpComplete(std::string_view bytes, const std::string& name) {
    const auto layout = readBmpLayout(bytes);
    if (!layout) return;  // no BMP, or one too short for its headers: Qt's reader tells
    const auto needed = bmpBytesNeeded(*layout);
    const bool complete = needed ? bytes.size() >= *needed : bmpRunsComplete(*layout, bytes);
    if (complete) return;
    const std::string promised = needed ? std::to_string(*needed) + " バイト必要なところ " + std::to_string(bytes.size()) + " バイトしかありません"
                                        : "圧縮された画素のデータが画像の終わりの前で切れています";
    const std::string promisedEn = needed ? "it holds " + std::to_string(bytes.size()) + " of the " +
                                                std::to_string(*needed) + " bytes its header promises"
                                          : "its compressed pixel data end before the end of the picture";
    throw Error("画像ファイル \"" + name + "\" が途中で終わっています（" + promised + "）。",
                name + ": the picture is cut short: " + promisedEn);
}

ImageSize sizeFromHeader(QImageReader& reader, std::string_view head, const std::string& name) {
    if (const auto layout = readBmpLayout(head)) {
        // Qt reports a top-down BMP with a negative height.
        const auto clamp = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, 1 << 30)); };
        if (layout->width > 0 && layout->height > 0) return {clamp(layout->width), clamp(layout->height)};
    }
    const QSize size = reader.size();
    if (!size.isValid()) {
        // A reader that cannot tell the size without decoding: ask canRead for the reason.
        reader.canRead();
        failReadImage(name, reader);
    }
    return {size.width(), size.height()};
}

RgbImage decode(QIODevice& device, const std::string& name) {
    QImageReader reader(&device);
    QImage image = reader.read();
    if (image.isNull()) failReadImage(name, reader);
    return fromQImage(image);
}

// The first bytes of a file, at most n.
std::string readHead(const std::string& path, size_t n) {
    InputFile file(path);
    std::string head(n, '\0');
    size_t have = 0;
    while (have < n) {
        const size_t got = file.readSome(head.data() + have, n - have);
        if (got == 0) break;
        have += got;
    }
    head.resize(have);
    return head;
}

void checkImportSize(const ImageSize& size, const std::string& name) {
    checkPictureFitsGrid(size.width, size.height, name);
}

}  // namespace

RgbImage decodeImage(std::string_view bytes, const std::string& name) {
    checkBmpComplete(bytes, name);
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, name);
}

RgbImage readImage(const std::string& path) { return decodeImage(readWholeFile(path), path); }

ImageSize imageSizeOf(std::string_view bytes, const std::string& name) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return sizeFromHeader(reader, bytes.substr(0, BmpHeadersSize), name);
}

ImageSize readImageSize(const std::string& path) {
    const std::string head = readHead(path, BmpHeadersSize);
    QImageReader reader(QString::fromStdString(path));
    return sizeFromHeader(reader, head, path);
}

RgbImage decodeImportPicture(std::string_view bytes, const std::string& name) {
    checkImportSize(imageSizeOf(bytes, name), name);
    RgbImage picture = decodeImage(bytes, name);
    checkImportSize({picture.width(), picture.height()}, name);
    return picture;
}

RgbImage readImportPicture(const std::string& path) {
    checkImportSize(readImageSize(path), path);
    RgbImage picture = readImage(path);
    checkImportSize({picture.width(), picture.height()}, path);
    return picture;
}

TilePicture decodeTilePicture(std::string_view bytes, const std::string& name) {
    // The PNG signature and the header chunk (IHDR) that follows it: bit
    // depth at byte 24, colour type at byte 25.
    constexpr std::string_view Signature("\x89PNG\r\n\x1A\n", 8);
    if (bytes.size() < 26 || !bytes.starts_with(Signature) || bytes.substr(12, 4) != "IHDR")
        throw Error("タイル "" + name + "" は PNG 画像ではありません。", name + ": the tile is not a PNG picture");
    const int depth = static_cast<unsigned char>(bytes[24]), colours = static_cast<unsigned char>(bytes[25]);
    const bool rgb = (colours == 2 || colours == 6) && depth == 8;  // RGB, RGBA
    const bool palette = colours == 3 && depth <= 8;                   // 8-bit colours in the palette
    if (!rgb && !palette)
        throw Error("タイル "" + name + "" は 8 ビットの RGB（RGBA）の PNG ではありません（" +
                        (colours == 0 || colours == 4 ? std::string("グレースケール") : std::to_string(depth) + " ビット") + "）。",
                    name + ": the tile is no PNG of 8-bit RGB (RGBA) colours (" +
                        (colours == 0 || colours == 4 ? std::string("grey levels") : std::to_string(depth) + " bits") + ")");
    // The size, from the header, before any pixel is decoded.
    const auto bigEndian = [&](size_t at) {
        std::uint32_t n = 0;
        for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(std::min<std::uint32_t>(n, 1u << 30));
    };
    checkTileSize(bigEndian(16), bigEndian(20), name);
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage image = reader.read();
    if (image.isNull()) failReadImage(name, reader);
    // Not premultiplied: the colours of pixels that are not opaque stay as stored.
    const QImage q = image.convertToFormat(QImage::Format_RGBA8888);
    checkTileSize(q.width(), q.height(), name);
    TilePicture tile;
    tile.width = q.width();
    tile.height = q.height();
    tile.rgba.resize(static_cast<size_t>(tile.width) * static_cast<size_t>(tile.height) * 4);
    for (int y = 0; y < tile.height; ++y)
        std::memcpy(tile.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(tile.width) * 4, q.constScanLine(y),
                    static_cast<size_t>(tile.width) * 4);
    return tile;
}

TilePicture readTilePicture(const std::string& path) { return decodeTilePicture(readWholeFile(path), path); }

std::optional<RgbImage> readDrapePicture(const std::string& path, int xCount, int yCount) {
    const ImageSize size = readImageSize(path);
    if (size.width != xCount || size.height != yCount) return std::nullopt;
    RgbImage picture = readImportPicture(path);
    if (picture.width() != xCount || picture.height() != yCount) return std::nullopt;
    return picture;
}

}  // namespace tessel2
