/*
 * Opens a zip archive through libzip, from a path or from bytes in memory, and hands out its
 * entries as streams that count what they inflate. The limit is checked twice: open() compares the
 * size the entry states, and the stream then counts the bytes that really come out, so a wrong or
 * absent size does not get past it. read() drains such a stream into a string. A stream reads
 * through the archive's libzip handle, so the archive must outlive it. Failures to open or inflate
 * are thrown as Error with a Japanese and an English text.
 */
#include "survey/zip_archive.h"

#include <zip.h>

#include "core/error.h"
#include "core/text/cp932.h"
#include "core/text/utf8.h"

namespace tessel2::survey {

namespace {

std::string str(std::uint64_t n) { return std::to_string(n); }

[[noreturn]] void failArchive(const std::string& name, const std::string& japanese, const std::string& english) {
    throw Error("アーカイブ \"" + name + "\": " + japanese, name + ": " + english);
}

// Takes over `error`: its text is copied before zip_error_fini, because the string belongs to the
// error object.
[[noreturn]] void failNotZip(const std::string& name, zip_error_t& error) {
    const std::string said = zip_error_strerror(&error);
    zip_error_fini(&error);
    failArchive(name, "zip アーカイブとして読めません（" + said + "）。", "cannot read it as a zip archive (" + said + ")");
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t n = utf8SequenceLength(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

// One entry as it inflates.
class EntryStream : public ByteStream {
public:
    // The stream owns `file` from here on and closes it in its destructor.
    EntryStream(zip_file_t* file, std::string path, std::uint64_t limit) : file_(file), path_(std::move(path)), limit_(limit) {}
    ~EntryStream() override { zip_fclose(file_); }

    const std::string& path() const override { return path_; }

    size_t readSome(void* buffer, size_t n) override {
        const zip_int64_t got = zip_fread(file_, buffer, n);
        if (got < 0) {
            const std::string said = zip_file_strerror(file_);
            throw Error("ファイル \"" + path_ + "\" を展開できません（" + said + "）。",
                        path_ + ": cannot inflate the entry (" + said + ")");
        }
        read_ += static_cast<std::uint64_t>(got);
        // A total equal to the limit passes. With a limit of 100, reads of 64 and 64 give 64, then
        // 128, and the second one throws.
        if (read_ > limit_) failTooLarge(path_, limit_);
        return static_cast<size_t>(got);
    }

    [[noreturn]] static void failTooLarge(const std::string& path, std::uint64_t limit) {
        // Whole mebibytes print as MB, so 512 << 20 reads "512 MB", while 1000 reads "1000 bytes".
        const bool megabytes = limit % (1 << 20) == 0;
        const std::string size = megabytes ? str(limit >> 20) + " MB" : str(limit);
        throw Error("ファイル \"" + path + "\" は展開すると " + size + (megabytes ? "" : " バイト") + " を超えるため読みません。",
                    path + ": the entry inflates to more than " + size + (megabytes ? "" : " bytes") + "; it is not read");
    }

private:
    zip_file_t* file_;
    std::string path_;
    std::uint64_t limit_;
    std::uint64_t read_ = 0;
};

}  // namespace

struct ZipArchive::Handle {
    zip_t* zip = nullptr;
    ~Handle() {
        // The archive is opened for reading only, so it is discarded, not written back. `zip` is
        // null when opening failed.
        if (zip) zip_discard(zip);
    }
};

ZipArchive::ZipArchive(const std::string& path) : name_(path), zip_(std::make_unique<Handle>()) {
    int code = 0;
    zip_->zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip_->zip) {
        zip_error_t error;
        // zip_open reports a bare code; it is wrapped so that both constructors fail through
        // failNotZip.
        zip_error_init_with_code(&error, code);
        failNotZip(name_, error);
    }
}

ZipArchive::ZipArchive(std::string bytes, std::string name)
    : name_(std::move(name)), bytes_(std::move(bytes)), zip_(std::make_unique<Handle>()) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads bytes_ in place, so that member must
    // stay unchanged while the handle lives.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (!source) failNotZip(name_, error);
    zip_->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip_->zip) {
        // libzip takes the source over only when opening succeeds; on failure it is still ours to
        // free.
        zip_source_free(source);
        failNotZip(name_, error);
    }
    zip_error_fini(&error);
}

// Defined here because unique_ptr needs the complete Handle to delete it.
ZipArchive::~ZipArchive() = default;

std::uint64_t ZipArchive::entryCount() const {
    const zip_int64_t n = zip_get_num_entries(zip_->zip, 0);
    return n < 0 ? 0 : static_cast<std::uint64_t>(n);
}

std::string ZipArchive::entryName(std::uint64_t index) const {
    // Raw gives the stored bytes; otherwise libzip would guess an encoding and convert them before
    // the CP932 test. An index outside the archive gives an empty name.
    const char* raw = zip_get_name(zip_->zip, index, ZIP_FL_ENC_RAW);
    if (!raw) return "";
    const std::string name = raw;
    return isUtf8(name) ? name : cp932ToUtf8(name);
}

std::unique_ptr<ByteStream> ZipArchive::open(std::uint64_t index, std::uint64_t limit) const {
    const std::string path = name_ + ":" + entryName(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry that states no size goes on, held by the stream's own count.
    if (zip_stat_index(zip_->zip, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && stat.size > limit)
        EntryStream::failTooLarge(path, limit);
    zip_file_t* file = zip_fopen_index(zip_->zip, index, 0);
    if (!file) {
        const std::string said = zip_strerror(zip_->zip);
        throw Error("ファイル \"" + path + "\" を開けません（" + said + "）。", path + ": cannot open the entry (" + said + ")");
    }
    return std::make_unique<EntryStream>(file, path, limit);
}

std::string ZipArchive::read(std::uint64_t index, std::uint64_t limit) const {
    const std::unique_ptr<ByteStream> entry = open(index, limit);
    std::string bytes;
    // A failure part way throws out of the loop, so no partial entry is returned.
    char buffer[1 << 16];
    while (const size_t n = entry->readSome(buffer, sizeof buffer)) bytes.append(buffer, n);
    return bytes;
}

}  // namespace tessel2::survey
