#pragma once

#include <QString>
#include <string_view>

namespace tessel2 {

// The program's texts are UTF-8 std::strings; the widgets take QStrings.
inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tessel2
