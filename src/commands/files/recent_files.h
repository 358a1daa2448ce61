#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessel2 {

// How many files 最近使ったファイル(&R) lists.
inline constexpr std::size_t RecentFileCount = 8;

// Puts a file opened or saved at the head of the list, by its absolute path:
// an earlier entry of the same file goes, and so do those beyond RecentFileCount.
void rememberRecentFile(std::vector<std::string>& list, const std::string& path);

// What the list's item for a file shows: "&1 name" for the first (the number
// is the item's mnemonic), the folder after the name.
std::string recentFileCaption(std::size_t index, const std::string& path);

}  // namespace tessel2
