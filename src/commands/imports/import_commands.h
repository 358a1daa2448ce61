#pragma once

#include <functional>
#include <optional>
#include <string>

#include "commands/frame/session.h"
#include "core/import/import_result.h"

namespace tessel2 {

// The steps every import runs around its reader.
// BeginImport: ClosingDataset := false, then the open dialog with the
// import's filter (or the file named from outside, Session::NamedFile); the
// chosen file, or nothing when the user cancelled.
std::optional<std::string> BeginImport(Session& session, const char* filter);
// FinishImport: a dataset still open is closed first (ReplaceOpenDataset:
// Cancel at its save question drops the result); the result becomes the
// dataset (header, Data, mask, FilePath, FileTitle); the Data View, the
// dataset menus (File Save only where saving is allowed, the mask items as
// the result's mask), the open dialog's filter back to data files, the
// caption, Modified false, DataViewOpen; the file read joins the recent
// files; then the result's notices as messages.
void FinishImport(Session& session, const ImportResult& result, bool saveAllowed);
// The window imports: `read` cuts the window out; a window outside the file
// ends the command with the range message in a box of its own (caption
// "Tessel2", error icon), else FinishImport without saving allowed.
void FinishWindowImport(Session& session, const std::function<ImportResult()>& read);

// File > インポート(&I) > ...
void ImportGSI50ItemClick(Session& session);
void ImportGSI250ItemClick(Session& session);
void ImportGSI1000ItemClick(Session& session);
void ImportGSI5ItemClick(Session& session);
void ImportDDIItemClick(Session& session);
void ImportGSI_LU100ItemClick(Session& session);
void ImportGtopo30ItemClick(Session& session);
void ImportGlccItemClick(Session& session);
void ImportSrtmItemClick(Session& session);
void ImportBMPItemClick(Session& session);

// What the centre dialogs show for a tile (range labels and proposed entries).
Gtopo30DialogTexts gtopo30DialogTexts(const Gtopo30Tile& tile);
Gtopo30DialogTexts glccDialogTexts();
SrtmDialogTexts srtmDialogTexts(const SrtmTile& tile);

}  // namespace tessel2
