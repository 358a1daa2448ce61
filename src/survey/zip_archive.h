#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/io/files.h"

namespace tessel2::survey {

// No elevation model the survey ships inflates to this much; an entry that
// claims or inflates to more is refused before it fills the memory.
inline constexpr std::uint64_t LargestZipEntry = std::uint64_t{512} << 20;

// A zip archive read through libzip, from a file or from bytes in memory (an
// archive inside an archive). Its entries are read into memory, never onto
// disk. This header holds no libzip type.
class ZipArchive {
public:
    // Throws Error naming the archive when libzip cannot read it as one.
    explicit ZipArchive(const std::string& path);
    // The archive in `bytes` (kept by the object); `name` names it.
    ZipArchive(std::string bytes, std::string name);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& name() const { return name_; }
    std::uint64_t entryCount() const;
    // The entry's name as stored (a name that is not UTF-8 is taken as CP932).
    std::string entryName(std::uint64_t index) const;

    // The entry's bytes as they inflate; the stream's path is
    // "ARCHIVE:ENTRY". Reading beyond `limit` bytes, or an entry that says it
    // holds more, is refused (Error), as is one libzip cannot read
    // (encrypted, damaged).
    std::unique_ptr<ByteStream> open(std::uint64_t index, std::uint64_t limit = LargestZipEntry) const;
    // The whole entry, read through open().
    std::string read(std::uint64_t index, std::uint64_t limit = LargestZipEntry) const;

private:
    struct Handle;
    std::string name_;
    std::string bytes_;  // the archive itself when it came from memory
    std::unique_ptr<Handle> zip_;
};

}  // namespace tessel2::survey
