#pragma once

// What the picture layer asks of Qt's GUI library, and the only thing the Qt
// module (src/imageio/module, the one piece of the picture layer linked with
// Qt) and the rest of the program share. Pictures are written without Qt;
// reading a picture and painting text need it, and the module that does so
// is loaded on the first such call: the batch tool then loads Qt's GUI
// library and the forty-odd libraries behind it only for the commands that
// read a picture or draw text, not at the start of every command.
//
// Only standard types and the program's plain picture types cross. A
// picture Qt cannot read throws std::runtime_error carrying Qt's reason;
// what Qt's readers say on the way reaches no stderr. (PNG pictures are read
// without Qt: png_reader.h.)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/render/legends.h"
#include "core/render/picture_text.h"
#include "core/render/rgb_image.h"
#include "core/stats/statistics_picture.h"
#include "imageio/window_pictures.h"

namespace tessel2::imageio::port {

struct Size {
    int width = 0, height = 0;
};

// Texts measured and drawn in the windows' proportional font, for the
// pictures that place their texts themselves.
class TextPainter {
public:
    virtual TextSize measure(const std::string& text, int pixels) = 0;
    virtual void draw(RgbImage& picture, const std::vector<PictureText>& texts) = 0;

protected:
    ~TextPainter() = default;
};

class QtPictures {
public:
    // Decodes a picture held in memory.
    virtual RgbImage decode(std::string_view bytes) = 0;
    // The size a picture's reader tells without decoding its pixels, from
    // the picture in memory or from its file.
    virtual Size size(std::string_view bytes) = 0;
    virtual Size fileSize(const std::string& path) = 0;

    // The pictures with text, painted as the windows paint them (see window_pictures.h).
    virtual RgbImage paintStatisticsWindow(const StatisticsPicture& picture) = 0;
    virtual RgbImage paintBoxLegend(const BoxLegend& legend, int left, int clientWidth, int textPixels,
                                    int firstTextPixels) = 0;
    virtual RgbImage paintLegendRow(const RgbImage& strip, int stripLeft, int stripTop, int top, int bottom,
                                    int clientWidth, const std::vector<RowLabel>& labels) = 0;
    // Runs `work` with a painter of texts: one session of Qt's GUI library
    // for the measuring and the drawing of one picture.
    virtual void paintTexts(const std::function<void(TextPainter&)>& work) = 0;

protected:
    ~QtPictures() = default;
};

// The module's one entry point, looked up by this name.
inline constexpr const char* EntryPoint = "tessel2_qt_pictures";
using Entry = QtPictures& (*)();

// The module, loaded on the first call, then kept. Throws Error when it cannot be loaded.
QtPictures& qtPictures();

}  // namespace tessel2::imageio::port
