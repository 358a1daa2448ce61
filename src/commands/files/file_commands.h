#pragma once

#include <optional>

#include "commands/frame/session.h"
#include "core/dataset/header.h"

namespace tessel2 {

// File > 開く(&O): reads a data file into the dataset and opens the Data View.
void FileOpenItemClick(Session& session);
// File Open of a file chosen outside the menu, as if chosen in its open dialog.
void OpenNamedDataFile(Session& session, const std::string& path);
// File Open once the file is chosen: reads it; a dataset still open is then
// closed (ReplaceOpenDataset; Cancel at its save question keeps it and drops
// the file read); the file becomes the dataset, opens the Data View, sets the
// menu and the caption, and joins the recent files.
void OpenDatasetFile(Session& session, const std::string& path);
// File > 上書き保存: writes the dataset to FilePath (which joins the recent files).
void FileSaveItemClick(Session& session);
// File > 名前を付けて保存(&A): asks for a name, then saves there (and that
// file joins the recent files).
void FileSaveAsItemClick(Session& session);

// Builds the Data View from the state. Filling its size fields rounds XSizeKm
// and YSizeKm to what FormatValue shows, and, as every field change does,
// sets Modified; the callers set Modified afterwards. The dataset's history
// starts afresh.
void OpenDataView(Session& session);

// Ask for a new file name and write WorkData as the result of `operation`
// (its name: "傾斜"), of the dataset's size or XCount2 by YCount2. A name that
// does not end in ".ts2" gets it appended. The status line then says where
// the result went ("傾斜を slope.ts2 に保存しました") and the file heads the
// recent files, to be opened from there. Return false when the user cancelled.
bool SaveResultFile(Session& session, const std::string& operation);
bool SaveResizedResultFile(Session& session, const std::string& operation);

// Second-file readers. Each asks for a data file, reads it into WorkData
// and the second header and gives the header of the file read. On a
// cancelled dialog, or a file that does not fit (message
// "要素数が一致しません。"), nothing, and nothing else changes; the drape and
// insert readers then also set DialogCancelled.
// LoadSecondFile: the file must have the dataset's counts.
[[nodiscard]] std::optional<Header> LoadSecondFile(Session& session);
// LoadDrapeFile: the dataset's counts divided by 1, 2, 4, 5, 8, 10 or 20 (the
// same on both axes); each file cell fills the block it covers.
std::optional<Header> LoadDrapeFile(Session& session);
// LoadInsertFile: any counts.
std::optional<Header> LoadInsertFile(Session& session);

}  // namespace tessel2
