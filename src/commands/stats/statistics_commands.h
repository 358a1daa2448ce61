#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// 統計(&S) > ﾋｽﾄｸﾞﾗﾑ(&H): counts the cells that take part into equal value
// classes and shows them as bars in the Histogram window.
void HistogramItemClick(Session& session);
// 統計(&S) > 散布図(&S): the density of the value pairs of the dataset and a
// second data file of the same size, in the Scattergram window.
void ScattergramItemClick(Session& session);

// The statistics windows' own events. Closed or deactivated, the Edit menu
// goes back to what the Data View makes of it.
void HistogramFormClose(Session& session);
void ScattergramFormClose(Session& session);
// Either window activated: its picture can be saved again and its numbers
// copied (編集 > ｺﾋﾟｰ).
void StatisticsFormActivate(Session& session);
void StatisticsFormDeactivate(Session& session);

}  // namespace tessel2
