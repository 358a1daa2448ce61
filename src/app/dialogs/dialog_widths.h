#pragma once

#include <QFont>
#include <QString>

class QApplication;
class QWidget;

namespace tessel2 {

// The dialogs are laid out at fixed sizes, but the desktop draws their
// captions in its own title font and the program's fonts may be wider than
// the layout's: every dialog is made at least as wide as its caption and its
// texts need, the extra width going to its right.

// The width a window needs for `caption` in a title bar: the caption in the
// wider of the desktop's title font and `windowFont`, both bold, centred
// between a window icon and a close box as wide as the bar is high.
int captionWidth(const QString& caption, const QFont& windowFont);

// Widens a top-level dialog (a fixed width too) to what its caption and the
// widgets that show its texts need, keeping its centre where it was placed.
void fitDialogWidth(QWidget& dialog);

// From now on every dialog is fitted each time it shows, after it has sized
// itself (a message box sizes itself as it shows), before it is on the screen.
void fitDialogsAsTheyShow(QApplication& application);

}  // namespace tessel2
