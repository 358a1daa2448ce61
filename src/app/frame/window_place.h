#pragma once

#include <QRect>

namespace tessel2 {

// Where a window's frame goes so that all of it shows: inside the available
// area (the screen without the desktop's panels) of the screen it overlaps
// most, or of the primary screen where it overlaps none (its monitor has
// gone); moved in where it sticks out, made smaller where it is larger. A
// frame that lies inside stays as it is.
QRect frameInsideScreens(const QRect& frame);

}  // namespace tessel2
