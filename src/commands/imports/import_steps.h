#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "commands/frame/session.h"
#include "commands/imports/import_format.h"
#include "core/import/import_result.h"

namespace tessel2 {

// The steps every import runs around its reader.
// BeginImport: ClosingDataset := false, then the open dialog with the
// import's filter, or the file given (chosen outside the menu) without it;
// the file, or nothing when the user cancelled.
std::optional<std::string> BeginImport(Session& session, std::string_view filter,
                                       const std::optional<std::string>& file);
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
// "Tessel2", error icon), else FinishImport as the format allows saving.
void FinishWindowImport(Session& session, const ImportFormat& format, const std::function<ImportResult()>& read);

// The import of a format whose reader needs nothing but the file: no dialog
// besides the open dialog.
void importWholeFile(Session& session, const ImportFormat& format, const std::optional<std::string>& file);

// An import's menu item: the import, its file chosen in its open dialog.
inline void importFromMenu(Session& session, const ImportFormat& format) {
    format.import(session, format, std::nullopt);
}

}  // namespace tessel2
