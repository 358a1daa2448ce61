#pragma once

#include <QLabel>
#include <array>
#include <functional>
#include <string>

#include "core/render/legends.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The controls the view windows share: pictures, labels in fixed places,
// and the column of class or category boxes beside a picture.

// A picture control: shows an image at its own size, pixel (0, 0) at its
// corner, and reports mouse button releases with the pixel position within it
// and the button; once something follows the pointer over it, its moves too.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const char* name, int left, int top, const RgbImage& image = {});

    void setImage(const RgbImage& image);

signals:
    void mouseUp(int x, int y, Qt::MouseButton button);
    void pointerMoved(int x, int y);
    void pointerLeft();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class TMainForm;
struct MapGrid;

// The main window's status line follows the pointer over a map picture (a
// plane map, a relief) drawn over `grid`: the cell under it while it is on a
// cell, nothing once it leaves; a view with a text of its own on the line
// (the relief's light) gives it as `viewText`, shown after the cell and
// alone over the picture's margins.
void showCellsUnderPointer(PictureBox* picture, TMainForm& mainForm, const MapGrid& grid,
                           std::function<std::string()> viewText = {});

// The window's face and text in WindowFaceColour and WindowTextColour, not
// the desktop's palette: the window as a picture is the same everywhere.
void paintInWindowColours(QWidget* window);

// A label of fixed width at (left, top), one line high.
QLabel* fixedLabel(QWidget* parent, const char* name, int left, int top, int width,
                   Qt::Alignment align = Qt::AlignLeft);
// A label sized to its text at (left, top).
QLabel* textLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
// A label sized to its text whose right edge stays at `right`.
QLabel* rightAlignedLabel(QWidget* parent, const char* name, int right, int top, const QString& text);

// shpCatBox00 ... shpCatBox14 and lblCat00 ... lblCat14, hidden until a
// legend uses them: boxes in a column at `boxLeft`, texts at `textLeft`.
struct LegendControls {
    std::array<QLabel*, 15> shpCatBox{};
    std::array<QLabel*, 15> lblCat{};

    LegendControls(QWidget* parent, int boxLeft, int textLeft);
    // Places, colours and shows the boxes and texts of the legend.
    void show(const BoxLegend& legend);
};

}  // namespace tessel2
