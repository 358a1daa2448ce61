#pragma once

#include <string>

#include "commands/frame/session.h"

namespace tessel2 {

// The file title of a dataset made by File New.
inline constexpr const char* UntitledFileTitle = "Untitled.ts2";
// The label of the New Data dialog when File New shows it.
inline constexpr const char* NewDataLabel = "新規データの要素数を入力してください。";

// File > 新規作成(&N): an all-zero dataset of the counts the user enters,
// 10 km by 10 km, unnamed, "Untitled.ts2" in the current folder, modified.
void FileNewItemClick(Session& session);
// File > 閉じる(&C): asks the Data View's save question first; Cancel there
// stops File Close before anything is closed. Otherwise closes the views and
// the Data View and returns to the no-dataset state.
void FileCloseItemClick(Session& session);
// The step before an opened or imported file becomes the dataset: a dataset
// still open (a file dropped on the window, a recent file) is closed as File
// Close closes it, save question first. False when the user kept it (Cancel
// there): the new file is not opened. ClosingDataset is false afterwards.
bool ReplaceOpenDataset(Session& session);
// File > 終了(&X): closes the main window, which asks the Data View first.
void FileExitItemClick(Session& session);
// ﾍﾙﾌﾟ > ﾊﾞｰｼﾞｮﾝ情報(&A).
void HelpAboutItemClick(Session& session);
// ﾍﾙﾌﾟ > 使い方(&U): the user's guide the program ships, in the desktop's
// browser; a message when it is not where it is installed or the desktop
// cannot show it.
void HelpGuideItemClick(Session& session);

// The main window's close query: true when it may close (the Data View, if
// open, was closed; its save question may keep it open).
bool MainFormCloseQuery(Session& session);

// The open flag of a view kind (PlaneMapOpen, ReliefOpen, ...).
bool& viewOpenFlag(AppState& s, ViewKind kind);
// Closes the open views in the order Plane View, Relief View, Surface View,
// Histogram, Scattergram, Profile and clears their flags.
void closeViews(Session& session);

}  // namespace tessel2
