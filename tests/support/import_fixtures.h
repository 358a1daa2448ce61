#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/import/import_result.h"
#include "core/render/rgb_image.h"
#include "core/text/cp932.h"

namespace tessel2::testing {

// Every value and every missing flag of an import, in row order.
inline std::vector<float> importValues(const ImportResult& r) {
    std::vector<float> values;
    for (int y = 1; y <= r.header.YCount; ++y)
        for (int x = 1; x <= r.header.XCount; ++x) values.push_back(r.cells.value(x, y));
    return values;
}
inline std::vector<std::uint8_t> importMissing(const ImportResult& r) {
    std::vector<std::uint8_t> missing;
    for (int y = 1; y <= r.header.YCount; ++y)
        for (int x = 1; x <= r.header.XCount; ++x) missing.push_back(r.cells.missing(x, y));
    return missing;
}
inline long missingCount(const ImportResult& r) {
    const auto missing = importMissing(r);
    return std::count(missing.begin(), missing.end(), 1);
}

// Small files in the import formats, made by the tests themselves.

inline std::string cp932(const std::string& utf8) { return utf8ToCp932(utf8).value(); }

// Lines joined with CR LF, the last one ended too.
inline std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// A text right-aligned in `width` characters.
inline std::string rightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The header record of a 50 m / 250 m / 1 km mesh: `corners` are the 28
// characters of columns 30-57, `region` the CP932 bytes of columns 59-78
// (padded with blanks), `flags` the presence flags from column 226.
inline std::string meshHeaderRecord(const std::string& corners, const std::string& region, const std::string& flags) {
    std::string record(29, 'H');
    record += corners + " ";
    record += region + std::string(20 - region.size(), ' ');
    record += std::string(225 - record.size(), ' ');
    return record + flags;
}

// 35 00 00 N 139 00 00 E to 35 40 00 N 140 00 00 E.
inline const std::string TokyoCorners = "0350000139000003540001400000";

// A data record of n five-character fields from column 10 (field(x), x = 1..n).
inline std::string meshRecord(int n, const std::function<std::string(int)>& field, int firstColumn = 10) {
    std::string record(static_cast<size_t>(firstColumn - 1), 'R');
    for (int x = 1; x <= n; ++x) record += rightAligned(field(x), 5);
    return record;
}

// A sparse file of `size` bytes holding data only in the 240 x 240 window
// whose first row and column are (row, col); `cell` gives each cell's bytes.
inline void writeWindow(const std::string& path, std::int64_t size, std::int64_t rowBytes, int cellBytes,
                        std::int64_t row, std::int64_t col, const std::function<std::string(int, int)>& cell) {
    if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    for (int y = 0; y < 240; ++y) {
        std::string bytes;
        for (int x = 0; x < 240; ++x) bytes += cell(static_cast<int>(row) + y, static_cast<int>(col) + x);
        f.seekp((row + y) * rowBytes + col * cellBytes);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

inline constexpr std::int64_t GtopoRowBytes = 9600, GtopoSize = 9600LL * 6000;
inline constexpr std::int64_t GlccRowBytes = 43200, GlccSize = 43200LL * 21600;

inline std::string bigEndian16(std::int16_t v) {
    return {static_cast<char>(static_cast<std::uint16_t>(v) >> 8), static_cast<char>(v & 0xFF)};
}

// The six header lines of an SRTM tile, laid out as the tiles are distributed.
inline std::string srtmHeader(const std::string& xll = "134.99958333333", const std::string& yll = "34.99958333333",
                              const std::string& cols = "6000") {
    return "ncols         " + cols + "\r\nnrows         6000\r\nxllcorner     " + xll + "\r\nyllcorner     " + yll +
           "\r\ncellsize      0.00083333333333333\r\nNODATA_value  -9999\r\n";
}

// An SRTM tile (lower-left corner 35 N, 135 E) whose window at (row, col)
// holds row * 1000 + col in every cell (-9999 at window cell (3, 2)): `row`
// empty lines, then 600 lines of col + 600 values. The lines mix the
// separators ASCII grids are written with.
inline std::string srtmFile(int row, int col) {
    std::string text = srtmHeader() + std::string(static_cast<size_t>(row), '\n');
    for (int y = 0; y < 600; ++y) {
        std::string line = y % 3 == 1 ? " " : "";
        for (int x = 0; x < col + 600; ++x) {
            const int value = (y == 1 && x == col + 2) ? -9999 : (row + y) * 1000 + x;
            line += std::to_string(value) + (y % 3 == 2 && x % 7 == 0 ? " \t " : " ");
        }
        if (y % 2 == 0) line.pop_back();  // the last value at the line's end
        text += line + (y % 4 == 0 ? "\n" : "\r\n");
    }
    return text;
}

// A BMP file (BITMAPINFOHEADER, uncompressed) of 1, 4, 8 (with a palette of
// the picture's colours), 16 (5-5-5), 24 or 32 bits per pixel, stored
// bottom-up, or top-down (a negative height) as many programs write it.
inline std::string bmpFile(int width, int height, int bpp, const std::function<Rgb(int, int)>& pixel,
                           bool topDown = false) {
    auto u16 = [](std::string& s, unsigned v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8 & 0xFF); };
    auto u32 = [&](std::string& s, std::uint32_t v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
    std::vector<Rgb> palette;
    std::map<std::uint32_t, unsigned> index;
    auto key = [](Rgb c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; };
    if (bpp <= 8) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (index.emplace(key(pixel(x, y)), static_cast<unsigned>(palette.size())).second) palette.push_back(pixel(x, y));
        palette.resize(size_t{1} << bpp);
    }
    const size_t rowBytes = (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
    std::string pixels;
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        std::string row;
        unsigned bits = 0, used = 0;
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            if (bpp <= 8) {
                bits = bits << bpp | index[key(c)];
                used += static_cast<unsigned>(bpp);
                if (used == 8) row += static_cast<char>(bits), bits = used = 0;
            } else if (bpp == 16) {
                u16(row, static_cast<unsigned>((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)));
            } else {
                row += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
                if (bpp == 32) row += '\0';
            }
        }
        if (used > 0) row += static_cast<char>(bits << (8 - used));
        row.resize(rowBytes, '\0');
        pixels += row;
    }
    std::string info;
    u32(info, 40), u32(info, static_cast<std::uint32_t>(width)), u32(info, static_cast<std::uint32_t>(topDown ? -height : height));
    u16(info, 1), u16(info, static_cast<unsigned>(bpp)), u32(info, 0), u32(info, static_cast<std::uint32_t>(pixels.size()));
    u32(info, 2835), u32(info, 2835), u32(info, static_cast<std::uint32_t>(palette.size())), u32(info, 0);
    for (const Rgb& c : palette) info += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), '\0'};
    std::string file = "BM";
    u32(file, static_cast<std::uint32_t>(14 + info.size() + pixels.size())), u32(file, 0);
    u32(file, static_cast<std::uint32_t>(14 + info.size()));
    return file + info + pixels;
}

// One small file of each import kind, for the tests that run every import.
struct ImportFixture {
    std::string kind;  // as tessel2-cli import names it
    std::string path;
};

inline std::vector<ImportFixture> writeImportFixtures(const std::filesystem::path& folder) {
    std::vector<ImportFixture> fixtures;
    auto path = [&](const std::string& name) { return (folder / name).string(); };
    auto add = [&](const std::string& kind, const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        fixtures.push_back({kind, path(name)});
    };
    for (auto [kind, n, name] : {std::tuple{"gsi50", 200, "a.mem"}, {"gsi250", 320, "a.sem"}, {"gsi1km", 80, "a.tem"}}) {
        std::string flags(static_cast<size_t>(n), '0');
        flags[1] = '1';
        add(kind, name, crlfLines({meshHeaderRecord(TokyoCorners, cp932("富士 山"), flags),
                                   meshRecord(n, [](int x) { return x % 3 ? std::to_string(x * 7) : "-9999"; })}));
    }
    std::vector<std::string> lem, tdu;
    for (int y = 1; y <= 300; ++y) {
        lem.push_back(meshRecord(400, [y](int x) { return (x + y) % 5 ? std::to_string(x * y % 30000) : "-9999"; }, 11));
        std::string line = "TDU    ";
        for (int x = 1; x <= 400; ++x) line += rightAligned(std::to_string((x * y) % 18 + 1), 2);
        tdu.push_back(line);
    }
    add("gsi5m", "5339451401.lem", crlfLines(lem));
    std::string record = "53391234";
    for (int i = 0; i < 100; ++i) record += rightAligned(std::to_string(i % 16 + 1), 2);
    add("landuse100", "5339.lus", crlfLines({record}));
    add("ddi", "53394611.tdu", crlfLines(tdu));
    fixtures.push_back({"gtopo30", path("E100N40.DEM")});
    writeWindow(fixtures.back().path, GtopoSize, GtopoRowBytes, 2, 0, 0, [](int row, int col) {
        return bigEndian16(static_cast<std::int16_t>((row + col) % 9 == 0 ? -9999 : row * 10 + col));
    });
    fixtures.push_back({"glcc", path("gusgs2_0ll.img")});
    writeWindow(fixtures.back().path, GlccSize, GlccRowBytes, 1, 6480, 37680,
                [](int row, int col) { return std::string(1, static_cast<char>((row + col) % 24)); });
    add("srtm", "srtm_64_05.asc", srtmFile(0, 0));
    add("bmp", "p.bmp", bmpFile(7, 5, 24, [](int x, int y) {
            return Rgb{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 7};
        }));
    return fixtures;
}

}  // namespace tessel2::testing
