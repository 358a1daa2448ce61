#pragma once

#include <string>

#include "commands/frame/session.h"

namespace tessel2 {

// A file named from outside the menu (on the command line, dropped on the
// main window, from 最近使ったファイル, the sample) is opened by the command
// its kind belongs to, as if the user had chosen it in that command's open
// dialog: File > 開く for a data file, the import that reads the kind for
// the others, and the GDAL raster import for everything else. A dataset that
// is open is closed first (its save question included) once the new file has
// been read. A file that cannot be read is refused with the usual message.
void OpenFileByName(Session& session, const std::string& path);

// 最近使ったファイル(&R) > a file: opened as above. A file that has gone away
// leaves the list, with a message that says so.
void OpenRecentFile(Session& session, const std::string& path);

// ﾍﾙﾌﾟ > サンプルデータを開く(&S): the sample dataset the program ships.
void HelpSampleItemClick(Session& session);

}  // namespace tessel2
