/*
 * Fills a directory with good, odd and broken files and draws from it the paths to open and to
 * save to. The constructor empties the directory, writes the files, lists them in files_ and
 * checks that list against the import formats. The open choices weigh the listed names against a
 * dialog's filters, while the save choice mixes old, new and impossible names. scan takes a
 * signature of the files on disk, and refresh brings files_ and saved_ into line with names that
 * changed there. Names in these lists are relative to dir_, and the choices return them through
 * path().
 */
#include "monkey/pool.h"

#include <sys/stat.h>
#include <zip.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "app/ui/qt_files_ui.h"
#include "commands/imports/import_format.h"
#include "core/dataset/data_file.h"
#include "imageio/image_io.h"
#include "support/fixtures.h"
#include "support/import_fixtures.h"
#include "support/survey_fixtures.h"

namespace tessel2::monkey {

namespace fs = std::filesystem;
using testing::writeGridFile;

namespace {

// Binary mode keeps CR LF, CP932 text and raw bytes exactly as given. Parent folders are made
// first, as an ofstream does not create them.
void writeText(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Changes ASCII letters alone, whatever the locale, so the bytes of Japanese names in UTF-8 stay
// intact.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The patterns of Qt name filters ("Tessel2ﾌｧｲﾙ(*ts2)" → "*ts2"), as endings.
std::vector<std::string> endingsOf(const QStringList& nameFilters) {
    std::vector<std::string> endings;
    static const QRegularExpression inParentheses("\\(([^)]*)\\)");
    for (const QString& filter : nameFilters) {
        const auto match = inParentheses.match(filter);
        // A filter without parentheses is taken as the pattern list itself.
        const QString patterns = match.hasMatch() ? match.captured(1) : filter;
        for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts)) {
            std::string p = lowered(pattern.toStdString());
            // A pattern for all files makes the others pointless: the single empty ending returned
            // here fits any name.
            if (p == "*" || p == "*.*") return {""};
            // Drops just the leading star: "*.bmp" becomes ".bmp", while "*ts2" becomes "ts2" and
            // so also fits a name without the dot.
            if (!p.empty() && p[0] == '*') p.erase(0, 1);
            endings.push_back(p);
        }
    }
    return endings;
}

// The length test has to come first, since the unsigned subtraction would wrap for a name shorter
// than the ending. An empty ending fits any name.
bool endsWith(const std::string& s, const std::string& ending) {
    return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

std::uint64_t checksumOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t h = FnvStart;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually falls short and sets the stream's fail state, but gcount still
        // tells how many bytes came, so they are hashed before the loop ends.
        h = fnv1a(h, buffer, static_cast<std::size_t>(in.gcount()));
    }
    return h;
}

// The `count` names that one draw picks among these, each by its weight.
// A name's score comes from the draw and the name alone (weighted
// rendezvous hashing), so a file added to the pool changes a pick only
// where it wins: a step kept in a file picks what it picked before.
template <typename Item>
std::vector<const Item*> pickByName(std::uint64_t draw, const std::vector<const Item*>& items, std::size_t count) {
    std::vector<std::pair<double, const Item*>> scored;
    for (const Item* item : items) {
        // A generator of its own for each name makes the score independent of the item's place in
        // the list and of the other items.
        Rng r(draw ^ fnv1a(FnvStart, item->name.data(), item->name.size()));
        // The top 53 bits fill a double's precision, and the added half keeps u above zero, where
        // the logarithm would be infinite.
        const double u = (static_cast<double>(r.next() >> 11) + 0.5) / static_cast<double>(1ULL << 53);
        // The lowest score wins, and dividing by the weight makes low scores likelier for heavy
        // items. With u = 0.5, weight 10 scores 0.069 and weight 2 scores 0.347; between two such
        // items the first wins 10 times in 12. Weights below 1 count as 1.
        scored.push_back({-std::log(u) / std::max(item->weight, 1), item});
    }
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Item*> picked;
    // Fewer items than count gives them all, and no item is picked twice.
    for (std::size_t i = 0; i < scored.size() && i < count; ++i) picked.push_back(scored[i].second);
    return picked;
}

// A zip archive of files as the survey packs them, written with libzip.
void writeZip(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot make " + archive.string());
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it when the archive is
        // closed, so the entries must live until zip_close below.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source only when adding succeeds; after a failure it
            // still has to be freed here.
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name + " to " + archive.string());
        }
    }
    // The archive is written during the close, so errors such as a full disk show up here and not
    // when the entries are added.
    if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + archive.string());
}

// An elevation tile of `side` pixels whose pixel (x, y) holds height(x, y)
// hundredths of a metre, or no value where that gives nothing.
void writeTile(const fs::path& path, int side, const std::function<std::optional<long>(int, int)>& height) {
    RgbImage tile(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::optional<long> h = height(x, y);
            // A pixel without a height gets the fixed colour (128, 0, 0) in place of an encoded
            // value.
            const testing::TileColour c = h ? testing::tileColour(*h) : testing::TileColour{128, 0, 0};
            tile.at(x, y) = {c.r, c.g, c.b};
        }
    fs::create_directories(path.parent_path());
    writeImage(path.string(), tile);
}

// What a .ts2 file is for the program's reader: its counts when it reads.
void classify(PoolFile& file, const fs::path& path) {
    const std::string name = lowered(file.name);
    if (endsWith(name, "ts2")) {
        try {
            // The whole file is read, not just its name or header, so a file with a good header
            // and bad values counts as broken.
            const DataFile data = readDataFile(path.string());
            file.kind = FileKind::Data;
            file.xCount = data.header.XCount;
            file.yCount = data.header.YCount;
        } catch (const std::exception&) {
            file.kind = FileKind::BrokenData;
        }
    } else if (endsWith(name, ".bmp")) {
        // Judged by the name alone: the picture is not opened, so a .bmp with damaged content is
        // also a Picture here.
        file.kind = FileKind::Picture;
    } else {
        file.kind = FileKind::Other;
    }
}

}  // namespace

// Whatever the given directory held is deleted, so it must be one that belongs to the pool.
Pool::Pool(fs::path dir) : dir_(std::move(dir)) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // canonical needs an existing path, hence after the creation. find and scan form relative
    // names by comparing path text, which a symbolic link or a relative dir_ would upset.
    dir_ = fs::canonical(dir_);
    makeFiles();
}

// Enters the file in the list without touching the disk; writing it is up to the caller. The name
// may hold folders, as in "folder/inner.ts2".
void Pool::add(const std::string& name, FileKind kind, int weight, int xCount, int yCount) {
    files_.push_back({name, kind, xCount, yCount, weight});
}

// Writes each group of files and lists it with a kind and a weight. The order at the end matters:
// the survey files join the list before the data files are classified and the imports checked.
void Pool::makeFiles() {
    // Writes a data file and lists it with the same counts, so that the two cannot drift apart.
    auto grid = [&](const std::string& name, int x, int y, const std::function<float(int, int)>& value,
                    const std::string& variable = "標高", int weight = 10) {
        writeGridFile(path(name), x, y, value, variable, 10, 10);
        add(name, FileKind::Data, weight, x, y);
    };
    auto wave = [](int x, int y) { return static_cast<float>(std::round(100 * std::sin(x * 0.3) * std::cos(y * 0.2))); };
    // A disc for masks: 0 within the radius, the rim included, and -1 outside. inside(2, 2, 1) on
    // 3 x 3 cells gives 0 to the middle cell and its four neighbours, and -1 to the corners.
    auto inside = [](int cx, int cy, int r) {
        return [=](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r ? 0.0f : -1.0f; };
    };

    // Datasets of several sizes, and second files of the same size.
    grid("d1x1.ts2", 1, 1, [](int, int) { return 5.0f; });
    grid("d3x3.ts2", 3, 3, testing::cellCode);
    grid("d3x3b.ts2", 3, 3, [](int x, int y) { return static_cast<float>(-x * y); });
    grid("hill.ts2", 40, 30, testing::hill);
    grid("hill_b.ts2", 40, 30, testing::cellCode);
    grid("d61x87.ts2", 61, 87, wave);
    grid("d61x87b.ts2", 61, 87, [](int x, int y) { return static_cast<float>(x - y); });
    // 1,440,000 cells are slow to work on, so weight 2 against the usual 10 has it drawn less
    // often.
    grid("big.ts2", 1200, 1200, [](int x, int y) { return static_cast<float>((x * 7 + y * 3) % 1000) / 4; }, "標高", 2);
    grid("flat.ts2", 5, 4, [](int, int) { return 7.0f; });
    grid("tall.ts2", 1, 50, [](int, int y) { return static_cast<float>(y); });
    grid("wide.ts2", 50, 1, [](int x, int) { return static_cast<float>(-x); });
    // Values at the ends of a float's range: 3e38 is close to the largest, and 1e-45 rounds to the
    // smallest one above zero.
    grid("extreme.ts2", 4, 4, [](int x, int y) {
        static const float values[] = {3e38f, -3e38f, 1e-38f, 0, 1e-45f, -1, 12345678, 0.0001234f,
                                       -0.5f, 1e20f, 99999, -99999, 2, 3, 1e-5f, 65535};
        // Cells count from 1, so (1, 1) takes values[0] and (4, 4) takes values[15].
        return values[(y - 1) * 4 + (x - 1)];
    });
    // Coarser grids for the drapes: 40 x 30 by 2, 5 and 10; 1200 x 1200 by 2 and 20.
    grid("hill_c20.ts2", 20, 15, testing::cellCode);
    grid("hill_c8.ts2", 8, 6, wave);
    grid("hill_c4.ts2", 4, 3, testing::cellCode);
    grid("big_c600.ts2", 600, 600, wave, "標高", 3);
    grid("big_c60.ts2", 60, 60, testing::cellCode);
    // Category grids for the lookup, the category maps and drapes.
    grid("hill_cat.ts2", 40, 30, [](int x, int y) { return static_cast<float>((x / 7 + y / 10) % 6 + 1); }, "土地利用");
    // Codes 0 to 16, which legend_many.txt covers, whereas legend.txt has just 1 to 6.
    grid("d61x87_cat.ts2", 61, 87, [](int x, int y) { return static_cast<float>((x + y) % 17); }, "土地利用");
    // Masks that fit a dataset, and one that fits none.
    grid("mask_hill.ts2", 40, 30, inside(20, 15, 12), "マスク");
    grid("mask_3x3.ts2", 3, 3, inside(2, 2, 1), "マスク");
    // A mask of the right size with -1 in all nine cells, so that no cell is inside.
    grid("mask_3x3_out.ts2", 3, 3, [](int, int) { return -1.0f; }, "マスク");
    grid("mask_61x87.ts2", 61, 87, inside(30, 40, 25), "マスク");
    grid("mask_5x5.ts2", 5, 5, inside(3, 3, 2), "マスク");
    // Files a save may overwrite.
    grid("scratch_a.ts2", 3, 3, testing::cellCode);
    grid("scratch_b.ts2", 40, 30, testing::hill);
    fs::create_directories(dir_ / "folder");
    writeGridFile(path("folder/inner.ts2"), 2, 2, testing::cellCode);
    add("folder/inner.ts2", FileKind::Data, 3, 2, 2);

    // Data files the reader refuses.
    const std::string header3 = "試験\r\n標高\r\nm\r\n1\r\n3\r\n3\r\n10\r\n10\r\n--------\r\n";
    // Each file goes wrong in a way of its own: trunc.ts2 has 5 of its 9 values, countbig.ts2 a
    // count one past the largest signed 32-bit integer, nonfinite.ts2 numbers that no finite float
    // holds. binary.ts2 needs its explicit length because the first byte is zero and would end the
    // string.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"trunc.ts2", testing::cp932(header3) + "1\r\n2\r\n3\r\n4\r\n5\r\n"},
        {"count0.ts2", "a\r\nb\r\nc\r\n1\r\n0\r\n3\r\n10\r\n10\r\n--------\r\n"},
        {"count1201.ts2", "a\r\nb\r\nc\r\n1\r\n1201\r\n1\r\n10\r\n10\r\n--------\r\n1\r\n"},
        {"countneg.ts2", "a\r\nb\r\nc\r\n1\r\n-3\r\n3\r\n10\r\n10\r\n--------\r\n1\r\n"},
        {"countbig.ts2", "a\r\nb\r\nc\r\n1\r\n2147483648\r\n3\r\n10\r\n10\r\n--------\r\n1\r\n"},
        {"notnum.ts2", testing::cp932(header3) + "1\r\n2\r\nabc\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"},
        {"empty.ts2", ""},
        {"header_only.ts2", testing::cp932(header3)},
        {"binary.ts2", std::string("\x00\xff\x81\x40\r\n\x1a\xfe", 9)},
        {"nonfinite.ts2", testing::cp932(header3) + "nan\r\ninf\r\n-inf\r\n1e39\r\n-1e39\r\n1e-50\r\n0\r\n1\r\n2\r\n"},
    };
    for (const auto& [name, bytes] : broken) {
        writeText(path(name), bytes);
        // This kind is provisional: the classification at the end of makeFiles replaces it with
        // what the reader finds.
        add(name, FileKind::BrokenData);
    }

    // Legend and lookup files (CP932, CR LF).
    writeText(path("legend.txt"),
              testing::cp932("1\t1\t255\t田\r\n2\t2\t65280\t畑\r\n3\t3\t16711680\t森林\r\n4\t4\t65535\t荒地\r\n"
                             "5\t5\t16776960\t建物\r\n6\t6\t8421504\t道路\r\n"));
    // Two columns, without the colour and the name that legend.txt has.
    writeText(path("legend_short.txt"), "1\t1\r\n2\t2\r\n3\t1\r\n");
    // 201 lines with codes 0 to 200 and a second column that runs through 0 to 16. The third
    // column ends at 200 * 83000 = 16,600,000, which still fits in 24 bits.
    std::string many;
    for (int code = 0; code <= 200; ++code)
        many += std::to_string(code) + "\t" + std::to_string(code % 17) + "\t" + std::to_string(code * 83000) + "\t" +
                testing::cp932("区分") + std::to_string(code) + "\r\n";
    writeText(path("legend_many.txt"), many);
    writeText(path("legend_bad.txt"), "abc\tdef\r\n");
    // The values lie just outside those of legend_many.txt: codes 201 and -1, and 17 in the second
    // column.
    writeText(path("legend_range.txt"), "201\t1\t0\tx\r\n-1\t17\t0\ty\r\n");
    writeText(path("lookup.txt"), "10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n");
    // 300 lines with the values 3 to 900, far more than the six categories of hill_cat.ts2 need.
    std::string longLookup;
    for (int k = 1; k <= 300; ++k) longLookup += std::to_string(k * 3) + "\r\n";
    writeText(path("lookup_long.txt"), longLookup);
    writeText(path("lookup_bad.txt"), "10\r\nx\r\n");
    writeText(path("lookup_empty.txt"), "");
    writeText(path("readme.txt"), testing::cp932("これは説明です。\r\n"));
    for (const char* name : {"legend.txt", "legend_short.txt", "legend_many.txt", "legend_bad.txt", "legend_range.txt"})
        add(name, FileKind::Legend);
    // The plain prose of readme.txt is listed as a lookup file too, so a lookup may be handed text
    // without numbers.
    for (const char* name : {"lookup.txt", "lookup_long.txt", "lookup_bad.txt", "lookup_empty.txt", "readme.txt"})
        add(name, FileKind::Lookup);

    // Pictures: ours, ImageMagick's, broken ones, one too large for a dataset.
    auto colour = [](int x, int y) {
        // The casts keep the low eight bits, so the colours repeat across wide pictures: x = 43
        // gives 258, stored as 2.
        return Rgb{static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8), static_cast<std::uint8_t>(x ^ y)};
    };
    writeText(path("pic7x5.bmp"), testing::bmpFile(7, 5, 24, colour));
    writeText(path("pic40x30.bmp"), testing::bmpFile(40, 30, 24, colour));
    // At most 4 x 3 = 12 different colours, well within the 256 of an 8-bit palette.
    writeText(path("pic61x87_8bit.bmp"), testing::bmpFile(61, 87, 8, [](int x, int y) {
                  return Rgb{static_cast<std::uint8_t>(x % 4 * 60), static_cast<std::uint8_t>(y % 3 * 80), 9};
              }));
    writeText(path("pic1bpp.bmp"), testing::bmpFile(9, 9, 1, [](int x, int y) {
                  return (x + y) % 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
              }, true));
    writeText(path("pic_huge.bmp"), testing::bmpFile(1300, 2, 24, colour));
    writeText(path("broken.bmp"), "BM\x10\x00\x00\x00garbage");
    // 70 bytes are far too few for the picture, whose pixels alone take 40 * 30 * 3 = 3600.
    writeText(path("trunc.bmp"), testing::bmpFile(40, 30, 24, colour).substr(0, 70));
    for (const char* name : {"pic7x5.bmp", "pic40x30.bmp", "pic61x87_8bit.bmp", "pic1bpp.bmp", "pic_huge.bmp"})
        add(name, FileKind::Picture);
    for (const char* name : {"broken.bmp", "trunc.bmp"}) add(name, FileKind::Broken);
    for (const char* name : {"mono.bmp", "rle8.bmp", "v5_24.bmp"}) {
        // The prefix tells these copies from the pictures made above; the gdal_ prefix below does
        // the same for rasters.
        fs::copy_file(fs::path(TESSEL2_TEST_DATA) / "imagemagick" / name, dir_ / ("im_" + std::string(name)));
        add("im_" + std::string(name), FileKind::Picture);
    }

    // A file of every import kind, and broken ones; rasters GDAL wrote.
    for (const auto& fixture : testing::writeImportFixtures(dir_))
        add(fs::path(fixture.path).filename().string(), FileKind::Import);
    for (const char* name : {"nan.asc", "allnan.asc"}) {
        fs::copy_file(fs::path(TESSEL2_TEST_DATA) / "gdal" / name, dir_ / ("gdal_" + std::string(name)));
        add("gdal_" + std::string(name), FileKind::Import);
    }
    // The names carry the endings of real imports, so the open dialogs show these files. Listed as
    // Broken, they do not count as the good file that requireAFileOfEveryImport looks for.
    const std::vector<std::pair<std::string, std::string>> brokenImports = {
        {"b.mem", testing::crlfLines({testing::meshHeaderRecord(testing::TokyoCorners, "x", "1")})},
        {"c.sem", "garbage\r\n"},
        {"b.tem", ""},
        {"bad.lem", "short\r\n"},
        {"bad.lus", "5339xxxx\r\n"},
        {"bad.tdu", "TDU  ab\r\n"},
        {"W020N90.DEM", std::string(100, '\1')},
        {"bad.dem", std::string(64, '\0')},
        {"small.img", std::string(10, '\2')},
        {"bad.asc", "ncols x\r\nnrows 2\r\n"},
        {"srtm_cut.asc", testing::srtmHeader() + "1 2 3\r\n"},
    };
    for (const auto& [name, bytes] : brokenImports) {
        writeText(path(name), bytes);
        add(name, FileKind::Broken);
    }
    // Vector layers for 描画 > 重ね合わせ: over the mesh imports' corner of
    // Japan (in WGS 84 by definition, in JGD2011 as GeoJSON), one far away,
    // one broken.
    writeText(path("walk.gpx"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"monkey\" "
              "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"35.3\" lon=\"139.4\"><name>頂上</name></wpt>\n"
              "<trk><name>walk</name><trkseg><trkpt lat=\"35.1\" lon=\"139.1\"/><trkpt lat=\"35.5\" lon=\"139.8\"/>"
              "</trkseg></trk>\n</gpx>\n");
    writeText(path("area.geojson"),
              R"({"type":"FeatureCollection","crs":{"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::6668"}},)"
              R"("features":[{"type":"Feature","properties":{"name":"流域"},"geometry":{"type":"Polygon",)"
              R"("coordinates":[[[139.2,35.2],[139.7,35.2],[139.7,35.6],[139.2,35.6],[139.2,35.2]]]}}]})");
    writeText(path("sapporo.gpx"), "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"monkey\" "
                                   "xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"43.06\" lon=\"141.35\"/></gpx>");
    writeText(path("broken.gpx"), "<gpx><trk>");
    for (const char* name : {"walk.gpx", "area.geojson", "sapporo.gpx"}) add(name, FileKind::Other);
    add("broken.gpx", FileKind::Broken);
    makeSurveyFiles();
    // Whatever the readers themselves make of each data file.
    for (PoolFile& file : files_)
        if (endsWith(file.name, ".ts2")) classify(file, path(file.name));
    // Has to run last, when the list is complete.
    requireAFileOfEveryImport();
}

// Throws while the pool is being built, so an import format added to the program without a file
// here stops the walk at once instead of going untried.
void Pool::requireAFileOfEveryImport() const {
    for (const ImportFormat& format : importFormats()) {
        // An import that asks for a folder gets the pool's folders.
        if (format.filter.empty()) continue;
        const std::vector<std::string> endings = endingsOf(qtNameFilters(std::string(format.filter)));
        // Import files alone count, and names are compared in lower case because endingsOf lowers
        // the patterns.
        const bool offered = std::any_of(files_.begin(), files_.end(), [&](const PoolFile& file) {
            return file.kind == FileKind::Import && std::any_of(endings.begin(), endings.end(), [&](const std::string& e) {
                       return endsWith(lowered(file.name), e);
                   });
        });
        if (!offered)
            throw std::logic_error("the walk's pool holds no file of the import " + std::string(format.kind) +
                                   " its open dialog shows");
    }
}

void Pool::makeSurveyFiles() {
    // FG-GML elevation models as the survey ships them, each 9 x 6 cells of
    // its 3rd mesh: two side by side, one north of them cut short of its grid
    // (its values start late and end early, as on a coast), a zip of the two;
    // a 10 m model whose cells fit none of them; a file cut off in the middle
    // and an archive that is none.
    auto height = [](double base) {
        return [base](int x, int y) -> std::optional<double> {
            // One cell without a value, so that the models have a gap inside the grid as well.
            if (x == 4 && y == 2) return std::nullopt;
            return base + 3.5 * x - 2.25 * y;
        };
    };
    const std::string west = testing::demXml(testing::meshDem("53394600", 9, 6, height(100)));
    const std::string east = testing::demXml(testing::meshDem("53394601", 9, 6, height(130)));
    testing::DemXml cut = testing::meshDem("53394610", 9, 6, height(80));
    cut.startPoint = "3 1";
    // 30 tuples for a grid of 9 * 6 = 54 cells leave 24 cells without one.
    cut.tuples.resize(30);
    const std::vector<std::pair<std::string, std::string>> models = {
        {"FG-GML-5339-46-00-DEM5A.xml", west},
        {"FG-GML-5339-46-01-DEM5A.xml", east},
        {"FG-GML-5339-46-10-DEM5A-cut.xml", testing::demXml(cut)},
        {"FG-GML-5339-46-DEM10B.xml", testing::demXml(testing::meshDem("533946", 4, 3, height(50)))},
    };
    for (const auto& [name, bytes] : models) {
        writeText(path(name), bytes);
        add(name, FileKind::Import);
    }
    // Relies on the order of models: the first two entries are the neighbours west and east.
    writeZip(path("FG-GML-5339-46-DEM5A.zip"), {models[0], models[1]});
    add("FG-GML-5339-46-DEM5A.zip", FileKind::Import);
    writeText(path("FG-GML-broken.xml"), west.substr(0, west.size() / 2));
    writeText(path("FG-GML-broken.zip"), "PK\x03\x04 not an archive");
    for (const char* name : {"FG-GML-broken.xml", "FG-GML-broken.zip"}) add(name, FileKind::Broken, 3);

    // Elevation tiles of zoom 15 in the web map layout: three of a 2 x 2
    // block (the fourth absent), some pixels without a value. Five in a row
    // of zoom 14, 1280 pixels wide, for the reduction; one of 16 pixels.
    auto tileHeight = [](long base) {
        return [base](int x, int y) -> std::optional<long> {
            // On a 256-pixel tile this blanks 56 x 20 pixels in one corner. The 16-pixel tile
            // below never reaches x = 200 and so has a value in each pixel.
            if (x >= 200 && y < 20) return std::nullopt;
            return base + 7 * x - 3 * y;
        };
    };
    for (const auto& [x, y] : {std::pair{29103, 12903}, {29104, 12903}, {29104, 12904}}) {
        const std::string name = "tiles/15/" + std::to_string(x) + "/" + std::to_string(y) + ".png";
        // The base grows with the tile's numbers, so neighbours differ: 29103/12903 starts at 3000
        // + 1500 = 4500 hundredths, which is 45 m, and 29104/12904 at 6000.
        writeTile(path(name), TileSide, tileHeight(1000L * (x - 29100) + 500L * (y - 12900)));
        add(name, FileKind::Import, 2);
    }
    // These tiles and the small one below are not entered in files_, so they are reached through
    // their folders.
    for (int x = 14551; x < 14556; ++x)
        writeTile(path("tiles_wide/14/" + std::to_string(x) + "/6451.png"), TileSide, tileHeight(20000L + x));
    writeTile(path("tiles_bad/15/29103/12903.png"), 16, tileHeight(0));
    // The weights add up to 23, so "tiles" is drawn about 43 times in 100. "tiles/15" starts a
    // level too deep, and "." is the pool itself with all its mixed files.
    folders_ = {{"tiles", 10}, {"tiles_wide", 4}, {"tiles_bad", 3}, {"tiles/15", 2}, {".", 2}, {"folder", 2}};
}

// Purely a comparison of path text: a path outside dir_ becomes one that starts with ".." and
// finds nothing. The pointer leads into files_ and holds until that list next changes.
const PoolFile* Pool::find(const std::string& p) const {
    const fs::path relative = fs::path(p).lexically_relative(dir_);
    for (const PoolFile& file : files_)
        if (file.name == relative.string()) return &file;
    return nullptr;
}

std::string Pool::chooseOpen(Rng& rng, const QStringList& nameFilters) const {
    // front() needs at least one path, which a count of 1 gives as long as files_ is not empty.
    return chooseOpenFiles(rng, nameFilters, 1).front();
}

std::vector<std::string> Pool::chooseOpenFiles(Rng& rng, const QStringList& nameFilters, int count) const {
    // Of 100 draws, 4 give a missing file or a folder, 71 a file that the filters show, and 25 any
    // file at all, as if its name had been typed in.
    const int how = rng.below(100);
    if (how < 4) return {path(rng.chance(50) ? "ghost.ts2" : "folder")};
    std::vector<const PoolFile*> shown, all;
    const std::vector<std::string> endings = endingsOf(nameFilters);
    for (const PoolFile& file : files_) {
        const std::string name = lowered(file.name);
        all.push_back(&file);
        if (std::any_of(endings.begin(), endings.end(), [&](const std::string& e) { return endsWith(name, e); }))
            shown.push_back(&file);
    }
    std::vector<std::string> chosen;
    // When the filters show nothing, the whole pool stands in for them. One number is drawn
    // however many files are wanted, and a count below 1 is raised to 1.
    for (const PoolFile* file : pickByName(rng.next(), how < 75 && !shown.empty() ? shown : all,
                                           static_cast<std::size_t>(std::max(count, 1))))
        chosen.push_back(path(file->name));
    return chosen;
}

std::string Pool::chooseFolder(Rng& rng) const {
    // A folder that the pool does not make, for the program to fail on.
    if (rng.chance(5)) return path("ghost_folder");
    std::vector<const Folder*> folders;
    for (const Folder& folder : folders_) folders.push_back(&folder);
    return path(pickByName(rng.next(), folders, 1).front()->name);
}

// The limits are cumulative: 15 in 100 take the proposed name, 15 a name saved before, 8 a scratch
// file, 3 a folder, 3 a missing folder, 2 no name, and the remaining 54 a new name. A case that
// lacks its name falls through, so with nothing proposed but something saved, the second case gets
// all 30.
std::string Pool::chooseSave(Rng& rng, const std::string& proposed) {
    const int how = rng.below(100);
    if (how < 15 && !proposed.empty()) return proposed;
    if (how < 30 && !saved_.empty()) return path(rng.pick(saved_));
    if (how < 38) return path(rng.chance(50) ? "scratch_a.ts2" : "scratch_b.ts2");
    if (how < 41) return path("folder");
    if (how < 44) return path("nofolder/out" + std::to_string(nextName_++) + ".ts2");
    if (how < 46) return "";
    // Repeating ".ts2" gives it 3 chances in 8; the others test how the program treats a missing,
    // foreign or upper-case extension.
    static const std::vector<std::string> endings = {".ts2", ".ts2", ".ts2", "", ".txt", ".bmp", ".TS2", ".tif"};
    // The counter moves on with each use, so a later new name does not repeat an earlier one.
    const int n = nextName_++;
    // One name in ten has Japanese characters and one in ten a space; the other eight are plain.
    const int style = rng.below(10);
    const std::string stem = style == 0 ? "結果" + std::to_string(n) : style == 1 ? "out " + std::to_string(n)
                                                                                  : "out" + std::to_string(n);
    return path(stem + rng.pick(endings));
}

std::map<std::string, FileSignature> Pool::scan() const {
    std::map<std::string, FileSignature> files;
    std::error_code error;
    // The error_code forms do not throw when a folder cannot be read; an error ends the walk
    // through the tree with what was found so far.
    for (auto it = fs::recursive_directory_iterator(dir_, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        struct stat st {};
        // lstat looks at a link itself and not at its target. An entry that vanished since it was
        // listed is skipped.
        if (::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        FileSignature s;
        s.size = static_cast<std::uintmax_t>(st.st_size);
        s.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
        // The change time moves even when a program sets the modification time back, and the inode
        // shows a file replaced by another of the same name.
        s.changed = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
        // Files up to 1 MiB, that size included, are hashed; larger ones keep the checksum a new
        // FileSignature starts with.
        s.inode = st.st_ino;
        // The bytes of the small files every time; a large file's write shows in its times.
        if (s.size <= (1u << 20)) s.checksum = checksumOf(it->path());
        files[it->path().lexically_relative(dir_).string()] = s;
    }
    return files;
}

// Takes names relative to dir_, in the form of scan's keys, for files that were written or
// removed.
void Pool::refresh(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto it = std::find_if(files_.begin(), files_.end(), [&](const PoolFile& f) { return f.name == name; });
        if (!fs::exists(path(name))) {
            // The file leaves files_, but its name stays in saved_, so a later save may use it
            // again.
            if (it != files_.end()) files_.erase(it);
            continue;
        }
        if (it == files_.end()) {
            // A starting entry for a file not seen before, with half the usual weight of 10;
            // classify then settles the kind and counts.
            files_.push_back({name, FileKind::Other, 0, 0, 5});
            // push_back may move the whole list, so the old iterator cannot be used any more.
            it = files_.end() - 1;
        }
        classify(*it, path(name));
        // A name enters saved_ once, so a file written many times is no likelier to be picked for
        // the next save.
        if (std::find(saved_.begin(), saved_.end(), name) == saved_.end()) saved_.push_back(name);
    }
}

}  // namespace tessel2::monkey
