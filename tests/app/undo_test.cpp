// 編集 > 元に戻す and やり直し in the window: their keys, their texts naming
// the step, the Data View and the caption following what comes back.

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dataview/data_grid_model.h"
#include "app/dataview/data_view.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "commands/files/files_menu.h"
#include "commands/frame/main_menu.h"
#include "commands/masks/masks_menu.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;

// Drives undo and redo through the real main window with synthetic clicks and keys, then reads the
// outcome from the menu texts, the caption, the grid model and the application state. Before each
// test a new window opens a freshly written 6 x 5 grid file, so a test starts with no steps and an
// unmodified dataset. Keys go to whichever widget has the focus, so tests that send them depend on
// the window being active and the grid focused first.
class UndoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    QTemporaryDir dir;

    // The helpers go through form on each call, because init() replaces the window for every test
    // and a kept pointer would dangle.
    AppState& state() { return form->state(); }
    TfrmData* view() { return form->dataView(); }
    QTableView* grid() { return view()->sgDataGrid; }
    QString cellText(int x, int y) { return view()->model()->cell(x, y).data().toString(); }
    QAction* undo() { return form->action(menu::UndoItem); }
    QAction* redo() { return form->action(menu::RedoItem); }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
    }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
        const QString path = dir.filePath("a.ts2");
        testing::writeGridFile(path.toStdString(), 6, 5, testing::cellCode);
        // The answer is queued before the trigger, since the file dialog runs inside trigger() and
        // has to be answered there.
        answerModals({chooseFile(path)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(view());
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        grid()->setFocus();
        // Waits for the menu to follow the focus; a shortcut sent while its action is disabled
        // does nothing.
        QTRY_VERIFY(form->action(menu::PasteItem)->isEnabled());
    }

    void cleanup() { testing::closeMainForm(form); }

    void theEditMenuBeginsWithThem() {
        const QList<QAction*> items = form->menu(menu::EditItem)->actions();
        QCOMPARE(items.value(0), undo());
        QCOMPARE(items.value(1), redo());
        QVERIFY(items.value(2)->isSeparator());
        QCOMPARE(items.value(3), form->action(menu::CopyItem));
        QCOMPARE(undo()->text(), QString("元に戻す(&U)"));
        QVERIFY(!undo()->isEnabled() && !redo()->isEnabled());
    }

    void ctrlZTakesAPasteBackAndCtrlYOrCtrlShiftZMakesItAgain() {
        // The tab parts two columns: pasted at cell (2, 3), 7 lands there and 8 lands at (3, 3),
        // the cell checked below.
        QGuiApplication::clipboard()->setText("7\t8\r\n");
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(view()->model()->cell(2, 3)).center());
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cellText(3, 3), QString("       8"));
        QCOMPARE(undo()->text(), QString("元に戻す: 貼り付け(&U)"));
        QVERIFY(undo()->isEnabled());
        QCOMPARE(form->windowTitle(), QString("*Tessel2 [a.ts2]"));

        // Each pass starts and ends with the paste in place, so the second redo key meets the same
        // state as the first.
        for (const QKeyCombination redoKey : {Qt::ControlModifier | Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z}) {
            QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(state().Data[3][3], 303.0f);
            QCOMPARE(cellText(3, 3), QString("     303"));
            QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));
            QVERIFY(!undo()->isEnabled());
            QCOMPARE(redo()->text(), QString("やり直し: 貼り付け(&R)"));
            QTest::keyClick(grid(), redoKey.key(), redoKey.keyboardModifiers());
            QCOMPARE(cellText(3, 3), QString("       8"));
            QCOMPARE(form->windowTitle(), QString("*Tessel2 [a.ts2]"));
        }
    }

    // Typed in a field and left: one step; undone, the field shows the text before.
    void aFieldTypedAndLeftIsOneStep() {
        view()->edtUnitName->setFocus();
        view()->edtUnitName->selectAll();
        QTest::keyClicks(view()->edtUnitName, "km");
        // Read before the field is left: the step already has its name while typing goes on.
        QCOMPARE(undo()->text(), QString("元に戻す: 単位の変更(&U)"));
        QTest::keyClick(view()->edtUnitName, Qt::Key_Tab);
        QCOMPARE(state().UnitName, "km");
        // A line edit has an undo of its own on Ctrl+Z, so the focus moves to the grid first.
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state().UnitName, "m");
        QCOMPARE(view()->edtUnitName->text(), QString("m"));
        // One undo empties the list, which shows that both letters and the Tab made a single step.
        QVERIFY(!undo()->isEnabled());
        QVERIFY(!state().Modified);
    }
};

QTEST_MAIN(UndoTest)

#include "undo_test.moc"
