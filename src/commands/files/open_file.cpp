#include "commands/files/open_file.h"

#include <algorithm>
#include <filesystem>

#include "commands/files/file_commands.h"
#include "commands/imports/import_format.h"
#include "core/io/files.h"

namespace tessel2 {

void OpenFileByName(Session& session, const std::string& path) {
    // A file that is not there or cannot be read is told as every reader tells it.
    { const InputFile probe(path); }
    if (lowerExtension(path) == ".ts2") {
        OpenNamedDataFile(session, path);
        return;
    }
    const ImportFormat& format = importFormatForFile(path);
    format.import(session, format, path);
}

void OpenRecentFile(Session& session, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::erase(session.RecentFiles, path);
        session.ui.showMessage("\"" + path + "\" が見つかりません。最近使ったファイルの一覧から外しました。");
        return;
    }
    OpenFileByName(session, path);
}

void HelpSampleItemClick(Session& session) { OpenFileByName(session, session.SampleFile); }

}  // namespace tessel2
