#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessel2 {

// The tuple list of an FG-GML elevation model (gml:tupleList): tuples
// "kind,value" (地表面,12.34 / データなし,-9999.) separated by white space,
// one for each cell in grid order. The kind is not kept: every value but
// -9999 is a height, whatever its kind. Values are read as the data file
// reads its numbers (extended precision, rounded to the float); -9999 becomes
// NaN, the mark of a cell without a value.
//
// The text may come in pieces of any size (as an XML parser hands it over):
// a tuple cut off by the end of a piece is kept until the next piece, or
// finish(), completes it.
class DemTupleReader {
public:
    // At most `capacity` tuples are taken (more is an error); `source` names
    // the file in messages.
    DemTupleReader(std::vector<float>& values, long long capacity, std::string source);

    // Reads the tuples of a piece of the text, after the XML parser has
    // decoded it. Throws Error at a tuple that is not "kind,number" and at
    // the tuple beyond the capacity.
    void read(std::string_view piece);

    // Reads tuples straight from the bytes of the file, without the XML
    // parser, as long as the text is plain: the end of the text is the "<"
    // of an end tag. It stops before a tuple that the parser must decode or
    // check (one that holds "&", markup other than an end tag, a control
    // character or bytes that are not UTF-8), and before a tuple cut off by
    // the end of `bytes` (`cutOff`: more bytes tell). Nothing may be kept from
    // read(). Throws Error as read() does.
    struct Plain {
        size_t taken = 0;  // bytes read
        bool cutOff = false;
    };
    Plain readPlain(std::string_view bytes);

    // The end of the text: a tuple kept from the last piece is complete.
    void finish();

    long long count() const { return static_cast<long long>(values_.size()); }

private:
    // Reads the tuples of [p, end); `plain` as in readPlain, `atEnd`: the
    // text ends with `end`. Returns the start of the first tuple it did not
    // read (end when it read them all), and whether that one was cut off.
    struct Stop {
        const char* at;
        bool cutOff;
    };
    Stop readTuples(const char* p, const char* end, bool plain, bool atEnd);
    [[noreturn]] void failTuple(std::string_view tuple) const;

    std::vector<float>& values_;
    long long capacity_;
    std::string source_;
    std::string kept_;        // a tuple cut off by the end of a piece
    std::string lastKind_;    // the kind last seen valid in plain text
};

}  // namespace tessel2
