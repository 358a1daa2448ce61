#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// The 演算(&O) menu. Every operation computes its result into WorkData and
// the result's names, announces the save with a message and writes a new
// data file (SaveResultFile or SaveResizedResultFile); the dataset stays as it
// was, apart from the border cells of Data and, for arbitrary resampling,
// HeaderFlag.

// 平滑化(&S), 起伏量(&R), 傾斜(&G), 斜面方位(&A), ラプラシアン(&L).
void OpeSmoothItemClick(Session& session);
void OpeReliefEnergyItemClick(Session& session);
void OpeGradientItemClick(Session& session);
void OpeAspectItemClick(Session& session);
void OpelapItemClick(Session& session);

// 一点からの距離(&D): while the Plane View is the active window, asks for a
// click on it and arms DistancePickMode.
void OpeDistanceItemClick(Session& session);
// The click in pick mode: distances in km from (xKm, yKm) (origin at the top
// left corner of cell [1][1], y downwards), the save message, then the
// result file. Ends the pick mode, also when the user cancels the save.
void SaveDistanceFromPoint(Session& session, float xKm, float yKm);

// リサンプル(&W): ２分の１（数量）, 任意（数量）, ２分の１（カテゴリー）.
void OpeResample2ItemClick(Session& session);
void OpeResample2ArbItemClick(Session& session);
void OpeResample2CatItemClick(Session& session);

// ルックアップ(&T).
void OpeLookupItemClick(Session& session);

// 算術演算(&C).
void OpeAddVarItemClick(Session& session);
void OpeAddConItemClick(Session& session);
void OpeSubtractVarItemClick(Session& session);
void OpeSubtractConItemClick(Session& session);
void OpeMultiplyVarItemClick(Session& session);
void OpeMultiplyConItemClick(Session& session);
void OpeDivideItemClick(Session& session);
void OpePercentItemClick(Session& session);

}  // namespace tessel2
