/*
 * Encodes a picture as a 24-bit BMP or an 8-bit PNG and hands the bytes piece by piece to the
 * caller's AtomicFileWriter. The BMP is laid out by hand, a header and then blocks of padded rows.
 * The PNG goes through libpng, whose output comes back through a callback; an exception from the
 * file is kept aside there while libpng jumps out, and is thrown again once its structures are
 * freed. Both writers only call write on the file, so completing it is left to the caller.
 */
#include "imageio/picture_writers.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "core/error.h"

namespace tessel2 {

namespace {

// Stores the low `bytes` bytes of v, lowest first, and moves p past them: 54 in four bytes becomes
// 36 00 00 00 in hexadecimal, whatever the machine's byte order.
void putLittleEndian(unsigned char*& p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}

// Stops at the first coloured pixel. A picture without pixels counts as grey.
bool allGrey(const RgbImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.row(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x].r != row[x].g || row[x].g != row[x].b) return false;
    }
    return true;
}

}  // namespace

void writeBmp(const RgbImage& image, AtomicFileWriter& file, PictureResolution resolution) {
    const auto width = static_cast<std::uint32_t>(image.width()), height = static_cast<std::uint32_t>(image.height());
    // BMP rows fill whole groups of 4 bytes: 5 pixels are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes, 15 of colour and 1 of padding.
    const std::uint32_t rowBytes = (width * 24 + 31) / 32 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;

    unsigned char header[54];
    unsigned char* p = header;
    *p++ = 'B';
    *p++ = 'M';
    putLittleEndian(p, 54 + pixelBytes, 4);  // file size
    putLittleEndian(p, 0, 4);                // reserved
    putLittleEndian(p, 54, 4);               // where the pixels start
    putLittleEndian(p, 40, 4);               // BITMAPINFOHEADER
    putLittleEndian(p, width, 4);
    putLittleEndian(p, height, 4);           // positive: rows from the bottom up
    putLittleEndian(p, 1, 2);                // planes
    putLittleEndian(p, 24, 2);               // bits a pixel
    putLittleEndian(p, 0, 4);                // no compression
    putLittleEndian(p, pixelBytes, 4);
    // Pixels per metre, the same unit writePng passes on.
    putLittleEndian(p, static_cast<std::uint32_t>(resolution.x), 4);
    putLittleEndian(p, static_cast<std::uint32_t>(resolution.y), 4);
    putLittleEndian(p, 0, 4);  // colours used
    putLittleEndian(p, 0, 4);  // colours important
    file.write({reinterpret_cast<const char*>(header), sizeof header});

    // As many rows at a time as fill some 64 KB.
    const std::uint32_t rowsAtOnce = std::max<std::uint32_t>(1, 65536 / std::max<std::uint32_t>(rowBytes, 1));
    // Zeroed once is enough: the loop never writes the padding bytes, so they stay 0 each time the
    // buffer is reused. A row 600 pixels wide takes 1800 bytes, so 36 rows go out together.
    std::vector<char> buffer(static_cast<size_t>(rowBytes) * rowsAtOnce, 0);
    std::uint32_t filled = 0;
    for (int y = image.height() - 1; y >= 0; --y) {
        char* out = buffer.data() + static_cast<size_t>(filled) * rowBytes;
        const Rgb* row = image.row(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            *out++ = static_cast<char>(row[x].b);
            *out++ = static_cast<char>(row[x].g);
            *out++ = static_cast<char>(row[x].r);
        }
        // The test for y == 0 sends the last block, which may be only partly filled.
        if (++filled == rowsAtOnce || y == 0) {
            file.write({buffer.data(), static_cast<size_t>(filled) * rowBytes});
            filled = 0;
        }
    }
}

namespace {

// libpng reports failures by a long jump back to the call that set it up;
// the reason of a failed write travels beside it.
struct PngTarget {
    AtomicFileWriter* file;
    // Null unless a write has thrown.
    std::exception_ptr failure;
};

void writeBytes(png_structp png, png_bytep data, size_t length) {
    auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
    bool written = true;
    // A C++ exception must not travel through libpng's C code, so it is caught here and stored.
    try {
        target->file->write({reinterpret_cast<const char*>(data), length});
    } catch (...) {
        target->failure = std::current_exception();
        written = false;
    }
    // Called after the catch block has ended, because png_error does not return: it jumps, and the
    // exception's handling must be finished by then.
    if (!written) png_error(png, "write failed");
}

// Given a null flush function, libpng would use its own, which takes the io pointer for a FILE*.
void flushNothing(png_structp) {}
[[noreturn]] void jumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// The encoding proper: between setjmp and the long jump only plain data lives.
bool encodePng(png_structp png, png_infop info, const RgbImage& image, PictureResolution resolution, bool grey,
               unsigned char* greyRow) {
    // jumpOnError brings control back here with a nonzero value. This must come before the libpng
    // calls below, which may fail; the caller owns greyRow, so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(resolution.x), static_cast<png_uint_32>(resolution.y),
                 PNG_RESOLUTION_METER);
    png_set_compression_level(png, 4);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.row(y);
        if (grey) {
            for (int x = 0; x < image.width(); ++x) greyRow[x] = row[x].r;
            png_write_row(png, greyRow);
        } else {
            // libpng reads width * 3 bytes from here, so Rgb must be exactly r, g and b in that
            // order, without padding.
            png_write_row(png, reinterpret_cast<png_const_bytep>(row));
        }
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

void writePng(const RgbImage& image, AtomicFileWriter& file, PictureResolution resolution) {
    PngTarget target{&file, nullptr};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, no write structure or no info structure; the destroy call accepts a
    // null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::bad_alloc();
    }
    png_set_write_fn(png, &target, writeBytes, flushNothing);
    const bool grey = allGrey(image);
    std::vector<unsigned char> greyRow(grey ? static_cast<size_t>(image.width()) : 0);
    const bool encoded = encodePng(png, info, image, resolution, grey, greyRow.data());
    png_destroy_write_struct(&png, &info);
    // The structures are already freed, so throwing leaks nothing. The file's own exception comes
    // first, because a failed write also leaves `encoded` false and the general message would hide
    // its cause.
    if (target.failure) std::rethrow_exception(target.failure);
    if (!encoded) throw Error("PNG の画像を作れませんでした。", "cannot encode the PNG picture");
}

}  // namespace tessel2
