/*
 * Runs the histogram and scattergram commands from the menu click to the finished window. A run
 * closes the earlier window of its kind, scans the value ranges, asks for the axes, counts the
 * cells and shows the drawing. Ranges and axis choices are kept in AppState, where both commands
 * write the same X axis and division fields, so a later run replaces what the other stored. The
 * open flags follow the windows, and the Edit menu follows which of them is active.
 */
#include "commands/stats/statistics_commands.h"

#include "commands/files/file_commands.h"
#include "core/dataset/format_value.h"
#include "core/render/range_scan.h"
#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"

namespace tessel2 {

namespace {

// The lowest and highest value of the cells that take part; the bounds keep
// what they held when no cell does.
void scanExtremes(const AppState& s, const Grid& grid, float& lowest, float& highest) {
    if (const auto r = scanRange(s, grid, {.mask = true})) {
        lowest = r->lowest;
        highest = r->highest;
    }
}

// A new run replaces the window of its kind.
void closeStatisticsWindow(Session& session, ViewKind kind, bool& open) {
    // The flag is the caller's own in AppState, passed by reference; clearing it here means a run
    // cancelled later leaves the window marked as closed.
    if (!open) return;
    session.ui.closeView(kind);
    open = false;
}

}  // namespace

void HistogramItemClick(Session& session) {
    AppState& s = session.s;
    closeStatisticsWindow(session, ViewKind::Histogram, s.HistogramOpen);
    s.DialogCancelled = false;
    {
        BusyCursor busy(session.ui);
        scanExtremes(s, s.Data, s.RangeMin, s.RangeMax);
        // Cleared until the classes are counted, so a run cancelled at the first dialog keeps no
        // count from an earlier one.
        s.MaxFrequency = 0;
    }

    const auto axis = session.ui.askHistogramAxis(FormatLabel(s.RangeMin), FormatLabel(s.RangeMax));
    if (!axis) {
        s.DialogCancelled = true;
        return;
    }
    // Stored before counting because countHistogram is given only the state. Cancelling the second
    // dialog leaves these values in place.
    s.AxisXMin = axis->AxisXMin;
    s.AxisXMax = axis->AxisXMax;
    s.ClassWidth = axis->ClassWidth;
    s.XDivisions = axis->XDivisions;
    HistogramCounts counts;
    {
        BusyCursor busy(session.ui);
        // Counted before the second dialog, which shows the highest frequency so that the user can
        // choose the top of the axis. The same counts are drawn afterwards.
        counts = countHistogram(s);
        s.MaxFrequency = counts.MaxFrequency;
    }

    const auto frequency = session.ui.askFrequencyAxis(maxFrequencyText(s.MaxFrequency));
    if (!frequency) {
        s.DialogCancelled = true;
        return;
    }
    s.FreqLimit = frequency->FreqLimit;
    s.YDivisions = frequency->YDivisions;

    BusyCursor busy(session.ui);
    session.ui.showStatisticsWindow(ViewKind::Histogram, drawHistogramWindow(s, counts));
    s.HistogramOpen = true;
    StatisticsViewActivated(session.Menu);
}

void ScattergramItemClick(Session& session) {
    AppState& s = session.s;
    s.DialogCancelled = false;
    closeStatisticsWindow(session, ViewKind::Scattergram, s.ScattergramOpen);

    session.ui.showMessage("第２の変数（縦軸）のファイルを開いてください。");
    // The old window is already closed by now, so giving up on the second file leaves no
    // scattergram open.
    if (!LoadSecondFile(session)) return;
    {
        BusyCursor busy(session.ui);
        scanExtremes(s, s.Data, s.RangeMin, s.RangeMax);
        // The second variable is read from WorkData, the grid that a stored viewshed also fills;
        // its range goes to Range2Min and Range2Max, apart from the first variable's.
        scanExtremes(s, s.WorkData, s.Range2Min, s.Range2Max);
    }

    const auto axes = session.ui.askScattergramAxes(
        {FormatLabel(s.RangeMin), FormatLabel(s.RangeMax), FormatLabel(s.Range2Min), FormatLabel(s.Range2Max)});
    if (!axes) {
        s.DialogCancelled = true;
        return;
    }
    s.AxisXMin = axes->AxisXMin;
    s.AxisXMax = axes->AxisXMax;
    s.AxisYMin = axes->AxisYMin;
    s.AxisYMax = axes->AxisYMax;
    s.XDivisions = axes->XDivisions;
    s.YDivisions = axes->YDivisions;

    BusyCursor busy(session.ui);
    session.ui.showStatisticsWindow(ViewKind::Scattergram, drawScattergramWindow(s, countDensity(s)));
    s.ScattergramOpen = true;
    StatisticsViewActivated(session.Menu);
}

namespace {

// A window closed while another was active (a new run replaces it) leaves
// the Edit menu to that one.
void statisticsFormClose(Session& session, ViewKind kind, bool& open) {
    open = false;
    if (session.ui.activeView() == kind) StatisticsViewDeactivated(session.Menu);
}

}  // namespace

void HistogramFormClose(Session& session) { statisticsFormClose(session, ViewKind::Histogram, session.s.HistogramOpen); }

void ScattergramFormClose(Session& session) {
    statisticsFormClose(session, ViewKind::Scattergram, session.s.ScattergramOpen);
}

void StatisticsFormActivate(Session& session) { StatisticsViewActivated(session.Menu); }
void StatisticsFormDeactivate(Session& session) { StatisticsViewDeactivated(session.Menu); }

}  // namespace tessel2
