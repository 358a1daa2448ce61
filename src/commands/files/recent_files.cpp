/*
 * Keeps the recent files list in order, newest first and without repeats, and builds the captions
 * its menu items show.
 */
#include "commands/files/recent_files.h"

#include <algorithm>
#include <filesystem>

namespace tessel2 {

void rememberRecentFile(std::vector<std::string>& list, const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Normalizing makes "/data/./a.ts2" and "/data/a.ts2" one entry; if no absolute path can be
    // made, the path is kept as given.
    const std::string entry = ec ? path : absolute.lexically_normal().string();
    std::erase(list, entry);
    list.insert(list.begin(), entry);
    if (list.size() > RecentFileCount) list.resize(RecentFileCount);
}

namespace {

// "&&" shows one "&" of a name; a single one would mark a mnemonic.
std::string withoutMnemonics(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '&' ? std::string("&&") : std::string(1, c);
    return escaped;
}

}  // namespace

// Index 0 with "/data/a&b.ts2" gives "&1 a&&b.ts2  (/data)"; only the number's "&" stays single.
std::string recentFileCaption(std::size_t index, const std::string& path) {
    const std::filesystem::path p(path);
    std::string caption = "&";
    caption += std::to_string(index + 1);
    caption += ' ';
    caption += withoutMnemonics(p.filename().string());
    caption += "  (";
    caption += withoutMnemonics(p.parent_path().string());
    caption += ')';
    return caption;
}

}  // namespace tessel2
