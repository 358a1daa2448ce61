/*
 * Turns the bytes of one stream into elevation models by splitting them between two readers:
 * markup goes to expat, tag by tag, and the plain text of a tuple list goes to DemTupleReader. The
 * read loop and expat's callbacks share one object, so a start tag seen by a callback changes how
 * the loop treats the next bytes. Texts are gathered as strings and interpreted when the DEM
 * element ends; the grid's corners are read earlier too, when the tuple list starts. An error
 * thrown in a callback is held until expat has returned.
 */
#include "survey/fgdem_xml.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <tuple>

#include "core/import/dem_tuples.h"
#include "core/import/import_result.h"
#include "core/import/raster_window.h"
#include "core/text/numbers.h"

namespace tessel2::survey {

namespace {

// The file passes through this buffer, whatever its size.
constexpr size_t BufferSize = size_t{1} << 20;
// The text of an element other than the tuple list is kept up to this length.
constexpr size_t LongestText = 4096;
// The survey's largest models have a few thousand cells a side; a grid
// envelope that declares more is refused before its counts are multiplied.
constexpr long long LargestModelSide = 100000;
// Between a namespace and a local name in the names expat hands over.
constexpr char NamespaceSeparator = '|';

// Both views point into the string expat passed to the callback, so a Name must not be kept after
// that callback returns.
struct Name {
    std::string_view uri, local;
};

Name splitName(const XML_Char* name) {
    const std::string_view n(name);
    const size_t at = n.find(NamespaceSeparator);
    if (at == std::string_view::npos) return {{}, n};
    return {n.substr(0, at), n.substr(at + 1)};
}

// A prefix test, so that the namespaces of different GML versions, such as one ending in
// "/gml/3.2", are accepted alike.
bool isGml(std::string_view uri) { return uri.starts_with("http://www.opengis.net/gml"); }

// The four characters XML itself counts as white space, independent of the locale.
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The white-space separated words of a text.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    // Trimming before each pass leaves a word at the front, so end is at least 1 and the loop
    // moves on. " 0  12 " gives "0" and "12"; blank text gives no words.
    for (text = trim(text); !text.empty(); text = trim(text)) {
        const size_t end = static_cast<size_t>(std::find_if(text.begin(), text.end(), isSpace) - text.begin());
        result.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return result;
}

// Quotes text from the file in an error message, shortened because a gathered text may be
// thousands of characters long.
std::string shown(std::string_view text) {
    std::string quoted = "\"";
    quoted += headerText(firstCharacters(trim(text), 60));
    quoted += '"';
    return quoted;
}

// expat lists attributes as name, value, name, value and ends the list with a null pointer, hence
// the step of two. The value returned belongs to expat and must be copied if it is to outlive the
// callback.
const XML_Char* attribute(const XML_Char** attributes, std::string_view name) {
    for (; *attributes; attributes += 2)
        if (name == attributes[0]) return attributes[1];
    return nullptr;
}

// Folds the ASCII letters A to Z and nothing else, which is enough for encoding names: "utf-8"
// equals "UTF-8".
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// The elements whose text a DEM is made of.
enum class Field { None, Type, Mesh, LowerCorner, UpperCorner, Low, High, SequenceRule, StartPoint, Count };

// One object reads one stream: the parser, the depth and the line count are not reset. expat holds
// the object's address as its user data, so the object must not be copied or moved.
class DemXmlReader {
public:
    explicit DemXmlReader(std::string name) : name_(std::move(name)) {
        // The encoding given here overrides the one the file declares. A file in another encoding
        // would be decoded as UTF-8 regardless, which is why checkEncoding has to refuse it.
        xml_ = XML_ParserCreateNS("UTF-8", NamespaceSeparator);
        if (!xml_) throw std::bad_alloc();
        XML_SetUserData(xml_, this);
        XML_SetXmlDeclHandler(xml_, onXmlDecl);
        XML_SetStartDoctypeDeclHandler(xml_, onDoctype);
        XML_SetElementHandler(xml_, onStart, onEnd);
        XML_SetCharacterDataHandler(xml_, onText);
#if XML_MAJOR_VERSION * 10000 + XML_MINOR_VERSION * 100 + XML_MICRO_VERSION >= 20600
        // The parser must report a start tag as soon as it has it: the text
        // after the tuple list's start tag is not given to it.
        XML_SetReparseDeferralEnabled(xml_, XML_FALSE);
#endif
    }
    ~DemXmlReader() { XML_ParserFree(xml_); }
    DemXmlReader(const DemXmlReader&) = delete;
    DemXmlReader& operator=(const DemXmlReader&) = delete;

    std::vector<DemMesh> read(ByteStream& in);

private:
    static void XMLCALL onXmlDecl(void* self, const XML_Char*, const XML_Char* encoding, int) {
        static_cast<DemXmlReader*>(self)->guarded([&](DemXmlReader& r) { r.checkEncoding(encoding); });
    }
    static void XMLCALL onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<DemXmlReader*>(self)->guarded([](DemXmlReader& r) {
            r.fail("文書型宣言（DOCTYPE）のある XML は読みません。", "an XML file with a document type (DOCTYPE) is not read");
        });
    }
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<DemXmlReader*>(self)->guarded([&](DemXmlReader& r) { r.start(splitName(name), attributes); });
    }
    static void XMLCALL onEnd(void* self, const XML_Char* name) {
        static_cast<DemXmlReader*>(self)->guarded([&](DemXmlReader& r) { r.end(splitName(name)); });
    }
    static void XMLCALL onText(void* self, const XML_Char* text, int length) {
        static_cast<DemXmlReader*>(self)->guarded(
            [&](DemXmlReader& r) { r.text(std::string_view(text, static_cast<size_t>(length))); });
    }

    // A handler's work; an exception stops the parser (expat is C: nothing
    // may be thrown through it) and is thrown again when it has returned.
    template <typename Work>
    void guarded(Work&& work) {
        // expat may still deliver a callback after it was told to stop, such as the end of an
        // empty element. Skipping it keeps the first error and leaves the half-updated state
        // alone.
        if (failure_) return;
        try {
            work(*this);
        } catch (...) {
            failure_ = std::current_exception();
            // XML_FALSE makes the stop final: XML_Parse then returns an error, which leads feed to
            // the stored exception.
            XML_StopParser(xml_, XML_FALSE);
        }
    }

    void checkEncoding(const XML_Char* encoding);
    void start(Name name, const XML_Char** attributes);
    void end(Name name);
    void text(std::string_view piece);
    void beginDem();
    void finishDem();
    void feed(const char* bytes, size_t n, bool final);
    [[noreturn]] void failXml(bool final);
    [[noreturn]] void fail(const std::string& japanese, const std::string& english) const {
        failImport(name_, japanese, english);
    }
    std::pair<double, double> corner(Field field, const char* element) const;
    std::pair<long long, long long> gridPoint(Field field, const char* element) const;
    std::pair<long long, long long> gridSize() const;

    XML_Parser xml_ = nullptr;
    std::string name_;
    std::exception_ptr failure_;
    bool rootSeen_ = false;
    // The number of open elements, the current one included: 1 inside the root.
    int depth_ = 0;
    long long plainLineEnds_ = 0;  // in the text read without the parser, for its line numbers

    // The DEM being read (demDepth_ 0: none).
    int demDepth_ = 0;
    // The tuple reader fills the values of this mesh while the list is open; the other members are
    // set in finishDem.
    DemMesh mesh_;
    // envelope_, tupleList_ and rule_ record that the element has occurred in this DEM;
    // inEnvelope_ and inGridEnvelope_ hold just between its start and end tags.
    bool envelope_ = false, inEnvelope_ = false, inGridEnvelope_ = false, tupleList_ = false, rule_ = false;
    std::string srsName_, order_;
    // No value means the element did not occur; an empty string means it occurred without text.
    std::optional<std::string> texts_[static_cast<int>(Field::Count)];
    Field field_ = Field::None;
    int fieldDepth_ = 0;
    std::optional<DemTupleReader> tuples_;  // inside the tuple list
    bool plain_ = false;  // its text is read straight from the buffer

    std::vector<DemMesh> meshes_;
};

// The encoding is null when the XML declaration names none, and XML's default is then UTF-8, so
// that is accepted.
void DemXmlReader::checkEncoding(const XML_Char* encoding) {
    if (encoding && !sameIgnoringCase(encoding, "UTF-8"))
        fail("符号化方式 " + shown(encoding) + " の XML は読めません（基盤地図情報の UTF-8 のファイルを読みます）。",
             "the XML is in the encoding " + shown(encoding) + "; the import reads the survey's UTF-8 files");
}

// Outside a DEM an element merely counts towards the depth. Inside one, its namespace and the
// enclosing element decide whether its text is wanted, so that "low" counts in a grid envelope but
// not elsewhere.
void DemXmlReader::start(Name name, const XML_Char** attributes) {
    ++depth_;
    rootSeen_ = true;
    // Checked before anything else: numbers on both sides of an element inside the list would
    // otherwise run together as one text.
    if (tuples_)
        fail("gml:tupleList の中に要素 <" + std::string(name.local) + "> があります。",
             "the tuple list holds an element <" + std::string(name.local) + ">");
    if (demDepth_ == 0) {
        if (name.local == "DEM") beginDem();
        return;
    }
    if (name.local == "DEM") fail("DEM 要素の中に DEM 要素があります。", "a DEM element inside a DEM element");
    Field field = Field::None;
    if (!isGml(name.uri)) {
        // Names as common as "type" and "mesh" are taken from direct children of the DEM alone:
        // with the DEM at depth 2, at depth 3. The same names further down do not overwrite them.
        if (depth_ == demDepth_ + 1 && name.local == "type") field = Field::Type;
        if (depth_ == demDepth_ + 1 && name.local == "mesh") field = Field::Mesh;
    } else if (name.local == "Envelope" && !envelope_) {
        // The first envelope counts. A later one leaves inEnvelope_ false, so its corners cannot
        // replace those already gathered.
        envelope_ = inEnvelope_ = true;
        const XML_Char* srs = attribute(attributes, "srsName");
        srsName_ = srs ? srs : "";
    } else if (inEnvelope_ && name.local == "lowerCorner") {
        field = Field::LowerCorner;
    } else if (inEnvelope_ && name.local == "upperCorner") {
        field = Field::UpperCorner;
    } else if (name.local == "GridEnvelope") {
        inGridEnvelope_ = true;
    } else if (inGridEnvelope_ && name.local == "low") {
        field = Field::Low;
    } else if (inGridEnvelope_ && name.local == "high") {
        field = Field::High;
    } else if (name.local == "sequenceRule") {
        rule_ = true;
        const XML_Char* order = attribute(attributes, "order");
        order_ = order ? order : "";
        field = Field::SequenceRule;
    } else if (name.local == "startPoint") {
        field = Field::StartPoint;
    } else if (name.local == "tupleList") {
        if (tupleList_) fail("DEM 要素に gml:tupleList が二つあります。", "the DEM element holds two tuple lists");
        tupleList_ = true;
        // The grid envelope comes first in the survey's files: more tuples
        // than its cells are refused as they come.
        long long capacity = LLONG_MAX;
        // If a corner of the grid has not come yet, the capacity stays unlimited here and the
        // count is checked in finishDem.
        if (texts_[static_cast<int>(Field::Low)] && texts_[static_cast<int>(Field::High)]) {
            const auto [columns, rows] = gridSize();
            // gridSize allows at most 100000 a side, so the product is at most 10,000,000,000 and
            // fits a long long.
            capacity = columns * rows;
        }
        tuples_.emplace(mesh_.values, capacity, name_);
        // The loop in read has fed expat up to this tag's '>' and no further, so the next byte in
        // the buffer is the first of the list's text. For an empty-element tag, end follows within
        // the same feed and clears the flag again.
        plain_ = true;
    }
    if (field != Field::None) {
        field_ = field;
        fieldDepth_ = depth_;
        // Starting from an empty string means that, when an element is repeated, its later text
        // replaces the earlier one.
        texts_[static_cast<int>(field)] = std::string();
    }
}

// The comparisons need the depth of the element being closed, so depth_ is lowered last.
void DemXmlReader::end(Name name) {
    // The depth is compared because an element nested in the field also ends here, one level
    // deeper, and must not end the field.
    if (field_ != Field::None && depth_ == fieldDepth_) field_ = Field::None;
    // start refuses elements inside the list, so the end tag that arrives while tuples_ is set is
    // the list's own.
    if (tuples_ && name.local == "tupleList") {
        tuples_->finish();
        tuples_.reset();
        plain_ = false;
    } else if (name.local == "Envelope") {
        inEnvelope_ = false;
    } else if (name.local == "GridEnvelope") {
        inGridEnvelope_ = false;
    } else if (demDepth_ == depth_ && name.local == "DEM") {
        finishDem();
    }
    --depth_;
}

void DemXmlReader::text(std::string_view piece) {
    if (tuples_) {
        // Reached for the part of a list that readPlain left to the parser, such as a character
        // reference or a CDATA section.
        tuples_->read(piece);
    } else if (field_ != Field::None) {
        std::string& text = *texts_[static_cast<int>(field_)];
        // expat may deliver one text in several pieces, hence the append. With 4000 characters
        // held, a piece of 200 adds its first 96 and the rest is dropped.
        text.append(piece.substr(0, LongestText - std::min(LongestText, text.size())));
    }
}

// Clears what the previous DEM left behind; otherwise a second DEM lacking, say, its envelope
// would pass with the first one's.
void DemXmlReader::beginDem() {
    demDepth_ = depth_;
    mesh_ = DemMesh{};
    envelope_ = inEnvelope_ = inGridEnvelope_ = tupleList_ = rule_ = false;
    srsName_.clear();
    order_.clear();
    for (auto& text : texts_) text.reset();
}

std::pair<double, double> DemXmlReader::corner(Field field, const char* element) const {
    const std::optional<std::string>& text = texts_[static_cast<int>(field)];
    if (!text) fail(std::string(element) + " がありません。", std::string("no ") + element + " in the envelope");
    const auto parts = words(*text);
    // Both stay empty when there are not exactly two words, so the one test below also catches a
    // wrong count. "35.5 139.25" gives latitude 35.5 and longitude 139.25.
    std::optional<double> lat, lon;
    if (parts.size() == 2) {
        lat = parseNumber(parts[0]);
        lon = parseNumber(parts[1]);
    }
    if (!lat || !lon || *lat < -90 || *lat > 90 || *lon < -180 || *lon > 180)
        fail(std::string(element) + " " + shown(*text) + " が「緯度 経度」（度）ではありません。",
             std::string(element) + " " + shown(*text) + " is not \"latitude longitude\" in degrees");
    return {*lat, *lon};
}

std::pair<long long, long long> DemXmlReader::gridPoint(Field field, const char* element) const {
    const std::optional<std::string>& text = texts_[static_cast<int>(field)];
    if (!text) fail(std::string(element) + " がありません。", std::string("no ") + element + " in the grid envelope");
    const auto parts = words(*text);
    std::optional<std::int32_t> x, y;
    if (parts.size() == 2) {
        x = parseInteger(parts[0]);
        y = parseInteger(parts[1]);
    }
    if (!x || !y)
        fail(std::string(element) + " " + shown(*text) + " が「x y」の二つの整数ではありません。",
             std::string(element) + " " + shown(*text) + " is not two whole numbers \"x y\"");
    // The 32-bit numbers are widened here, so the callers' differences and sums cannot overflow.
    return {*x, *y};
}

// The columns and rows of the grid envelope.
std::pair<long long, long long> DemXmlReader::gridSize() const {
    // Called when the tuple list starts and again when the DEM ends; it reads the gathered texts
    // and changes nothing, so the repetition is harmless.
    const auto [lx, ly] = gridPoint(Field::Low, "gml:low");
    const auto [hx, hy] = gridPoint(Field::High, "gml:high");
    const std::string low = std::to_string(lx) + " " + std::to_string(ly);
    const std::string high = std::to_string(hx) + " " + std::to_string(hy);
    if (hx < lx || hy < ly)
        fail("gml:high (" + high + ") が gml:low (" + low + ") より小さくなっています。",
             "gml:high (" + high + ") lies below gml:low (" + low + ")");
    // Both corners belong to the grid, hence the + 1: low "0 0" and high "224 149" give 225
    // columns and 150 rows.
    const long long columns = hx - lx + 1, rows = hy - ly + 1;  // each below 2^32: gridPoint reads 32-bit numbers
    if (columns > LargestModelSide || rows > LargestModelSide) {
        const std::string side = std::to_string(LargestModelSide);
        fail("gml:low (" + low + ") と gml:high (" + high + ") の格子は " + std::to_string(columns) + " × " +
                 std::to_string(rows) + " セルです（標高モデルは一辺 " + side + " セルまで）。",
             "the grid envelope (gml:low " + low + ", gml:high " + high + ") declares " + std::to_string(columns) +
                 " x " + std::to_string(rows) + " cells; an elevation model has at most " + side + " on a side");
    }
    return {columns, rows};
}

// Runs at the DEM's end tag, when the texts and the values are complete, so the order of most
// elements in the file does not matter. The mesh joins the result after the last check has passed.
void DemXmlReader::finishDem() {
    if (!envelope_) fail("DEM 要素に gml:Envelope がありません。", "the DEM element has no gml:Envelope");
    const std::optional<DemDatum> datum = demDatum(srsName_);
    if (!datum)
        fail("座標系 " + shown(srsName_) + " は読めません（fguuid:jgd2011.bl、fguuid:jgd2024.bl、fguuid:jgd2000.bl を読みます）。",
             "the srsName " + shown(srsName_) +
                 " is not one the import reads (fguuid:jgd2011.bl, fguuid:jgd2024.bl, fguuid:jgd2000.bl)");
    const auto [south, west] = corner(Field::LowerCorner, "gml:lowerCorner");
    const auto [north, east] = corner(Field::UpperCorner, "gml:upperCorner");
    // Written as a negated condition so that a comparison with NaN, which is false, leads to the
    // refusal too.
    if (!(north > south && east > west))
        fail("gml:lowerCorner と gml:upperCorner が南西端と北東端になっていません。",
             "gml:lowerCorner and gml:upperCorner are not the south-west and the north-east corner");

    // Needed again although start may have called it: the grid envelope may follow the tuple list
    // or be absent.
    const auto [columns, rows] = gridSize();
    if (!tupleList_) fail("DEM 要素に gml:tupleList がありません。", "the DEM element has no gml:tupleList");
    const std::optional<std::string>& rule = texts_[static_cast<int>(Field::SequenceRule)];
    // rule_ is tested first because *rule has a value just when a sequenceRule occurred; start
    // sets the two together.
    if (!rule_ || order_ != "+x-y" || trim(*rule) != "Linear")
        fail("gml:sequenceRule が order=\"+x-y\" の Linear ではありません" +
                 (rule_ ? "（order=\"" + headerText(order_) + "\" の " + shown(*rule) + "）。" : "（ありません）。"),
             "the gml:sequenceRule is not Linear with order=\"+x-y\"" +
                 (rule_ ? " (it is " + shown(*rule) + " with order=\"" + headerText(order_) + "\")" : " (there is none)"));

    mesh_.columns = columns;
    mesh_.rows = rows;
    const auto [lx, ly] = gridPoint(Field::Low, "gml:low");
    // Without a startPoint the values begin at the low corner, the grid's first cell.
    long long sx = lx, sy = ly;
    if (texts_[static_cast<int>(Field::StartPoint)]) std::tie(sx, sy) = gridPoint(Field::StartPoint, "gml:startPoint");
    if (sx < lx || sx >= lx + columns || sy < ly || sy >= ly + rows)
        fail("gml:startPoint (" + std::to_string(sx) + " " + std::to_string(sy) + ") が格子の外にあります。",
             "gml:startPoint (" + std::to_string(sx) + " " + std::to_string(sy) + ") lies outside the grid");
    // The cell's index counted along the rows from the low corner: with low "0 0", 225 columns and
    // the start "10 2" it is 2 * 225 + 10 = 460.
    mesh_.start = (sy - ly) * mesh_.columns + (sx - lx);
    const long long cells = mesh_.columns * mesh_.rows;
    // The capacity given to the tuple reader left out the start point, so the limit is narrowed
    // here: 225 x 150 cells from index 460 on leave room for 33290 tuples. Fewer are accepted.
    if (static_cast<long long>(mesh_.values.size()) > cells - mesh_.start)
        fail("タプルが gml:startPoint から後のセルの数（" + std::to_string(cells - mesh_.start) + "）より多くあります。",
             "the tuple list holds " + std::to_string(mesh_.values.size()) + " tuples, more than the " +
                 std::to_string(cells - mesh_.start) + " cells from the gml:startPoint on");

    mesh_.source = name_;
    mesh_.datum = *datum;
    mesh_.south = south;
    mesh_.west = west;
    mesh_.north = north;
    mesh_.east = east;
    // The type and the mesh code are optional; a missing one keeps the default of DemMesh.
    if (texts_[static_cast<int>(Field::Type)]) mesh_.type = trim(*texts_[static_cast<int>(Field::Type)]);
    if (texts_[static_cast<int>(Field::Mesh)]) mesh_.mesh = trim(*texts_[static_cast<int>(Field::Mesh)]);
    meshes_.push_back(std::move(mesh_));
    // The moved-from mesh is replaced so that its state is defined again, and demDepth_ 0 makes
    // start look for the next DEM.
    mesh_ = DemMesh{};
    demDepth_ = 0;
}

void DemXmlReader::feed(const char* bytes, size_t n, bool final) {
    // n is at most BufferSize, so the cast to int loses nothing.
    if (XML_Parse(xml_, bytes, static_cast<int>(n), final ? XML_TRUE : XML_FALSE) != XML_STATUS_ERROR) return;
    // A stored exception goes first: expat's own error would merely say that parsing was aborted.
    if (failure_) std::rethrow_exception(failure_);
    failXml(final);
}

void DemXmlReader::failXml(bool final) {
    const XML_Error code = XML_GetErrorCode(xml_);
    const std::string said = XML_ErrorString(code);
    const std::string line = std::to_string(static_cast<long long>(XML_GetCurrentLineNumber(xml_)) + plainLineEnds_);
    // No start tag was reached, so the content is taken for something other than XML; an empty
    // file ends here too.
    if (!rootSeen_)
        fail("XML ファイルではありません（" + line + " 行目: " + said + "）。", "not an XML file (line " + line + ": " + said + ")");
    // On the last piece these codes mean that the input stopped before the root closed, inside a
    // tag or inside a multi-byte character.
    if (final && (code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_PARTIAL_CHAR))
        fail("ファイルが途中で終わっています（XML の要素が閉じないまま " + line + " 行目で終わります）。",
             "the file is cut short (it ends at line " + line + " before its XML elements are closed)");
    // expat counts columns from 0.
    const std::string column = std::to_string(XML_GetCurrentColumnNumber(xml_) + 1);
    fail("XML として正しくありません（" + line + " 行目 " + column + " 桁目: " + said + "）。",
         "not well-formed XML (line " + line + ", column " + column + ": " + said + ")");
}

std::vector<DemMesh> DemXmlReader::read(ByteStream& in) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
    // The bytes from begin to end are those read from the stream and not yet consumed.
    size_t begin = 0, end = 0;
    bool atEnd = false;
    // Moves the unread bytes to the front and tops the buffer up, since readSome may return less
    // than was asked for; 0 bytes mark the end of the stream. It needs free room or consumed bytes
    // to make progress.
    const auto fill = [&] {
        std::memmove(buffer.get(), buffer.get() + begin, end - begin);
        end -= begin;
        begin = 0;
        while (!atEnd && end < BufferSize) {
            const size_t got = in.readSome(buffer.get() + end, BufferSize - end);
            atEnd = got == 0;
            end += got;
        }
    };
    fill();
    // Looked for before parsing, as a parser fixed to UTF-8 would report a byte order mark of
    // UTF-16 merely as malformed XML.
    if (end >= 2 && ((buffer[0] == '\xFE' && buffer[1] == '\xFF') || (buffer[0] == '\xFF' && buffer[1] == '\xFE')))
        fail("UTF-16 の XML は読めません（基盤地図情報の UTF-8 のファイルを読みます）。",
             "the XML is in UTF-16; the import reads the survey's UTF-8 files");

    for (;;) {
        if (plain_) {
            // The tuple list's text, straight from the buffer.
            const std::string_view rest(buffer.get() + begin, end - begin);
            const DemTupleReader::Plain read = tuples_->readPlain(rest);
            plainLineEnds_ += std::count(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(read.taken), '\n');
            begin += read.taken;
            if (!read.cutOff && begin < end) {
                // Once cleared, the flag stays so until the next tuple list: what remains of this
                // one reaches DemTupleReader through text.
                plain_ = false;  // markup: the end tag, or something the parser decodes
            } else if (atEnd || (begin == 0 && end == BufferSize)) {
                // A full buffer of which nothing was consumed cannot be refilled, so handing it to
                // the parser also keeps the loop from running forever.
                plain_ = false;  // the parser reads the rest (and finds a file cut short)
            } else {
                // Keeps an incomplete tuple at the front of the buffer and reads on behind it.
                fill();
            }
            continue;
        }
        if (begin == end) {
            if (!atEnd) {
                fill();
                continue;
            }
            // The end of the stream was found after the last byte had been fed, so an empty final
            // piece tells expat to check that the elements are closed.
            feed(nullptr, 0, true);
            break;
        }
        // Markup, fed to the end of the next tag: when that tag opens a tuple
        // list, the parser has seen none of its text.
        const char* from = buffer.get() + begin;
        // A '>' inside a comment or an attribute value merely makes the piece shorter; expat
        // accepts input split anywhere.
        const void* close = std::memchr(from, '>', end - begin);
        const size_t n = close ? static_cast<size_t>(static_cast<const char*>(close) - from) + 1 : end - begin;
        begin += n;
        const bool final = atEnd && begin == end;
        feed(from, n, final);
        if (final) break;
    }
    return std::move(meshes_);
}

}  // namespace

// The stream's path becomes the name in error messages and the source of the meshes.
std::vector<DemMesh> readDemXml(ByteStream& in) {
    DemXmlReader reader(in.path());
    return reader.read(in);
}

}  // namespace tessel2::survey
