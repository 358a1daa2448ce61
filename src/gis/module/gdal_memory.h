#pragma once

// Files GDAL writes into its memory (/vsimem/), so that the program writes
// their bytes to disk in one piece.

#include <string>
#include <vector>

#include "gis/module/gdal_session.h"

namespace tessel2::gis::module {

// One file in memory, named with `extension` (".tif").
class MemoryFile {
public:
    explicit MemoryFile(const std::string& extension);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& name() const { return name_; }
    // What GDAL wrote (the dataset must be closed).
    std::string bytes() const;

private:
    std::string name_;
};

// A folder in memory for a dataset of several files (a shapefile), removed
// with everything in it.
class MemoryFolder {
public:
    MemoryFolder();
    ~MemoryFolder();
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;

    std::string path(const std::string& fileName) const { return name_ + "/" + fileName; }
    // Every file GDAL wrote there (the dataset must be closed).
    std::vector<port::WrittenFile> files() const;

private:
    std::string name_;
};

// Closes a dataset written into memory: closing writes what GDAL still
// holds, and GDAL reports a failure there only as an error.
void closeWritten(DatasetPtr& dataset);

}  // namespace tessel2::gis::module
