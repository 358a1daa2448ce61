#pragma once

#include <QMessageBox>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace tessel2 {

// What the program's dialogs share.

// A message box captioned with the application title ("Tessel2d"), for
// dialogs that report a bad entry themselves. Plain (no icon) or with one.
void showMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);

// The whole numbers in a dialog's edits, in order. At the first edit that
// holds none: the message, the focus and selection on that edit, and nothing.
std::optional<std::vector<int>> wholeNumberEntries(QWidget* dialog, std::initializer_list<QLineEdit*> edits);

// The same for numbers (64-bit floats); an edit in `mayBeEmpty` that holds
// only blanks gives none.
std::optional<std::vector<std::optional<double>>> numberEntries(QWidget* dialog, std::initializer_list<QLineEdit*> edits,
                                                                std::initializer_list<QLineEdit*> mayBeEmpty = {});

// Puts a top-level window in the middle of the screen.
void centreOnScreen(QWidget* window);

}  // namespace tessel2
