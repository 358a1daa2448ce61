#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// 描画 > レリーフ(&R) and 描画 > サーフェス(&S): the relief and the surface
// draped with a second variable, its classes, categories or a picture. Each
// replaces its view; every cancel leaves none.
// 画像をドレープ(&I):
void DrawReliefDrapeImageItemClick(Session& session);
void DrawSurfaceDrapeImageItemClick(Session& session);
// 変数をドレープ(&D) > スペクトルカラー(&S) (asks about missing values),
// スペクトルカラー（円環） (reuses the last answer), ニューエイジ(&N):
void DrawReliefDrapeItemClick(Session& session);
void DrawReliefDrapeSHItemClick(Session& session);
void DrawReliefDrapeNewAgeItemClick(Session& session);
void DrawSurfaceDrapeItemClick(Session& session);
void DrawSurfaceDrapeSHItemClick(Session& session);
void DrawSurfaceDrapeNewAgeItemClick(Session& session);
// 変数をドレープ（階級区分）(&G) > スペクトルカラー(&S), ニューエイジ(&N):
void DrawReliefDrapeClassSpeItemClick(Session& session);
void DrawReliefDrapeClassNewAgeItemClick(Session& session);
void DrawSurfaceDrapeClassSpeItemClick(Session& session);
void DrawSurfaceDrapeClassNewAgeItemClick(Session& session);
// カテゴリー変数をドレープ(&C):
void DrawReliefCatDrapeItemClick(Session& session);
void DrawSurfaceCatDrapeItemClick(Session& session);

}  // namespace tessel2
