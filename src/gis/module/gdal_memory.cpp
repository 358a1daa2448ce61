/*
 * Gives datasets uniquely named places in GDAL's memory and copies the written bytes out as
 * strings. The dataset is closed first, then its bytes are read, and the destructors delete the
 * files.
 */
#include "gis/module/gdal_memory.h"

#include <cpl_vsi.h>

#include <atomic>

namespace tessel2::gis::module {

namespace {

std::string uniqueName() {
    // Atomic, so that threads writing at once get different names: /vsimem/tessel2-1, then -2.
    static std::atomic<unsigned> counter{0};
    return "/vsimem/tessel2-" + std::to_string(++counter);
}

std::string bytesOf(const std::string& name) {
    vsi_l_offset length = 0;
    // FALSE leaves the buffer with GDAL's file, hence the copy below.
    GByte* bytes = VSIGetMemFileBuffer(name.c_str(), &length, FALSE);
    if (!bytes) GdalMessages::fail();
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

}  // namespace

MemoryFile::MemoryFile(const std::string& extension) : name_(uniqueName() + extension) {}

MemoryFile::~MemoryFile() { VSIUnlink(name_.c_str()); }

std::string MemoryFile::bytes() const { return bytesOf(name_); }

MemoryFolder::MemoryFolder() : name_(uniqueName()) {
    if (VSIMkdir(name_.c_str(), 0755) != 0) GdalMessages::fail();
}

MemoryFolder::~MemoryFolder() { VSIRmdirRecursive(name_.c_str()); }

std::vector<port::WrittenFile> MemoryFolder::files() const {
    std::vector<port::WrittenFile> files;
    char** names = VSIReadDir(name_.c_str());
    for (int i = 0; names && names[i]; ++i) files.push_back({names[i], bytesOf(path(names[i]))});
    CSLDestroy(names);
    return files;
}

void closeWritten(DatasetPtr& dataset) {
    // Clears earlier errors, which would otherwise pass for a failure to close.
    CPLErrorReset();
    dataset.reset();
    if (CPLGetLastErrorType() >= CE_Failure) GdalMessages::fail();
}

}  // namespace tessel2::gis::module
