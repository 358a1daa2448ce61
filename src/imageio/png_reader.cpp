#include "imageio/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "core/error.h"

namespace tessel2 {

namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1A\n", 8);

// Qt's image readers allocate at most this much for one picture.
constexpr std::uint64_t LargestPicture = std::uint64_t{256} << 20;

// The bytes libpng reads and what it said when it stopped. libpng reports a
// failure by a long jump back to the call that set it up: the reason travels
// here, beside the jump.
struct PngSource {
    std::string_view bytes;
    size_t at = 0;
    bool cutShort = false;  // libpng asked for bytes beyond the end
    char reason[200] = {};
};

void readBytes(png_structp png, png_bytep out, size_t n) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > source->bytes.size() - source->at) {
        source->cutShort = true;
        png_error(png, "Read Error");
    }
    std::memcpy(out, source->bytes.data() + source->at, n);
    source->at += n;
}

[[noreturn]] void jumpOnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::strncpy(source->reason, message ? message : "", sizeof source->reason - 1);
    png_longjmp(png, 1);
}

void dropWarning(png_structp, png_const_charp) {}

// The reading proper, in two steps that each set up the long jump; between
// setjmp and the jump only plain data lives.
bool readInfo(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const int colours = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colours == PNG_COLOR_TYPE_PALETTE) {
        // One byte per index: the indices are looked up in the palette by
        // the caller, which refuses those beyond it.
        if (depth < 8) png_set_packing(png);
    } else {
        if ((colours & PNG_COLOR_MASK_COLOR) == 0) {
            png_set_expand_gray_1_2_4_to_8(png);
            png_set_gray_to_rgb(png);
        }
        const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        if (transparency) png_set_tRNS_to_alpha(png);
        if (depth == 16) png_set_scale_16(png);
        if ((colours & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);  // the chunks after the pixels, to the end chunk: a file cut there is refused too
    return true;
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    explicit PngReader(PngSource& source) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, jumpOnError, dropWarning);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info) {
            png_destroy_read_struct(&png, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_read_fn(png, &source, readBytes);
        // The indices are checked against the palette here, with the pixel named.
        png_set_check_for_invalid_index(png, 0);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

[[noreturn]] void failPng(const PngSource& source, const std::string& name) {
    const std::string said = source.reason;
    if (source.cutShort)
        throw Error("画像ファイル \"" + name + "\" の PNG が途中で終わっています（" + said + "）。",
                    name + ": the PNG is cut short (" + said + ")");
    throw Error("画像ファイル \"" + name + "\" の PNG が壊れています（" + said + "）。",
                name + ": the PNG is damaged (" + said + ")");
}

std::uint32_t bigEndian(std::string_view bytes, size_t at) {
    std::uint32_t n = 0;
    for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

}  // namespace

bool startsAsPng(std::string_view bytes) { return bytes.starts_with(Signature); }

std::optional<PngHeader> readPngHeader(std::string_view bytes) {
    if (bytes.size() < 26 || !bytes.starts_with(Signature) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return PngHeader{bigEndian(bytes, 16), bigEndian(bytes, 20), static_cast<unsigned char>(bytes[24]),
                     static_cast<unsigned char>(bytes[25])};
}

RgbaPicture decodePng(std::string_view bytes, const std::string& name) {
    PngSource source{bytes};
    PngReader reader(source);
    if (!readInfo(reader.png, reader.info)) failPng(source, name);
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (std::uint64_t{width} * height * 4 > LargestPicture)
        throw Error("画像ファイル \"" + name + "\" は " + std::to_string(width) + " × " + std::to_string(height) +
                        " 画素あり、大きすぎて読めません。",
                    name + ": the picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is too large to read");
    const bool palette = png_get_color_type(reader.png, reader.info) == PNG_COLOR_TYPE_PALETTE;
    const size_t rowBytes = png_get_rowbytes(reader.png, reader.info);
    if (rowBytes != size_t{width} * (palette ? 1 : 4))
        throw Error("画像ファイル \"" + name + "\" の PNG の画素の並びが読めません。",
                    name + ": the PNG's pixel layout cannot be read");

    RgbaPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.resize(size_t{width} * height * 4);
    // A palette's indices fill the last quarter of the picture, then are
    // looked up into place front to back, never overtaking what they read.
    const size_t indicesAt = palette ? picture.rgba.size() - size_t{width} * height : 0;
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = picture.rgba.data() + indicesAt + y * rowBytes;
    if (!readRows(reader.png, rows.data())) failPng(source, name);
    if (!palette) return picture;

    png_colorp colours = nullptr;
    int colourCount = 0;
    png_get_PLTE(reader.png, reader.info, &colours, &colourCount);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_get_tRNS(reader.png, reader.info, &alpha, &alphaCount, nullptr);
    std::uint8_t* out = picture.rgba.data();
    for (size_t i = 0; i < size_t{width} * height; ++i, out += 4) {
        const int index = picture.rgba[indicesAt + i];
        if (index >= colourCount) {
            const std::string x = std::to_string(i % width), y = std::to_string(i / width);
            const std::string n = std::to_string(index), count = std::to_string(colourCount);
            throw Error("画像ファイル \"" + name + "\" の画素 (" + x + ", " + y + ") の色番号 " + n + " がパレット（" +
                            count + " 色）にありません。",
                        name + ": pixel (" + x + ", " + y + ") has the palette index " + n + ", beyond the palette of " +
                            count + " colours");
        }
        const png_color c = colours[index];
        out[0] = c.red;
        out[1] = c.green;
        out[2] = c.blue;
        out[3] = index < alphaCount ? alpha[index] : 255;
    }
    return picture;
}

}  // namespace tessel2
