#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/grid.h"
#include "core/dataset/header.h"
#include "core/io/files.h"
#include "core/text/line_stream.h"

namespace tessel2 {

// The separator line between the header and the values.
inline constexpr std::string_view DataFileSeparator = "--------";

// A data file read into scratch storage: the header and XCount * YCount values
// in file order (y outer, x inner). Nothing of the program's state changes
// until the caller commits it.
struct DataFile {
    Header header;
    std::vector<float> values;

    float at(int x, int y) const {
        return values[static_cast<size_t>(y - 1) * header.XCount + static_cast<size_t>(x - 1)];
    }
};

class ValueSink;

// A data file read from its start: the header when it is opened, then the
// values, read in pieces of fixed size by the threads of the parallel loops
// and each parsed straight to its place, so that the text never lies whole
// in memory. CR LF or LF line ends; header texts are converted from CP932;
// counts must lie in 1..MaxGridCount. Throws Error naming the file and the
// line when the file cannot be read, a count is out of range, a numeric line
// holds no number (the first such line of the file), or the file ends
// before its last value.
//
// A file whose first lines hold bytes that no text holds (a raster image, a
// picture), and that is no data file, is refused with NotADataFile.
class DataFileReader {
public:
    // "-" reads standard input.
    explicit DataFileReader(const std::string& path);
    // Bytes already in memory; `name` is used in messages.
    DataFileReader(std::string_view bytes, const std::string& name);

    const Header& header() const { return header_; }

    // Reads the values in file order (y outer, x inner).
    std::vector<float> readValues();
    // Reads the values into the cells 1..XCount by 1..YCount of a grid.
    void readInto(Grid& grid);

private:
    void readHeader();
    void readValues(ValueSink& sink);

    std::string name_;
    std::string held_;  // standard input, read whole
    std::unique_ptr<ByteSource> source_;
    LineStream lines_;
    Header header_;
};

// The error of a file that is no data file at all (rather than one with a
// fault in a line): the command-line tool says where such files go.
class NotADataFile : public Error {
public:
    using Error::Error;
};

// Reads a data file into scratch storage ("-": standard input).
DataFile readDataFile(const std::string& path);
// The same on bytes already in memory; `name` is used in messages.
DataFile parseDataFile(std::string_view bytes, const std::string& name);

// The bytes of a data file: header (texts as CP932), separator, then the cells
// 1..XCount by 1..YCount of `values` in row order, every line ending in CR LF.
// Throws Error naming the header field when a text has no CP932 form.
std::string encodeDataFile(const Header& header, const Grid& values, const std::string& name);

// Writes a data file as writeFileAtomically does, formatting the values
// through a buffer of fixed size; a header text without a CP932 form is
// refused before anything is written. Staged with a command's other
// outputs, or written alone.
void writeDataFile(StagedOutputs& out, const std::string& path, const Header& header, const Grid& values);
void writeDataFile(const std::string& path, const Header& header, const Grid& values);
// The same into a file being written, which may hold more after it.
void writeDataFile(AtomicFileWriter& file, const Header& header, const Grid& values);

// Copies the values of a data file into the cells 1..XCount by 1..YCount of a grid.
void storeValues(const DataFile& file, Grid& grid);
// Copies row y of xCount values into the cells [1..xCount][y] of a grid.
void storeRow(int y, const float* values, int xCount, Grid& grid);

// Refuses element counts outside 1..MaxGridCount with an Error naming the
// file and the line that holds the count.
void checkCount(int count, const std::string& name, int line);

}  // namespace tessel2
