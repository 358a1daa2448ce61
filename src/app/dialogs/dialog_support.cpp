/*
 * Reads and checks the edits of a dialog, and shows messages and places windows for it. Both
 * readers walk their edits in the order given and collect values until one fails to parse. They
 * then show an error box, put the focus on that edit with its text selected, and give nothing, so
 * a caller never gets a partial list. A caller can index the result by the position of the edit in
 * its own list.
 */
#include "app/dialogs/dialog_support.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <string>

#include "commands/frame/session.h"
#include "core/text/numbers.h"

namespace tessel2 {

void showMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, ApplicationTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<std::vector<int>> wholeNumberEntries(QWidget* dialog, std::initializer_list<QLineEdit*> edits) {
    std::vector<int> values;
    for (QLineEdit* edit : edits) {
        const auto n = parseInteger(edit->text().toStdString());
        if (!n) {
            showMessageBox(dialog, "'" + edit->text() + "' は有効な整数ではありません。", QMessageBox::Critical);
            edit->setFocus();
            edit->selectAll();
            return std::nullopt;
        }
        values.push_back(*n);
    }
    return values;
}

std::optional<std::vector<std::optional<double>>> numberEntries(QWidget* dialog, std::initializer_list<QLineEdit*> edits,
                                                                std::initializer_list<QLineEdit*> mayBeEmpty) {
    std::vector<std::optional<double>> values;
    for (QLineEdit* edit : edits) {
        const std::string text = edit->text().toStdString();
        // Edits are matched by pointer, and only spaces and tabs count as blank. The empty
        // optional keeps the place of a blank edit, so later values don't shift: "5", blank, "7"
        // gives 5, none, 7.
        if (std::find(mayBeEmpty.begin(), mayBeEmpty.end(), edit) != mayBeEmpty.end() &&
            text.find_first_not_of(" \t") == std::string::npos) {
            values.emplace_back();
            continue;
        }
        const auto n = parseNumber(text);
        if (!n) {
            showMessageBox(dialog, "'" + edit->text() + "' は有効な数値ではありません。", QMessageBox::Critical);
            edit->setFocus();
            edit->selectAll();
            return std::nullopt;
        }
        values.push_back(*n);
    }
    return values;
}

// The size must be settled before the position is worked out from it. A 330 wide window on a 1920
// wide screen starting at x = 0 goes to (1920 - 330) / 2 = 795; adding the screen's own origin
// keeps this right on a second monitor.
void centreOnScreen(QWidget* window) {
    window->adjustSize();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace tessel2
