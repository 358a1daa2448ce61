#include "app/dialogs/dialog_widths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace tessel2 {

namespace {

// The space kept between a text and the dialog's right edge.
constexpr int RightMargin = 8;

bool showsText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return !button->text().isEmpty();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) return !box->title().isEmpty();
    return false;
}

// The rightmost edge of the widgets showing texts, with the margin after it.
int textsWidth(const QWidget& dialog) {
    int width = 0;
    for (const QWidget* widget : dialog.findChildren<QWidget*>())
        if (widget->isVisibleTo(&dialog) && showsText(*widget))
            width = std::max(width, widget->mapTo(&dialog, QPoint(widget->width(), 0)).x() + RightMargin);
    return width;
}

// Applies the rule to each dialog as it shows and as its layout changes: the
// dialog handles the event first (a message box takes its size then), and the
// rule widens it after.
class DialogWidthRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::LayoutRequest) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || (event->type() == QEvent::LayoutRequest && !dialog->isVisible()))
            return false;
        static_cast<QObject*>(dialog)->event(event);
        fitDialogWidth(*dialog);
        return true;
    }
};

}  // namespace

int captionWidth(const QString& caption, const QFont& windowFont) {
    int width = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont), windowFont}) {
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int barHeight = 2 * metrics.height();
        width = std::max(width, metrics.horizontalAdvance(caption) + 2 * barHeight);
    }
    return width;
}

void fitDialogWidth(QWidget& dialog) {
    int need = textsWidth(dialog);
    if (!dialog.windowFlags().testFlag(Qt::FramelessWindowHint))
        need = std::max(need, captionWidth(dialog.windowTitle(), dialog.font()));
    const int wider = need - dialog.width();
    if (wider <= 0) return;
    const QPoint place = dialog.pos();
    if (dialog.minimumWidth() == dialog.maximumWidth())
        dialog.setFixedWidth(need);
    else
        dialog.setMinimumWidth(need);
    dialog.move(place.x() - wider / 2, place.y());
}

void fitDialogsAsTheyShow(QApplication& application) {
    application.installEventFilter(new DialogWidthRule(&application));
}

}  // namespace tessel2
