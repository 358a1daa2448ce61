/*
 * Saves the application state as a data file with a binary record and a fixed-size footer
 * appended, and restores it from that record. Reading starts at the end: the footer gives the
 * record's length and checksum, the checked bytes are parsed, and only then is the data file at
 * the front opened and its counts compared. Record fields carry no names or tags, so recordOf and
 * parseRecord must handle the same fields in the same order and widths. Parsing yields a separate
 * dataset, and adoptRecovered copies it into the state as a step of its own.
 */
#include "core/recovery/recovery_file.h"

#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/dataset/data_file.h"
#include "core/error.h"
#include "core/io/files.h"
#include "core/text/cp932.h"

namespace tessel2 {

namespace {

// The record is written in the machine's byte order: the file is read back
// on the machine that wrote it.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view RecordMagic = "T2RECOV1";
constexpr std::string_view FooterMagic = "T2RECEND";
// After the record: its length (8 bytes), its CRC-32 (4), FooterMagic (8).
constexpr std::size_t FooterBytes = 8 + 4 + FooterMagic.size();

class RecordWriter {
public:
    // Appends the raw bytes of the value, so the argument's type fixes the width in the file;
    // callers cast to fixed-width integers for that reason.
    template <class T>
    void put(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void put(float value) { put(std::bit_cast<std::uint32_t>(value)); }
    void put(double value) { put(std::bit_cast<std::uint64_t>(value)); }
    void put(bool value) { put(static_cast<std::uint8_t>(value)); }
    // The 8-byte length comes first, so a text may hold any byte, and an empty one takes just
    // those 8 bytes.
    void put(std::string_view text) {
        put(static_cast<std::uint64_t>(text.size()));
        bytes_ += text;
    }
    // Without this overload a std::string would match the template exactly and stop at its
    // static_assert instead of converting to a string_view.
    void put(const std::string& text) { put(std::string_view(text)); }
    // Four edges (16 bytes), the runs flag (1) and the word count (8) precede the words, 25 bytes
    // in all; getCells reads them back in this order.
    void put(const PackedCells& cells) {
        const CellBlock& b = cells.block();
        for (const std::int32_t edge : {b.left, b.top, b.right, b.bottom}) put(edge);
        put(cells.inRuns());
        put(static_cast<std::uint64_t>(cells.words().size()));
        bytes_.append(reinterpret_cast<const char*>(cells.words().data()), cells.bytes());
    }

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A record that does not hold what it should.
struct BrokenRecord {};

class RecordReader {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader.
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    template <class T>
    T get() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    float getFloat() { return std::bit_cast<float>(get<std::uint32_t>()); }
    double getDouble() { return std::bit_cast<double>(get<std::uint64_t>()); }
    bool getBool() {
        const auto b = get<std::uint8_t>();
        // Only 0 and 1 are ever written, so another value means the fields are out of step or
        // damaged.
        if (b > 1) throw BrokenRecord{};
        return b == 1;
    }
    std::string getText() { return std::string(take(get<std::uint64_t>())); }
    PackedCells getCells() {
        CellBlock b;
        b.left = get<std::int32_t>();
        b.top = get<std::int32_t>();
        b.right = get<std::int32_t>();
        b.bottom = get<std::int32_t>();
        const bool runs = getBool();
        const auto count = get<std::uint64_t>();
        // Checked before the vector is allocated, so a damaged count cannot ask for huge memory.
        // Dividing avoids overflow: a count of 2^62 times 4 would wrap to 0 and pass the check in
        // take. With 10 bytes left, at most 2 words are accepted.
        if (count > (bytes_.size() - at_) / sizeof(std::uint32_t)) throw BrokenRecord{};
        std::vector<std::uint32_t> words(count);
        const std::string_view bits = take(count * sizeof(std::uint32_t));
        // An empty vector may give a null pointer, which memcpy must not receive even for zero
        // bytes.
        if (count > 0) std::memcpy(words.data(), bits.data(), bits.size());
        auto cells = PackedCells::fromParts(b, runs, std::move(words));
        if (!cells) throw BrokenRecord{};
        return std::move(*cells);
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    // Every read passes through here. at_ never exceeds the size, so the subtraction cannot wrap,
    // whereas at_ + n could for a damaged length. With 100 bytes and at_ at 90, n = 10 is taken
    // and n = 11 throws.
    std::string_view take(std::uint64_t n) {
        if (n > bytes_.size() - at_) throw BrokenRecord{};
        const std::string_view piece = bytes_.substr(at_, n);
        at_ += n;
        return piece;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::uint32_t checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt of bytes a call.
    for (std::size_t at = 0; at < bytes.size(); at += 1u << 30) {
        const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1u << 30);
        // Passing the previous crc back in gives the same result as one call over all the bytes;
        // 2.5 GiB takes three calls. Empty input leaves the initial value.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(n));
    }
    return static_cast<std::uint32_t>(crc);
}

// The dataset's cells 1..XCount by 1..YCount.
CellBlock datasetCells(const Header& h) { return {1, 1, h.XCount, h.YCount}; }

// The header as the data file part can hold it: a text without a CP932
// form, or with a line end in it, becomes "?" there (the record keeps it).
Header textHeader(Header h) {
    for (std::string* text : {&h.RegionName, &h.VariableName, &h.UnitName})
        if (!utf8ToCp932(*text) || text->find_first_of("\r\n") != std::string::npos) text->assign(1, '?');
    return h;
}

std::string recordOf(const AppState& s, std::chrono::system_clock::time_point now) {
    RecordWriter r;
    r.put(RecordMagic);
    // Whole seconds: the fraction of the time is dropped.
    r.put(static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()));
    r.put(s.FilePath);
    r.put(s.FileTitle);
    r.put(s.RegionName);
    r.put(s.VariableName);
    r.put(s.UnitName);
    for (const std::int32_t n : {s.HeaderFlag, s.XCount, s.YCount}) r.put(n);
    r.put(s.XSizeKm);
    r.put(s.YSizeKm);
    r.put(s.MaskActive);
    r.put(s.Georef.has_value());
    if (s.Georef) {
        const Georeference& g = *s.Georef;
        r.put(g.crs);
        r.put(g.crsFile);
        for (const double v : {g.originX, g.originY, g.cellWidth, g.cellHeight}) r.put(v);
    }
    r.put(PackedCells(s.Data.array(), datasetCells(s.header())));
    // True means that no mask cells follow, the opposite sense of the georeference flag above;
    // parseRecord negates it.
    r.put(s.MaskData.knownZero());
    if (!s.MaskData.knownZero()) r.put(PackedCells(s.MaskData.array(), datasetCells(s.header())));
    return r.bytes();
}

RecoveredDataset parseRecord(std::string_view bytes) {
    RecordReader r(bytes);
    if (r.getText() != RecordMagic) throw BrokenRecord{};
    RecoveredDataset d;
    d.written = std::chrono::system_clock::time_point(std::chrono::seconds(r.get<std::int64_t>()));
    d.filePath = r.getText();
    d.fileTitle = r.getText();
    Header& h = d.header;
    h.RegionName = r.getText();
    h.VariableName = r.getText();
    h.UnitName = r.getText();
    h.HeaderFlag = r.get<std::int32_t>();
    h.XCount = r.get<std::int32_t>();
    h.YCount = r.get<std::int32_t>();
    h.XSizeKm = r.getFloat();
    h.YSizeKm = r.getFloat();
    // Tested before the cells are read, since the counts define the block that the data and the
    // mask must match.
    if (h.XCount < 1 || h.XCount > MaxGridCount || h.YCount < 1 || h.YCount > MaxGridCount) throw BrokenRecord{};
    d.maskActive = r.getBool();
    if (r.getBool()) {
        Georeference g;
        g.crs = r.getText();
        g.crsFile = r.getText();
        g.originX = r.getDouble();
        g.originY = r.getDouble();
        g.cellWidth = r.getDouble();
        g.cellHeight = r.getDouble();
        d.georef = std::move(g);
    }
    d.data = r.getCells();
    if (d.data.block() != datasetCells(h)) throw BrokenRecord{};
    if (!r.getBool()) {
        d.mask = r.getCells();
        if (d.mask->block() != datasetCells(h)) throw BrokenRecord{};
    }
    // Leftover bytes mean that the record has another layout than the one read here, even if each
    // field looked valid.
    if (!r.atEnd()) throw BrokenRecord{};
    return d;
}

// Being noreturn, it can end a branch or a catch block of a function that returns a value.
[[noreturn]] void failDamaged(const std::string& path, const std::string& ja, const std::string& en) {
    throw Error("復元用のファイル \"" + path + "\" は使えません（" + ja + "）。",
                path + ": not a usable recovery file (" + en + ")");
}

}  // namespace

void writeRecoveryFile(const std::string& path, const AppState& s, std::chrono::system_clock::time_point now) {
    // Built before the writer is opened, so a failure here leaves no file begun.
    const std::string record = recordOf(s, now);
    RecordWriter footer;
    footer.put(static_cast<std::uint64_t>(record.size()));
    footer.put(checksum(record));
    AtomicFileWriter file(path);
    writeDataFile(file, textHeader(s.header()), s.Data);
    file.write(record);
    file.write(footer.bytes());
    // Written raw, without the length that put would add, so that the footer keeps its fixed 20
    // bytes.
    file.write(FooterMagic);
    // Reached only if every write above returned without throwing.
    file.commit();
}

namespace {

// The record at the end of a file, checked by its footer and its checksum.
RecoveredDataset readRecord(const ByteSource& file, const std::string& name) {
    // Also keeps the footer's offset below from falling under zero.
    if (file.size() < FooterBytes)
        failDamaged(name, "途中で切れているか、復元用のファイルではありません", "cut, or no recovery file");
    char footer[FooterBytes];
    file.readAt(file.size() - FooterBytes, footer, FooterBytes);
    RecordReader tail(std::string_view(footer, FooterBytes));
    const auto length = tail.get<std::uint64_t>();
    const auto crc = tail.get<std::uint32_t>();
    // The length is checked before it sizes the string and the offset. In a file of 1000 bytes
    // with a length of 300, the record starts at 1000 - 20 - 300 = 680.
    if (std::string_view(footer + 12, FooterMagic.size()) != FooterMagic || length > file.size() - FooterBytes)
        failDamaged(name, "途中で切れているか、復元用のファイルではありません", "cut, or no recovery file");
    std::string record(static_cast<std::size_t>(length), '\0');
    file.readAt(file.size() - FooterBytes - length, record.data(), record.size());
    if (checksum(record) != crc) failDamaged(name, "中身が書かれたときと違います", "its checksum does not match");
    try {
        return parseRecord(record);
    } catch (const BrokenRecord&) {
        failDamaged(name, "記録が正しくありません", "its record is malformed");
    }
}

// The file begins as a data file of the record's counts.
RecoveredDataset checkedAgainst(const DataFileReader& text, RecoveredDataset recovered, const std::string& name) {
    // Only the counts are compared: the texts may differ rightly, as textHeader can have replaced
    // them with "?".
    if (text.header().XCount != recovered.header.XCount || text.header().YCount != recovered.header.YCount)
        failDamaged(name, "データと記録の要素数が違います", "the data file and its record differ in their counts");
    return recovered;
}

}  // namespace

RecoveredDataset readRecoveryFile(const std::string& path) {
    const InputFile file(path);
    // The record is checked first, so a cut file is reported as damaged before the data file
    // reader opens it.
    RecoveredDataset recovered = readRecord(file, path);
    return checkedAgainst(DataFileReader(path), std::move(recovered), path);
}

RecoveredDataset parseRecoveryFile(std::string_view bytes, const std::string& name) {
    const MemorySource file(name, bytes);
    RecoveredDataset recovered = readRecord(file, name);
    return checkedAgainst(DataFileReader(bytes, name), std::move(recovered), name);
}

void adoptRecovered(AppState& s, const RecoveredDataset& r) {
    s.setHeader(r.header);
    r.data.unpackInto(s.Data);
    // A record without a mask stands for a mask of zeros; without this fill the previous dataset's
    // mask would stay.
    s.MaskData.fill(0);
    if (r.mask) r.mask->unpackInto(s.MaskData);
    s.MaskActive = r.maskActive;
    s.Georef = r.georef;
    s.FilePath = r.filePath;
    s.FileTitle = r.fileTitle;
    // Set whatever the state was before, because the cells come from the recovery record and not
    // from the file at FilePath.
    s.Modified = true;
}

}  // namespace tessel2
