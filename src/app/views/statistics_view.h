#pragma once

#include <QLabel>
#include <string>
#include <vector>

#include "app/frame/child_form.h"
#include "core/stats/statistics_picture.h"

namespace tessel2 {

// The common frame of the Histogram and the Scattergram windows: a fixed
// client area of 639 x 440 with the plot at (232, 8) and a label control for
// every label of the picture, named and placed as the picture says. Drawn
// once by its command; activating it makes its picture savable again and its
// numbers (the picture's table) copyable. The picture's read-out, if any,
// stands under that layout and is no part of the window's picture (Save
// Picture). The pointer resting on a column of the plot that has a tip (a
// histogram's class) shows the tip.
class StatisticsView : public ChildForm {
    Q_OBJECT
public:
    // `plotName` names the plot's picture control ("imgHistogram").
    StatisticsView(TMainForm& mainForm, const StatisticsPicture& picture, const QString& caption,
                   const char* plotName);

    QLabel* plot() const { return plot_; }
    // The label control of that name ("lblVdiv4"), or nullptr.
    QLabel* label(const QString& name) const;
    // What 編集 > ｺﾋﾟｰ copies while the window is active.
    const std::string& table() const { return table_; }

    void FormActivate() override;
    void FormDeactivate() override;
    // The client area of the layout without the read-out under it.
    QRect pictureRect() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* plot_;
    std::string table_;
    std::vector<ColumnTip> tips_;
};

// The Histogram window (ViewKind::Histogram).
class TfrmHistogram : public StatisticsView {
    Q_OBJECT
public:
    TfrmHistogram(TMainForm& mainForm, const StatisticsPicture& picture);
    void FormClose() override;
};

// The Scattergram window (ViewKind::Scattergram).
class TfrmScattergram : public StatisticsView {
    Q_OBJECT
public:
    TfrmScattergram(TMainForm& mainForm, const StatisticsPicture& picture);
    void FormClose() override;
};

}  // namespace tessel2
