#pragma once

#include <QFont>

namespace tessel2 {

// The fonts the windows are drawn with, by their Windows names. The names map
// to the IPA fonts (installFontSubstitutions), so every text can show Japanese.
inline constexpr const char* ProportionalFontName = "ＭＳ Ｐゴシック";
inline constexpr const char* FixedFontName = "ＭＳ ゴシック";
inline constexpr const char* SerifFontName = "Times New Roman";

// Maps the Windows font names the windows use to the installed IPA fonts.
void installFontSubstitutions();

// A font by its Windows name and its height in pixels.
QFont windowFont(const char* name, int pixelSize);

}  // namespace tessel2
