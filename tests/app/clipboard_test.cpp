// Copy, Paste and File Insert in the Data View on Qt's offscreen platform:
// blocks of values through the system clipboard by Ctrl+C, Ctrl+V and the
// Edit menu, on the grid and on a header field.

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dataview/data_grid_model.h"
#include "app/dataview/data_view.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "commands/files/files_menu.h"
#include "commands/masks/masks_menu.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;
using tessel2::testing::messageBox;

// Each test works on a newly opened grid of 6 x 5 cells, numbered from 1, in which the cell (x, y)
// holds 100x + y: 404 at (4, 4).
class ClipboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Shared by the tests; init writes a.ts2 anew, so no test sees what another did to it.
    QTemporaryDir dir;

    AppState& state() { return form->state(); }
    TfrmData* view() { return form->dataView(); }
    QTableView* grid() { return view()->sgDataGrid; }
    // The text as the grid displays it, to be checked beside the number held in Data.
    QString cellText(int x, int y) { return view()->model()->cell(x, y).data().toString(); }
    QPoint centreOf(int x, int y) { return grid()->visualRect(view()->model()->cell(x, y)).center(); }

    // Selects the block from (left, top) to (right, bottom) with the mouse.
    void select(int left, int top, int right, int bottom) {
        // The plain click sets the corner the selection is anchored at; the click with Shift
        // extends it to the opposite one.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(left, top));
        if (right != left || bottom != top)
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(right, bottom));
    }

private slots:
    void initTestCase() {
        // QTEST_MAIN creates a plain QApplication, so the program's own set-up is applied to it
        // before the first window.
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
    }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
        const QString path = dir.filePath("a.ts2");
        testing::writeGridFile(path.toStdString(), 6, 5, testing::cellCode);
        // The answer must be waiting before the trigger, which opens a modal file dialog.
        answerModals({chooseFile(path)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(view());
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        grid()->setFocus();
        // Triggering a disabled action does nothing, so the tests wait until the focus on the grid
        // has enabled Copy.
        QTRY_VERIFY(form->action(menu::CopyItem)->isEnabled());
    }

    void cleanup() { testing::closeMainForm(form); }

    void ctrlCCopiesTheSelectedBlock() {
        // Data is indexed by column, then row: this is the bottom right cell of the block, with
        // more digits than its text keeps.
        state().Data[3][2] = 12345678;
        select(2, 1, 3, 2);
        // 5 stands for the grid here; the header fields used below give 0 and 2.
        QCOMPARE(state().DataViewFocus, 5);
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        // Tabs separate the columns and each row ends in CR LF, the last included; 12345678 comes
        // out rounded to seven digits.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("201\t301\r\n202\t1.234568E07\r\n"));
        QVERIFY(!state().Modified);
    }

    void ctrlVPastesAnEditorsTextAtTheSelectedCell() {
        // LF line ends and no line end after the last value, as text editors write.
        QGuiApplication::clipboard()->setText("7\t8.5\n-9\t1E-05");
        // A single cell is enough: it takes the top left value, and the 2 x 2 block reaches (6,
        // 5), the last cell of the grid.
        select(5, 4, 5, 4);
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(state().Data[5][4], 7.0f);
        QCOMPARE(state().Data[6][4], 8.5f);
        QCOMPARE(state().Data[5][5], -9.0f);
        QCOMPARE(state().Data[6][5], 1e-5f);
        // Displayed values are right-aligned in eight characters.
        QCOMPARE(cellText(6, 4), QString("     8.5"));
        QCOMPARE(cellText(6, 5), QString("   1E-05"));
        // The cell to the left of the block must keep its value.
        QCOMPARE(state().Data[4][4], 404.0f);
        QVERIFY(state().Modified);
    }

    void aCopiedBlockPastesBackThroughTheMenu() {
        // A very small and a very large value, so that the copied text holds exponents that Paste
        // has to read back.
        state().Data[1][1] = 0.00005f;
        state().Data[2][1] = -1.5e20f;
        select(1, 1, 2, 2);
        form->action(menu::CopyItem)->trigger();
        select(4, 3, 4, 3);
        form->action(menu::PasteItem)->trigger();
        QCOMPARE(state().Data[4][3], 0.00005f);
        QCOMPARE(state().Data[5][3], -1.5e20f);
        // The block moved by (3, 2), so the 102 of cell (1, 2) arrives at (4, 4).
        QCOMPARE(state().Data[4][4], 102.0f);
        QCOMPARE(state().Data[5][4], 202.0f);
        QCOMPARE(cellText(5, 3), QString(" -1.5E20"));
    }

    void aTextThatIsNoBlockIsRefusedWithItsRowAndColumn() {
        // A space does not separate values, so "4 5" is one entry, in row 2 and column 2.
        QGuiApplication::clipboard()->setText("1\t2\r\n3\t4 5\r\n");
        select(1, 1, 1, 1);
        answerModals({messageBox("Tessel2d",
                                 "貼り付けるテキストの 2 行 2 列目の '4 5' は数値ではありません。何も貼り付けていません。")});
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        // The first row was valid, yet it must not have been written either: the text is checked
        // as a whole before a cell changes.
        QCOMPARE(state().Data[1][1], 101.0f);
        QCOMPARE(cellText(1, 1), QString("     101"));
        QVERIFY(!state().Modified);
    }

    void onAHeaderFieldTheMenuCopiesAndPastesTheField() {
        QLineEdit* region = view()->edtRegionName;
        region->setFocus();
        // The menu commands act on what DataViewFocus names, so the test waits until it has
        // followed the focus.
        QTRY_COMPARE(state().DataViewFocus, 0);
        region->selectAll();
        form->action(menu::CopyItem)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("試験"));

        QLineEdit* unit = view()->edtUnitName;
        unit->setFocus();
        QTRY_COMPARE(state().DataViewFocus, 2);
        unit->selectAll();
        QGuiApplication::clipboard()->setText("mm");
        // Cleared so that the check below shows that the paste itself set it.
        state().Modified = false;
        form->action(menu::PasteItem)->trigger();
        QCOMPARE(unit->text(), QString("mm"));
        QCOMPARE(state().UnitName, "mm");
        QVERIFY(state().Modified);
        // The grid must not have received the field's text.
        QCOMPARE(state().Data[1][1], 101.0f);
    }

    void fileInsertWritesTheFileAtTheSelectedCell() {
        const QString block = dir.filePath("block.ts2");
        // Negative values tell the inserted cells from the old ones: the block's cell (2, 3) holds
        // -23.
        testing::writeGridFile(block.toStdString(), 3, 3, [](int x, int y) { return -10.0f * x - y; });
        // From column 5 just two of the block's three columns fit; the third falls outside the
        // grid.
        select(5, 1, 5, 1);  // (XCount - 1, 1)
        // The answers stand in the order the dialogs appear: first the message, then the choice of
        // the file.
        answerModals({messageBox("Tessel2d", "貼り込むファイルを開いてください。"), chooseFile(block)});
        form->action(menu::FileInsertItem)->trigger();
        QCOMPARE(state().Data[5][1], -11.0f);
        // Cell (6, 3) lies one column and two rows from the insertion point, so it takes the
        // block's (2, 3).
        QCOMPARE(state().Data[6][3], -23.0f);
        QCOMPARE(state().Data[4][1], 401.0f);
        QCOMPARE(cellText(6, 3), QString("     -23"));
        QVERIFY(state().Modified);
        QVERIFY(form->action(menu::FileSaveItem)->isEnabled());
    }
};

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
