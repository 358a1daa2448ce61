/*
 * Checks a picture's size against the grid limit and converts its pixels to grey values in a new
 * dataset. pictureDataset makes no size check of its own, so checkPictureFitsGrid belongs before
 * it.
 */
#include "core/import/picture_import.h"

#include "core/dataset/grid.h"

namespace tessel2 {

bool pictureFitsGrid(long long width, long long height) { return width <= MaxGridCount && height <= MaxGridCount; }

void checkPictureFitsGrid(long long width, long long height, const std::string& name) {
    if (pictureFitsGrid(width, height)) return;
    throw PictureTooLargeError("1200×1200ピクセルより大きな画像を開くことはできません。",
                               name + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels; pictures larger than 1200 x 1200 cannot be imported");
}

ImportResult pictureDataset(const RgbImage& picture, const std::string& folder) {
    const int w = picture.width(), h = picture.height();
    ImportResult r = newImportResult(w, h, ImportMask::ClearMask, "濃度", "ｸﾞﾚｲｽｹｰﾙ値");
    for (int y = 0; y < h; ++y) {
        const Rgb* pixels = picture.row(y);
        // Picture rows count from 0 and grid rows from 1.
        const std::span<float> cells = r.cells.row(y + 1).values;
        // The sum is an int, so the division drops the remainder: 255, 254 and 254 give 763 / 3 =
        // 254.
        for (int x = 0; x < w; ++x) cells[static_cast<size_t>(x)] = static_cast<float>((pixels[x].r + pixels[x].g + pixels[x].b) / 3);
    }
    Header& header = r.header;
    header.RegionName = "画像";
    header.XSizeKm = static_cast<float>(w / 10.0L);
    header.YSizeKm = static_cast<float>(h / 10.0L);
    r.fileTitle = "Untitled.ts2";
    // An empty folder gets no slash, which would otherwise point the path at the root directory.
    r.filePath = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + r.fileTitle;
    return r;
}

}  // namespace tessel2
