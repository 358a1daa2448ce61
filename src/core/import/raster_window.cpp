/*
 * Chooses which part of a large raster becomes the grid and prepares the header values for it.
 * wholeRasterWindow takes the reduction from fittingReduction and leaves the placing to
 * centredWindow, while checkWindow tests a window that was given from elsewhere. Sizes and
 * positions stay in 64-bit integers. setGroundExtents and headerText work independently of the
 * window functions and serve the header.
 */
#include "core/import/raster_window.h"

#include <algorithm>
#include <cmath>

#include "core/dataset/grid.h"
#include "core/text/cp932.h"
#include "core/text/utf8.h"

namespace tessel2 {

namespace {

std::string str(long long n) { return std::to_string(n); }

}  // namespace

int fittingReduction(long long rasterWidth, long long rasterHeight) {
    const long long largest = std::max(rasterWidth, rasterHeight);
    // Division rounded up: 3000 cells give 4199 / 1200 = 3, and exactly 1200 give 1. An empty
    // raster still gets 1, so the result can be used as a divisor.
    return static_cast<int>(std::max(1LL, (largest + MaxGridCount - 1) / MaxGridCount));
}

RasterWindow wholeRasterWindow(long long rasterWidth, long long rasterHeight, const std::string& path) {
    return centredWindow(rasterWidth, rasterHeight, rasterWidth / 2, rasterHeight / 2,
                         fittingReduction(rasterWidth, rasterHeight), path);
}

RasterWindow centredWindow(long long rasterWidth, long long rasterHeight, long long col, long long row, int reduce,
                           const std::string& path) {
    // Tested first because the block count below divides by it.
    if (reduce < 1) throw Error("縮小率は 1 以上の整数で与えてください。", path + ": the reduction must be 1 or more");
    if (col < 0 || col >= rasterWidth || row < 0 || row >= rasterHeight)
        throw OutsideDataError("指定された中心がラスタの範囲にありません。",
                               path + ": the centre (" + str(col) + ", " + str(row) + ") lies outside the raster of " +
                                   str(rasterWidth) + " x " + str(rasterHeight) + " cells (columns and rows from 0)");
    // Along one axis: whole blocks, centred, then moved inside the raster.
    const auto place = [reduce](long long size, long long centre, long long& start, long long& length) {
        // Size 5000, reduce 3 and centre 100 give 1200 blocks and a length of 3600; the start of
        // -1700 is moved to 0. The length never exceeds the size, so the upper limit of the clamp
        // is not negative.
        const long long blocks = std::min<long long>(MaxGridCount, size / reduce);
        length = blocks * reduce;
        start = std::clamp(centre - length / 2, 0LL, size - length);
    };
    RasterWindow w;
    w.reduce = reduce;
    place(rasterWidth, col, w.col, w.width);
    place(rasterHeight, row, w.row, w.height);
    // Happens when the reduction is larger than a side of the raster, which leaves zero whole
    // blocks.
    if (w.width == 0 || w.height == 0)
        throw Error("縮小率 " + str(reduce) + " ではラスタ（" + str(rasterWidth) + " × " + str(rasterHeight) +
                        " セル）に 1 セルも残りません。",
                    path + ": a reduction of " + str(reduce) + " leaves no cell of the raster of " + str(rasterWidth) + " x " +
                        str(rasterHeight));
    return w;
}

void checkWindow(const RasterWindow& w, long long rasterWidth, long long rasterHeight, const std::string& path) {
    if (w.reduce < 1) throw Error("縮小率は 1 以上の整数で与えてください。", path + ": the reduction must be 1 or more");
    // Compared with the size minus the window rather than by adding position and window, so that
    // huge positions cannot overflow. The tests for width and height below 1 come first.
    if (w.col < 0 || w.row < 0 || w.width < 1 || w.height < 1 || w.col > rasterWidth - w.width ||
        w.row > rasterHeight - w.height)
        throw OutsideDataError("指定された範囲がラスタの範囲にありません。",
                               path + ": the window of " + str(w.width) + " x " + str(w.height) + " cells from column " +
                                   str(w.col) + ", row " + str(w.row) + " does not lie in the raster of " +
                                   str(rasterWidth) + " x " + str(rasterHeight) + " cells");
    // The same division as xCount() and yCount(), but kept in 64 bits so that an oversized count
    // is refused before it could be narrowed to int.
    const long long nx = w.width / w.reduce, ny = w.height / w.reduce;
    if (nx < 1 || ny < 1 || nx > MaxGridCount || ny > MaxGridCount)
        throw Error("範囲 " + str(w.width) + " × " + str(w.height) + " を縮小率 " + str(w.reduce) + " で縮めると " +
                        str(nx) + " × " + str(ny) + " セルになります。1～1200 × 1～1200 セルになるように与えてください。",
                    path + ": a window of " + str(w.width) + " x " + str(w.height) + " cells reduced by " +
                        str(w.reduce) + " gives " + str(nx) + " x " + str(ny) + " cells; the grid takes 1..1200 on each axis");
}

void setGroundExtents(Header& h, double cellWidth, double cellHeight, CellUnit unit, double toBase,
                      double centreLatitude) {
    // XCount and YCount must already be set in the header.
    const long double width = static_cast<long double>(cellWidth) * toBase * h.XCount;
    const long double height = static_cast<long double>(cellHeight) * toBase * h.YCount;
    if (unit == CellUnit::Linear) {
        h.XSizeKm = static_cast<float>(width / 1000);
        h.YSizeKm = static_cast<float>(height / 1000);
    } else {
        // Only the width depends on latitude, as parallels shorten towards the poles. Both results
        // are rounded here, unlike those of the linear branch.
        h.XSizeKm = roundToHundredths(arcKm(width, centreLatitude));
        h.YSizeKm = roundToHundredths(arcKm(height));
    }
}

std::string headerText(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        const size_t n = utf8SequenceLength(utf8);
        // A length of 0 marks bytes that are not UTF-8; one byte is taken then, so that the loop
        // always advances.
        const std::string_view character = utf8.substr(0, std::max<size_t>(n, 1));
        utf8.remove_prefix(character.size());
        const unsigned char first = static_cast<unsigned char>(character[0]);
        // The two-byte case covers U+0080 to U+009F, encoded as C2 80 to C2 9F. Each control
        // character gives its own blank, so a CR LF pair becomes two.
        const bool control = first < 0x20 || first == 0x7F ||
                             (n == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
        if (control)
            text += ' ';
        else if (n == 0 || !utf8ToCp932(character))
            text += '?';
        else
            text += character;
    }
    return text;
}

}  // namespace tessel2
