#pragma once

#include <string>
#include <string_view>

namespace tessel2 {

// Reads a whole file into memory; throws Error naming the file when it cannot.
std::string readWholeFile(const std::string& path);

// Writes bytes to path so that the target is replaced only by a complete file:
// the bytes go to a temporary file in the target's folder, which is flushed to
// disk and then renamed over the target. On failure the temporary file is
// removed, the previous target stays as it was, and Error says why.
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tessel2
