/*
 * Builds a statistics window once from a finished picture and keeps only what later events need.
 * The constructor sets the font, sizes the window, then creates the plot and label controls, whose
 * geometry depends on that font. Tooltip events on the plot pass through an event filter that
 * looks up the tip for the pointer's column. Activation, deactivation and closing run session
 * commands through the main form, and the two subclasses differ only in caption, plot name and
 * closing command.
 */
#include "app/views/statistics_view.h"

#include <QFrame>
#include <QHelpEvent>
#include <QToolTip>

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/view_controls.h"
#include "commands/stats/statistics_commands.h"
#include "core/stats/statistics_picture.h"
#include "imageio/qimage_pixels.h"

namespace tessel2 {

namespace {

// Centre leaves the switch by break and there is no default, so a compiler can warn when a new
// alignment is added.
Qt::Alignment qtAlignment(LabelAlignment alignment) {
    switch (alignment) {
    case LabelAlignment::Left: return Qt::AlignLeft;
    case LabelAlignment::Right: return Qt::AlignRight;
    case LabelAlignment::Centre: break;
    }
    return Qt::AlignHCenter;
}

}  // namespace

StatisticsView::StatisticsView(TMainForm& mainForm, const StatisticsPicture& picture, const QString& caption,
                               const char* plotName)
    : ChildForm(mainForm), table_(picture.table), tips_(picture.tips) {
    setWindowTitle(caption);
    // Set before the labels are made: they inherit this font, and their widths and heights below
    // are measured with it.
    setFont(windowFont(ProportionalFontName, 12));
    // The read-out, when there is one, lies under the picture's area.
    const bool readout = !picture.readout.empty();
    setFixedSize(StatisticsClientWidth, StatisticsClientHeight + (readout ? ReadoutHeight : 0));
    // The face colour and black text, the same on every desktop, so that
    // Save Picture and tessel2-cli give the same pixels.
    paintInWindowColours(this);

    plot_ = new QLabel(this);
    plot_->setObjectName(plotName);
    plot_->setGeometry(PlotLeft, PlotTop, PlotSize, PlotSize);
    plot_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plot_->setPixmap(QPixmap::fromImage(toQImage(picture.plot)));
    plot_->installEventFilter(this);

    for (const auto* labels : {&picture.labels, &picture.readout})
        for (const WindowLabel& l : *labels) {
            auto* label = new QLabel(this);
            label->setObjectName(qs(l.name));
            // QLabel would otherwise guess the format, and a text that looks like markup would be
            // rendered as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setText(qs(l.text));
            label->setAlignment(qtAlignment(l.alignment) | Qt::AlignTop);
            // The read-out's figures can be selected and copied one by one.
            if (labels == &picture.readout) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            const LabelBox box = placeLabel(l, label->fontMetrics().horizontalAdvance(label->text()));
            label->setGeometry(box.left, l.top, box.width, label->fontMetrics().height());
        }
    if (readout) {
        auto* rule = new QFrame(this);
        rule->setObjectName("ReadoutRule");
        rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        // Starts on the first pixel row below pictureRect(), so the rule stays out of the saved
        // picture, with 8 pixels free at each side.
        rule->setGeometry(8, StatisticsClientHeight, StatisticsClientWidth - 16, 2);
    }
}

QRect StatisticsView::pictureRect() const { return {0, 0, StatisticsClientWidth, StatisticsClientHeight}; }

QLabel* StatisticsView::label(const QString& name) const {
    return findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
}

void StatisticsView::FormActivate() { mainForm().run(StatisticsFormActivate); }
void StatisticsView::FormDeactivate() { mainForm().run(StatisticsFormDeactivate); }

bool StatisticsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_ && event->type() == QEvent::ToolTip) {
        // The position is relative to the plot, and the pixmap is aligned to its left edge, so x
        // is the picture's column.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const ColumnTip* tip = columnTipAt(tips_, help->pos().x()))
            QToolTip::showText(help->globalPos(), qs(tip->text), plot_);
        else
            QToolTip::hideText();
        // Handled here even without a tip, so the label's own tooltip handling does not run.
        return true;
    }
    return ChildForm::eventFilter(watched, event);
}

TfrmHistogram::TfrmHistogram(TMainForm& mainForm, const StatisticsPicture& picture)
    : StatisticsView(mainForm, picture, "Histogram", "imgHistogram") {}

void TfrmHistogram::FormClose() { mainForm().run(HistogramFormClose); }

TfrmScattergram::TfrmScattergram(TMainForm& mainForm, const StatisticsPicture& picture)
    : StatisticsView(mainForm, picture, "Scattergram", "imgScattergram") {}

void TfrmScattergram::FormClose() { mainForm().run(ScattergramFormClose); }

}  // namespace tessel2
