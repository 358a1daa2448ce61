/*
 * Supplies the child controls and pointer reporting that view windows are assembled from. A
 * PictureBox takes an image's size and turns Qt mouse events into signals in picture pixels;
 * showCellsUnderPointer connects those signals to the status line through the grid. The label
 * helpers measure with the font inherited from the parent, so a window sets its font before
 * calling them. LegendControls creates its labels hidden, and show() later places, fills and
 * stacks the ones a legend names.
 */
#include "app/views/view_controls.h"

#include <QMouseEvent>

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "commands/frame/status_line.h"
#include "core/render/plane_maps.h"
#include "imageio/qimage_pixels.h"

namespace tessel2 {

PictureBox::PictureBox(QWidget* parent, const char* name, int left, int top, const RgbImage& image) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(left, top);
    setImage(image);
}

void PictureBox::setImage(const RgbImage& image) {
    resize(image.width(), image.height());
    setPixmap(QPixmap::fromImage(toQImage(image)));
}

// While a button is held Qt keeps sending events to the pressed widget, so a release outside the
// picture can report negative positions or ones beyond its size.
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseUp(p.x(), p.y(), event->button());
    QLabel::mouseReleaseEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit pointerMoved(p.x(), p.y());
    QLabel::mouseMoveEvent(event);
}

void PictureBox::leaveEvent(QEvent* event) {
    emit pointerLeft();
    QLabel::leaveEvent(event);
}

// The grid is copied into the connection, but mainForm is held by reference and must outlive the
// picture.
void showCellsUnderPointer(PictureBox* picture, TMainForm& mainForm, const MapGrid& grid,
                           std::function<std::string()> viewText) {
    // Calling an empty std::function throws, so a view without text of its own gives an empty
    // string.
    const auto ownText = [viewText] { return viewText ? viewText() : std::string(); };
    // Without tracking, Qt sends moves only while a button is held.
    picture->setMouseTracking(true);
    QObject::connect(picture, &PictureBox::pointerMoved, picture, [&mainForm, grid, ownText](int x, int y) {
        if (const auto cell = cellAtMapPixel(grid, x, y))
            PointerOverCell(mainForm.session(), cell->x, cell->y, ownText());
        else
            PointerLeftCells(mainForm.session(), ownText());
    });
    // Off the picture the line is the active window's again (a 3-D view's
    // light and eye stay there while it is active).
    QObject::connect(picture, &PictureBox::pointerLeft, picture,
                     [&mainForm] { PointerLeftCells(mainForm.session(), mainForm.activeViewStatusText()); });
}

void paintInWindowColours(QWidget* window) {
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, QColor(WindowFaceColour.r, WindowFaceColour.g, WindowFaceColour.b));
    colours.setColor(QPalette::WindowText, QColor(WindowTextColour.r, WindowTextColour.g, WindowTextColour.b));
    window->setPalette(colours);
    // The fill paints the Window colour even when the widget is embedded in another, where it
    // would otherwise show the parent's background.
    window->setAutoFillBackground(true);
}

QLabel* fixedLabel(QWidget* parent, const char* name, int left, int top, int width, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(left, top, width, l->fontMetrics().height());
    l->setAlignment(align | Qt::AlignTop);
    return l;
}

QLabel* textLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->adjustSize();
    l->move(left, top);
    return l;
}

QLabel* rightAlignedLabel(QWidget* parent, const char* name, int right, int top, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->adjustSize();
    // With right at 736 and a text 40 pixels wide, the label starts at 696 and covers columns 696
    // to 735.
    l->move(right - l->width(), top);
    return l;
}

LegendControls::LegendControls(QWidget* parent, int boxLeft, int textLeft) {
    for (int k = 0; k < 15; ++k) {
        shpCatBox[k] = new QLabel(parent);
        // Two decimal digits, zero-filled: k = 7 gives shpCatBox07.
        shpCatBox[k]->setObjectName(QString("shpCatBox%1").arg(k, 2, 10, QChar('0')));
        shpCatBox[k]->setGeometry(boxLeft, legendRowTop(k), 25, 25);
        shpCatBox[k]->setAutoFillBackground(true);
        shpCatBox[k]->hide();
        lblCat[k] = new QLabel(parent);
        lblCat[k]->setObjectName(QString("lblCat%1").arg(k, 2, 10, QChar('0')));
        lblCat[k]->move(textLeft, legendRowTop(k));
        lblCat[k]->hide();
    }
}

// Numbers in the legend index the arrays directly, so each must lie from 0 to 14.
void LegendControls::show(const BoxLegend& legend) {
    for (const LegendBox& b : legend.boxes) {
        QLabel* box = shpCatBox[b.number];
        box->setGeometry(b.left, b.top, b.width, b.height);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, QColor(b.colour.r, b.colour.g, b.colour.b));
        box->setPalette(palette);
        box->show();
    }
    for (const LegendText& t : legend.texts) {
        QLabel* label = lblCat[t.number];
        label->setText(qs(t.text));
        label->adjustSize();
        label->move(t.left, t.top);
        label->show();
    }
    // Later boxes lie over earlier ones where they overlap, as they were drawn.
    for (QLabel* box : shpCatBox) box->raise();
    // Raised after the boxes, so a text that overlaps a box stays readable.
    for (QLabel* text : lblCat) text->raise();
}

}  // namespace tessel2
