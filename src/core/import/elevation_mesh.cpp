/*
 * Turns a fixed-column elevation mesh file into an import result. The header record is read first,
 * because its length check covers the later look-ups of the presence flags, and those flags decide
 * which grid row each following data record fills. The corner fields give both the extent and the
 * georeference. A structural fault ends the import with an error, while unreadable height fields
 * are only counted and reported in one notice.
 */
#include "core/import/elevation_mesh.h"

#include "core/io/files.h"
#include "core/text/cp932.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// Indexed by the value of ElevationMesh, so the entries must stay in the order of that enum.
constexpr ElevationMeshFormat Formats[] = {
    {200, "_ELV50m.ts2"},
    {320, "_ELV250m.ts2"},
    {80, "_ELV1km.ts2"},
};

// One degree, minute or second field of the header record: a strict integer.
int coordinateField(const std::string& path, std::string_view header, int first, int width, const std::string& ja,
                    const std::string& en) {
    const std::string_view text = columns(header, first, width);
    const auto value = parseInteger(text);
    if (!value) {
        const std::string cols = std::to_string(first) + "-" + std::to_string(first + width - 1);
        const std::string shown = "\"" + cp932ToUtf8(text) + "\"";
        failImportLine(path, 1, ja + "（" + cols + " 桁目）が整数ではありません: " + shown,
                       en + " (columns " + cols + ") is not an integer: " + shown);
    }
    return *value;
}

// A corner coordinate from its degree, minute and second fields.
long double coordinate(const std::string& path, std::string_view header, int first, int degreeWidth, const std::string& ja,
                 const std::string& en) {
    // The three fields lie side by side: a corner at column 30 has its degrees in 30-32, minutes
    // in 33-34 and seconds in 35-36.
    const int d = coordinateField(path, header, first, degreeWidth, ja + "の度", en + " degrees");
    const int m = coordinateField(path, header, first + degreeWidth, 2, ja + "の分", en + " minutes");
    const int s = coordinateField(path, header, first + degreeWidth + 2, 2, ja + "の秒", en + " seconds");
    // The L suffixes keep the divisions in long double. 35 degrees 30 minutes 36 seconds give 35 +
    // 0.5 + 0.01 = 35.51.
    return d + m / 60.0L + s / 3600.0L;
}

// The corners place the N x N cells in the Tokyo datum, row 1 the northern
// one; corners that enclose no area place nothing.
std::optional<Georeference> meshCells(long double latSW, long double lonSW, long double latNE, long double lonNE,
                                      int n) {
    // Without a georeference the import still goes on, with the extent from the same corners.
    if (!(latNE > latSW && lonNE > lonSW)) return std::nullopt;
    return Georeference{std::string(TokyoDatumWkt), static_cast<double>(lonSW), static_cast<double>(latNE),
                        static_cast<double>((lonNE - lonSW) / n), static_cast<double>((latNE - latSW) / n)};
}

}  // namespace

const ElevationMeshFormat& elevationMeshFormat(ElevationMesh mesh) { return Formats[static_cast<int>(mesh)]; }

ImportResult readElevationMesh(const std::string& path, ElevationMesh mesh) {
    return parseElevationMesh(readWholeFile(path, LargestSmallFile), path, mesh);
}

ImportResult parseElevationMesh(std::string_view bytes, const std::string& path, ElevationMesh mesh) {
    const ElevationMeshFormat& format = elevationMeshFormat(mesh);
    const int n = format.cells;
    LineReader lines(bytes);

    std::string_view header;
    if (!lines.next(header)) failImport(path, "ヘッダレコードがありません（空のファイルです）。", "no header record (the file is empty)");
    const size_t headerLength = static_cast<size_t>(225 + n);
    // The flag of row y is at index 224 + y, so the last one needs 225 + n bytes: 425 for the 50 m
    // mesh.
    if (header.size() < headerLength) failShortLine(path, 1, header.size(), headerLength);

    ImportResult r = newImportResult(n, n, ImportMask::Masked, "標高", "m");
    Header& h = r.header;
    h.RegionName = regionNameFromField(columns(header, 59, 20));

    // A braced list is evaluated from left to right, so the first bad field in the file is the one
    // reported.
    const long double corners[4] = {
        coordinate(path, header, 30, 3, "南西端の緯度", "south-west latitude"),
        coordinate(path, header, 37, 3, "南西端の経度", "south-west longitude"),
        coordinate(path, header, 44, 3, "北東端の緯度", "north-east latitude"),
        coordinate(path, header, 51, 3, "北東端の経度", "north-east longitude"),
    };
    r.georef = meshCells(corners[0], corners[1], corners[2], corners[3], n);
    setCornerExtents(h, corners[0], corners[1], corners[2], corners[3]);

    int present = 0;
    // Counted ahead only for the error message about missing records.
    for (int y = 1; y <= n; ++y) present += header[static_cast<size_t>(224 + y)] == '1';

    // Nine bytes come before the values, then five for each cell: 1009 bytes when n is 200.
    const size_t recordLength = static_cast<size_t>(5 * n + 9);
    long invalid = 0;
    int recordsRead = 0;
    for (int y = 1; y <= n; ++y) {
        // An absent row has no record in the file, so no line may be consumed for it. With flags
        // 1, 0, 1 the second record fills row 3.
        if (header[static_cast<size_t>(224 + y)] != '1') continue;
        std::string_view record;
        if (!lines.next(record))
            failImport(path,
                       "データレコードが " + std::to_string(recordsRead) + " 個しかありません（ヘッダの存在フラグでは " +
                           std::to_string(present) + " 個）。",
                       "the file holds " + std::to_string(recordsRead) + " data records; the header's presence flags announce " +
                           std::to_string(present));
        ++recordsRead;
        if (record.size() < recordLength) failShortLine(path, lines.number(), record.size(), recordLength);
        const ImportCells::Row row = r.cells.row(y);
        invalid += readElevationFields(record, 10, n, row.values.data(), row.missing.data());
    }
    if (invalid > 0)
        r.notices.push_back(invalidFieldsNotice(path, invalid, "データなし（値 0、マスク）として扱いました。",
                                                "they were taken as no data (0, masked)"));

    r.fileTitle = safeFileTitle(h.RegionName + format.titleSuffix);
    r.filePath = folderOf(path) + r.fileTitle;
    return r;
}

}  // namespace tessel2
