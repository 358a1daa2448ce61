#include "imageio/image_io.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/error.h"
#include "core/import/bmp_layout.h"
#include "core/import/picture_import.h"
#include "core/io/files.h"
#include "imageio/picture_writers.h"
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
void writeImage(const std::string& path, const RgbImage& image, PictureResolution resolution) {
    AtomicFileWriter file(path);
    if (endsWithPng(path))
        writePng(image, file, resolution);
    else
        writeBmp(image, file, resolution);
    file.commit();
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

// The size a BMP's header states, or else the one Qt's reader tells.
template <typename QtSize>
ImageSize sizeFromHeader(std::string_view head, const std::string& name, QtSize qtSize) {
    if (const auto layout = readBmpLayout(head)) {
        // Qt reports a top-down BMP with a negative height.
        const auto clamp = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, 1 << 30)); };
        if (layout->width > 0 && layout->height > 0) return {clamp(layout->width), clamp(layout->height)};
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
    checkBmpComplete(bytes, name);
    try {
        return qtPictures().decode(bytes);
    } catch (const std::runtime_error& e) {
        failReadImage(name, e.what());
    }
}

RgbImage readImage(const std::string& path) { return decodeImage(readWholeFile(path), path); }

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
    TilePicture tile;
    try {
        tile = qtPictures().decodePngRgba(bytes);
    } catch (const std::runtime_error& e) {
        failReadImage(name, e.what());
    }
    checkTileSize(tile.width, tile.height, name);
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
