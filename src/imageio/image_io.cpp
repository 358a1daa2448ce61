#include "imageio/image_io.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/error.h"
#include "core/import/bmp_layout.h"
#include "core/import/picture_import.h"
#include "core/io/files.h"
#include "imageio/picture_writers.h"
#include "imageio/png_reader.h"
#include "imageio/qt_port.h"

namespace tessel2 {

using imageio::port::qtPictures;

namespace {

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".png";
}

}  // namespace

// Each picture is written as every file of the program is: to a temporary
// file beside the target, renamed over it once complete.
void writeImage(StagedOutputs& out, const std::string& path, const RgbImage& image, PictureResolution resolution) {
    AtomicFileWriter& file = out.stage(path);
    if (endsWithPng(path))
        writePng(image, file, resolution);
    else
        writeBmp(image, file, resolution);
}

void writeImage(const std::string& path, const RgbImage& image, PictureResolution resolution) {
    writeAlone([&](StagedOutputs& out) { writeImage(out, path, image, resolution); });
}

void writeBmpImage(const std::string& path, const RgbImage& image, PictureResolution resolution) {
    AtomicFileWriter file(path);
    writeBmp(image, file, resolution);
    file.commit();
}

namespace {

[[noreturn]] void failReadImage(const std::string& path, const std::string& reason) {
    throw Error("画像ファイル \"" + path + "\" を読み込めません（" + reason + "）。",
                path + ": cannot read picture (" + reason + ")");
}

// The largest picture file read: a picture the program takes has at most
// 1200 x 1200 pixels (5.8 MB as a BMP of 32 bits, 11.5 MB as a PNG of 16-bit
// RGBA stored without compression), with room for other chunks.
constexpr std::uint64_t LargestPictureFile = std::uint64_t{64} << 20;
// A tile of 256 x 256 pixels takes a few hundred KB at most.
constexpr std::uint64_t LargestTileFile = std::uint64_t{16} << 20;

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

// The size a BMP's or a PNG's header states, or else the one Qt's reader tells.
template <typename QtSize>
ImageSize sizeFromHeader(std::string_view head, const std::string& name, QtSize qtSize) {
    // Qt reports a top-down BMP with a negative height.
    if (const auto layout = readBmpLayout(head); layout && layout->width > 0 && layout->height > 0)
        return {layout->width, layout->height};
    if (startsAsPng(head)) {
        if (const auto png = readPngHeader(head)) return {png->width, png->height};
        decodePng(head, name);  // no header chunk where it must be: libpng tells why
    }
    try {
        const imageio::port::Size size = qtSize();
        return {size.width, size.height};
    } catch (const std::runtime_error& e) {
        failReadImage(name, e.what());
    }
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
    if (startsAsPng(bytes)) {
        const RgbaPicture png = decodePng(bytes, name);
        RgbImage picture(png.width, png.height);
        const std::uint8_t* p = png.rgba.data();
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x, p += 4) picture.at(x, y) = {p[0], p[1], p[2]};
        return picture;
    }
    checkBmpComplete(bytes, name);
    try {
        return qtPictures().decode(bytes);
    } catch (const std::runtime_error& e) {
        failReadImage(name, e.what());
    }
}

RgbImage readImage(const std::string& path) { return decodeImage(readWholeFile(path, LargestPictureFile), path); }

ImageSize imageSizeOf(std::string_view bytes, const std::string& name) {
    return sizeFromHeader(bytes.substr(0, BmpHeadersSize), name, [&] { return qtPictures().size(bytes); });
}

ImageSize readImageSize(const std::string& path) {
    const std::string head = readHead(path, BmpHeadersSize);
    return sizeFromHeader(head, path, [&] { return qtPictures().fileSize(path); });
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
    const std::optional<PngHeader> header = readPngHeader(bytes);
    if (!header) throw Error("タイル \"" + name + "\" は PNG 画像ではありません。", name + ": the tile is not a PNG picture");
    const int depth = header->depth, colours = header->colourType;
    const bool rgb = (colours == 2 || colours == 6) && depth == 8;  // RGB, RGBA
    const bool palette = colours == 3 && depth <= 8;                   // 8-bit colours in the palette
    if (!rgb && !palette)
        throw Error("タイル \"" + name + "\" は 8 ビットの RGB（RGBA）の PNG ではありません（" +
                        (colours == 0 || colours == 4 ? std::string("グレースケール") : std::to_string(depth) + " ビット") + "）。",
                    name + ": the tile is no PNG of 8-bit RGB (RGBA) colours (" +
                        (colours == 0 || colours == 4 ? std::string("grey levels") : std::to_string(depth) + " bits") + ")");
    // The size, from the header, before any pixel is decoded.
    checkTileSize(header->width, header->height, name);
    RgbaPicture png = decodePng(bytes, name);
    return {png.width, png.height, std::move(png.rgba)};
}

TilePicture readTilePicture(const std::string& path) {
    return decodeTilePicture(readWholeFile(path, LargestTileFile), path);
}

std::optional<RgbImage> readDrapePicture(const std::string& path, int xCount, int yCount) {
    const ImageSize size = readImageSize(path);
    if (size.width != xCount || size.height != yCount) return std::nullopt;
    RgbImage picture = readImportPicture(path);
    if (picture.width() != xCount || picture.height() != yCount) return std::nullopt;
    return picture;
}

}  // namespace tessel2
