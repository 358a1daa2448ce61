#include "app/frame/shared_mnemonics.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace tessel2 {

namespace {

// The key of the mnemonic in an item's text ("階級区分(&D)": Qt::Key_D), or 0.
int mnemonicKey(const QAction* item) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
    return mnemonic.isEmpty() ? 0 : static_cast<int>(mnemonic[0].key());
}

class SharedMnemonics : public QObject {
public:
    explicit SharedMnemonics(QMenu* menu) : QObject(menu), menu_(menu) { menu->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != menu_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keys Qt takes for a mnemonic in an open menu: the letter, with Shift or Alt or alone.
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier && modifiers != Qt::AltModifier) return false;
        if (key->text().size() != 1) return false;
        const int letter = key->text().at(0).toUpper().unicode();
        QList<QAction*> sharing;
        for (QAction* item : menu_->actions())
            if (item->isVisible() && item->isEnabled() && !item->isSeparator() && mnemonicKey(item) == letter)
                sharing << item;
        if (sharing.size() < 2) return false;
        highlight(sharing[(sharing.indexOf(menu_->activeAction()) + 1) % sharing.size()]);
        return true;
    }

private:
    // QMenu::setActiveAction would open the item's submenu at once; the arrow
    // keys move the highlight alone.
    void highlight(QAction* item) {
        for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up})
            for (qsizetype steps = menu_->actions().size(); steps > 0 && menu_->activeAction() != item; --steps) {
                QKeyEvent press(QEvent::KeyPress, arrow, Qt::NoModifier);
                QCoreApplication::sendEvent(menu_, &press);
            }
    }

    QMenu* menu_;
};

}  // namespace

void cycleSharedMnemonics(QMenu* menu) { new SharedMnemonics(menu); }

}  // namespace tessel2
