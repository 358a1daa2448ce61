#pragma once

#include <string>

#include "core/import/import_result.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// A picture fits a dataset when neither side exceeds MaxGridCount pixels.
bool pictureFitsGrid(long long width, long long height);

// A picture too large for a dataset; its Japanese text is the program's
// message for it.
class PictureTooLargeError : public Error {
public:
    using Error::Error;
};
// Throws PictureTooLargeError naming the picture and its size unless it fits.
void checkPictureFitsGrid(long long width, long long height, const std::string& name);

// A picture as a dataset: one cell per pixel, row 1 at the top, the value the
// pixel's grey level trunc((R + G + B) / 3); 100 m per pixel; unmasked (the
// mask cleared). It is named after no file: "Untitled.ts2" in `folder`.
ImportResult pictureDataset(const RgbImage& picture, const std::string& folder);

}  // namespace tessel2
