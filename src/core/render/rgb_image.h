#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessel2 {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A picture as the renderers draw it: width x height pixels, row by row from
// the top left. It leaves the core this way; the window shows it through a
// QImage and the command-line tool writes it with imageio.
static_assert(sizeof(Rgb) == 3, "pixels are packed R, G, B bytes");

// The face colour of the view and statistics windows behind their pictures,
// and the colour of their texts: the same on every desktop, light or dark,
// so that a window saved as a picture gives the same pixels everywhere.
inline constexpr Rgb WindowFaceColour{240, 240, 240};
inline constexpr Rgb WindowTextColour{0, 0, 0};

// The resolution a picture file records, in dots per metre: 100 dots per
// inch unless a screen says otherwise.
struct PictureResolution {
    int x = 3937, y = 3937;
};

class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height, Rgb fill = {255, 255, 255})
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgb* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    bool operator==(const RgbImage&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

}  // namespace tessel2
