/*
 * Reads the size and storage form of a BMP picture from its headers, and tells whether the pixel
 * data are all there. readBmpLayout comes first; its layout then goes to bmpBytesNeeded, which
 * computes a length for pictures without run-length encoding, or to bmpRunsComplete, which walks
 * the codes of encoded ones without decoding a pixel.
 */
#include "core/import/bmp_layout.h"

namespace tessel2 {

namespace {

std::uint32_t u16(std::string_view b, size_t at) {
    // Plain char may be signed, so each byte passes through unsigned char to keep values above 127
    // from spreading sign bits. The caller must have checked that the bytes exist.
    return static_cast<unsigned char>(b[at]) | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t u32(std::string_view b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }
std::int32_t i32(std::string_view b, size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

constexpr size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;  // the OS/2 1.x header: 16-bit sizes, no compression
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t Rle8 = 1, Rle4 = 2;

}  // namespace

std::optional<BmpLayout> readBmpLayout(std::string_view bytes) {
    // The 4 extra bytes are the bitmap header's own size field, read below to choose between the
    // two forms.
    if (bytes.size() < FileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    BmpLayout layout;
    layout.pixelOffset = u32(bytes, 10);
    const std::uint32_t headerSize = u32(bytes, FileHeaderSize);
    if (headerSize == CoreHeaderSize) {
        if (bytes.size() < FileHeaderSize + CoreHeaderSize) return std::nullopt;
        layout.width = u16(bytes, 18);
        layout.height = u16(bytes, 20);
        layout.bitsPerPixel = static_cast<int>(u16(bytes, 24));
        return layout;
    }
    // Longer headers pass as well, since the fields read here all lie within the first 40 bytes.
    if (headerSize < InfoHeaderSize || bytes.size() < FileHeaderSize + InfoHeaderSize) return std::nullopt;
    layout.width = i32(bytes, 18);
    // Widened to 64 bits before the sign is changed, so that even the lowest 32-bit value can be
    // negated.
    const std::int64_t height = i32(bytes, 22);
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.bitsPerPixel = static_cast<int>(u16(bytes, 28));
    layout.compression = u32(bytes, 30);
    return layout;
}

std::optional<std::uint64_t> bmpBytesNeeded(const BmpLayout& layout) {
    if (layout.compression == Rle8 || layout.compression == Rle4) return std::nullopt;
    if (layout.width < 0) return std::nullopt;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, 16 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(layout.width) * static_cast<unsigned>(layout.bitsPerPixel) + 31) / 32 * 4;
    return layout.pixelOffset + rowBytes * static_cast<std::uint64_t>(layout.height);
}

bool bmpRunsComplete(const BmpLayout& layout, std::string_view bytes) {
    // Keeps `at` within the bytes from the start; has() subtracts unsigned numbers and would wrap
    // around otherwise. Each later advance follows a has() check for the same reason.
    if (layout.pixelOffset > bytes.size()) return false;
    size_t at = layout.pixelOffset;
    std::int64_t row = 0;
    auto has = [&](size_t n) { return bytes.size() - at >= n; };
    while (row < layout.height) {
        if (!has(2)) return false;
        const unsigned count = static_cast<unsigned char>(bytes[at]);
        const unsigned code = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        if (count > 0) continue;  // a run of `count` pixels of one colour
        if (code == 0) {          // end of the row
            ++row;
        } else if (code == 1) {   // end of the picture
            return true;
        } else if (code == 2) {   // a jump right and down
            if (!has(2)) return false;
            // The second byte is the number of rows down. The first, the step right, is passed
            // over because columns are not tracked.
            row += static_cast<unsigned char>(bytes[at + 1]);
            at += 2;
        } else {                  // `code` pixels given one by one, padded to an even length
            // RLE4 packs two pixels in a byte: 5 pixels take 3 bytes, padded to 4. In RLE8 they
            // take 5, padded to 6.
            const size_t length = layout.compression == Rle4 ? (code + 1) / 2 : code;
            const size_t padded = length + length % 2;
            if (!has(padded)) return false;
            at += padded;
        }
    }
    return true;
}

}  // namespace tessel2
