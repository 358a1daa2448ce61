// The Data View and its dialogs on Qt's offscreen platform: the texts of the
// grid and the fields, the edit loop through the Edit Value dialog, the size
// fields' checks and the New Data dialog's counts.

#include <QClipboard>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include "app/dataview/data_grid_model.h"
#include "app/dataview/data_view.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/masks/mask_commands.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using testing::answerModals;
using testing::answerNextModal;
using testing::editValue;
using testing::messageBox;
using testing::newData;

// Each test starts with a new main window whose state holds a 3 by 2 dataset but has no Data View
// yet. A test may change the state first, then calls openDataView(), works the widgets and checks
// both the widgets and the state. Cells are named (x, y) from 1, x being the column, and Data is
// indexed the same way round.
class DataViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    AppState& state() { return form->state(); }
    // Asked for anew at each use instead of being kept, because the view can go away during a
    // test; it is null then.
    TfrmData* view() { return form->dataView(); }
    QString cellText(int x, int y) { return view()->model()->cell(x, y).data().toString(); }

    // Builds the Data View for the state as File Open and File New do.
    void openDataView() {
        // Waiting until the window is exposed matters for the tests that follow: they take cell
        // rectangles from the grid and send mouse events to them, which needs a finished layout.
        form->run(OpenDataView);
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(view()));
    }

    void doubleClickCell(int x, int y) {
        // A plain click comes first, as in a real double click. visualRect() is in the viewport's
        // coordinates, so the events go to the viewport and not to the table. The edit dialogs run
        // inside the second call, so their answers must be queued before this helper is called.
        QTableView* grid = view()->sgDataGrid;
        const QRect cell = grid->visualRect(view()->model()->cell(x, y));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void initTestCase() { initialiseApplication(*qobject_cast<QApplication*>(qApp)); }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
        // Three columns and two rows. The x size has more digits than its field shows, so that the
        // rounding can be seen. The values are left at 0, which later tests rely on to tell a
        // stored value from an untouched one.
        state().setHeader({"富士山", "標高", "m", 1, 3, 2, 12.3456789f, 10});
    }

    void cleanup() { testing::closeMainForm(form); }

    void showsTheHeaderAndEveryValueAsTheCellTextsSay() {
        // One value for each kind of cell text: -0.0001234 takes 10 characters and gets no
        // padding, 1.5 is padded with blanks to 8, and 12345678 turns into the exponent form with
        // seven significant digits, 1.234568E07.
        state().Data[1][1] = -0.0001234f;
        state().Data[2][1] = 1.5f;
        state().Data[3][2] = 12345678.0f;
        openDataView();

        QCOMPARE(view()->windowTitle(), QString("Data View"));
        QCOMPARE(view()->size(), QSize(472, 333));
        QCOMPARE(view()->edtRegionName->text(), QString("富士山"));
        QCOMPARE(view()->edtVariableName->text(), QString("標高"));
        QCOMPARE(view()->edtUnitName->text(), QString("m"));
        QCOMPARE(view()->lblArraySize->text(), QString("3 × 2"));
        QCOMPARE(view()->edtXSize->text(), QString("12.34568"));
        // Opening the view changes the state as well: the size set as 12.3456789 is now the number
        // its field shows.
        QCOMPARE(state().XSizeKm, 12.34568f);

        QCOMPARE(cellText(1, 1), QString("-0.0001234"));
        QCOMPARE(cellText(2, 1), QString("     1.5"));
        QCOMPARE(cellText(3, 1), QString("       0"));
        QCOMPARE(cellText(3, 2), QString("1.234568E07"));
        QAbstractItemModel* model = view()->sgDataGrid->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->rowCount(), 2);
        // The model's sections count from 0 and the header texts from 1, so section 2 reads 3.
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("       3"));
        QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QString("       2"));

        // Cells of 56 by 18 pixels in a fixed-pitch Japanese font; no editing in place.
        QTableView* grid = view()->sgDataGrid;
        QCOMPARE(grid->columnWidth(0), 56);
        QCOMPARE(grid->rowHeight(0), 18);
        QCOMPARE(grid->verticalHeader()->width(), 56);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
        const QFontInfo font(grid->font());
        // QFontInfo reports the font really in use, not the one asked for, so this fails on a
        // machine where the IPA fonts are not installed.
        QVERIFY2(font.family().startsWith("IPA"), qPrintable(font.family()));
        QCOMPARE(font.pixelSize(), 12);
        const QFontMetrics metrics(grid->font());
        for (QChar c : QString("123456789 -.E"))  // so that the blanks right-align the texts
            QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance('0'));
        QVERIFY(metrics.inFont(QChar(u'標')));
    }

    void theEditLoopWalksOnWithNextAndStopsAtOk() {
        openDataView();
        // Cleared so that the check at the end shows the edits set it.
        state().Modified = false;
        // The walk goes along the row and then on to the next one: (2, 1), then (3, 1), the last
        // column, then (1, 2). OK ends it there, so (2, 2) must keep its 0.
        answerModals({editValue(2, 1, "1.5", &TfrmEditDialog::btnNext), editValue(3, 1, "-2", &TfrmEditDialog::btnNext),
                      editValue(1, 2, "7", &TfrmEditDialog::btnOk)});
        doubleClickCell(2, 1);

        QCOMPARE(state().Data[2][1], 1.5f);
        QCOMPARE(state().Data[3][1], -2.0f);
        QCOMPARE(state().Data[1][2], 7.0f);
        QCOMPARE(state().Data[2][2], 0.0f);
        QCOMPARE(cellText(2, 1), QString("     1.5"));
        QCOMPARE(cellText(3, 1), QString("      -2"));
        QCOMPARE(cellText(1, 2), QString("       7"));
        // The grid's current cell has moved along with the dialog and stays at the last cell
        // edited.
        QCOMPARE(view()->sgDataGrid->currentIndex(), view()->model()->cell(1, 2));
        QVERIFY(state().Modified);
    }

    // A cell outside the mask in force lies on grey, its value still shown
    // and editable; without the mask it is plain again.
    void maskedCellsAreGreyAndStillEditable() {
        state().Data[3][2] = 8;
        // -1 puts the cell outside the mask, and MaskActive brings the mask into force. Both are
        // set before the view is built.
        state().MaskData[3][2] = -1;
        state().MaskActive = true;
        openDataView();
        // Samples one pixel, 3 right of and 3 below the cell's top left corner. The texts are
        // padded on the left, so a short one leaves that corner to the background. The cell's
        // coordinates fit the grabbed image as long as the device pixel ratio is 1.
        const auto background = [this](int x, int y) {
            const QRect cell = view()->sgDataGrid->visualRect(view()->model()->cell(x, y));
            return view()->sgDataGrid->viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(3, 3));
        };
        QCOMPARE(background(3, 2), DataGridModel::MaskedCellBackground);
        QVERIFY(background(2, 2) != DataGridModel::MaskedCellBackground);
        QCOMPARE(cellText(3, 2), QString("       8"));

        answerModals({editValue(3, 2, "9", &TfrmEditDialog::btnOk)});
        doubleClickCell(3, 2);
        QCOMPARE(state().Data[3][2], 9.0f);

        form->run(RemoveMaskItemClick);
        view()->sgDataGrid->setCurrentIndex(view()->model()->cell(1, 1));  // neither cell compared is selected
        // Compared with an unmasked neighbour instead of a fixed colour, so the test does not
        // depend on the palette.
        QCOMPARE(background(3, 2), background(2, 2));
        QVERIFY(background(3, 2) != DataGridModel::MaskedCellBackground);
    }

    void aValueThatIsNoNumberKeepsTheEditDialogOpen() {
        openDataView();
        // The message box opens inside the OK click, on top of the edit dialog, so its answer is
        // queued from within this one just before the click. The comma makes 1,5 no number; with
        // 2.5 the same dialog then closes and the value is stored.
        answerNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmEditDialog*>(modal);
            QVERIFY(dialog);
            dialog->edtValue->setText("1,5");
            answerNextModal(messageBox("Tessel2d", "'1,5' は有効な数値ではありません。"));
            dialog->btnOk->click();
            QVERIFY(dialog->isVisible());  // still asking
            dialog->edtValue->setText("2.5");
            dialog->btnOk->click();
        });
        doubleClickCell(1, 1);
        QCOMPARE(state().Data[1][1], 2.5f);
    }

    void nextKeepsTheDialogWhereTheUserMovedIt() {
        openDataView();
        QPoint first, second, third;
        const QPoint moved(40, 30);
        // Next closes one dialog and brings up another for the following cell, so the second
        // answer reads where that one opened, before anything moves it.
        answerModals({[&](QWidget* modal) {
                          first = modal->pos();
                          modal->move(moved);
                          qobject_cast<TfrmEditDialog*>(modal)->btnNext->click();
                      },
                      [&](QWidget* modal) {
                          second = modal->pos();
                          qobject_cast<TfrmEditDialog*>(modal)->btnOk->click();
                      }});
        doubleClickCell(1, 1);
        QCOMPARE(second, moved);
        const QRect screen = form->screen()->geometry();
        QVERIFY(qAbs(first.x() + 116 - screen.center().x()) <= 2);  // the middle of the screen
        answerNextModal([&](QWidget* modal) {
            third = modal->pos();
            qobject_cast<TfrmEditDialog*>(modal)->btnCancel->click();
        });
        doubleClickCell(1, 1);
        // Each loop starts in the middle again (the frame, once known, may shift it a little).
        QVERIFY((third - first).manhattanLength() <= 8);
    }

    void cancelStoresNothing() {
        openDataView();
        // With the flag cleared and the cell still 0, a 5 stored in spite of Cancel would show in
        // both checks.
        state().Modified = false;
        answerNextModal(editValue(1, 2, "5", &TfrmEditDialog::btnCancel));
        doubleClickCell(1, 2);
        QCOMPARE(state().Data[1][2], 0.0f);
        QVERIFY(!state().Modified);
    }

    void enterPressesTheFocusedButtonOfTheEditDialog() {
        // `focus` picks the widget that gets the Return key. It is a plain function pointer, which
        // the lambdas below convert to because they capture nothing.
        struct Case {
            const char* what;
            QWidget* (*focus)(TfrmEditDialog*);
            float stored;
            bool next;  // the loop walks on to cell (2, 1)
        };
        const Case cases[] = {
            {"Cancel stores nothing", [](TfrmEditDialog* d) -> QWidget* { return d->btnCancel; }, 0, false},
            {"OK stores and ends the loop", [](TfrmEditDialog* d) -> QWidget* { return d->btnOk; }, 9, false},
            {"in the value field Enter is Next", [](TfrmEditDialog* d) -> QWidget* { return d->edtValue; }, 9, true},
        };
        for (const Case& c : cases) {
            openDataView();
            // The cases share one window, and an earlier one may have stored 9 and set the flag,
            // so both are put back.
            state().Data[1][1] = 0;
            state().Modified = false;
            bool walkedOn = false;
            answerModals({[&](QWidget* modal) {
                              auto* dialog = qobject_cast<TfrmEditDialog*>(modal);
                              QVERIFY(dialog);
                              dialog->edtValue->setText("9");
                              // The button is focused, not clicked, so what is tested is which
                              // action Return leads to from there.
                              QWidget* focused = c.focus(dialog);
                              focused->setFocus();
                              QTest::keyClick(focused, Qt::Key_Return);
                          },
                          [&](QWidget* modal) {  // only after Next
                              walkedOn = qobject_cast<TfrmEditDialog*>(modal)->lblX->text() == "2";
                              qobject_cast<TfrmEditDialog*>(modal)->btnCancel->click();
                          }});
            doubleClickCell(1, 1);
            // Without Next no second dialog opens and its answer is left over. The count of 1
            // proves that, and dropping the answer keeps it from being used on the next case's
            // first dialog.
            if (!c.next) QCOMPARE(testing::dropUnusedModalAnswers(), 1);
            QVERIFY2(walkedOn == c.next, c.what);
            QVERIFY2(state().Data[1][1] == c.stored, c.what);
            QVERIFY2(state().Modified == (c.stored != 0), c.what);
        }
    }

    void aDoubleClickBelowTheLastRowEditsTheCurrentCell() {
        openDataView();  // 3 by 2 cells in a grid with room for more
        QTableView* grid = view()->sgDataGrid;
        // Makes (2, 1) the current cell, the one the double click on the empty area is expected to
        // edit.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(view()->model()->cell(2, 1)).center());
        const QPoint empty(grid->viewport()->width() - 5, grid->viewport()->height() - 5);
        // Checks the premise: if the cells reached this corner, the double click would hit one of
        // them and the test would prove nothing.
        QVERIFY(!grid->indexAt(empty).isValid());
        answerNextModal(editValue(2, 1, "4", &TfrmEditDialog::btnOk));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, empty);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(state().Data[2][1], 4.0f);
        QCOMPARE(cellText(2, 1), QString("       4"));
    }

    void aSizeFieldReportsABadTextWhenEditingFinishes() {
        openDataView();
        QLineEdit* field = view()->edtYSize;
        field->setFocus();
        // Cleared by key, as a user would do it. No answer is queued at this point because an
        // empty field being edited must not raise a message.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);  // cleared: no message yet
        QTest::keyClicks(field, "2x");
        QCOMPARE(state().YSizeKm, 2.0f);             // "2" was a size
        answerNextModal(messageBox("Tessel2d", "'2x' は有効な数値ではありません。"));
        QTest::keyClick(field, Qt::Key_Return);
        // The field goes back to the last text that was a size: typing 2 had stored 2, and the x
        // after it changed nothing in the state.
        QCOMPARE(field->text(), QString("2"));
        QCOMPARE(state().YSizeKm, 2.0f);
    }

    // A bad size still being typed goes with its window: no message comes
    // up about a window that is gone, nor (the main window freed with the
    // Data View open) from inside a destructor.
    void aBadSizeBeingTypedGoesWithItsWindowUnreported_data() {
        // Qt Test runs the test below once for each row, with init() and cleanup() around each
        // run, so both rows start with a new main window.
        QTest::addColumn<bool>("freeTheMainWindow");
        QTest::newRow("the Data View closes") << false;
        QTest::newRow("the main window is freed") << true;
    }
    void aBadSizeBeingTypedGoesWithItsWindowUnreported() {
        QFETCH(bool, freeTheMainWindow);
        openDataView();
        // The field needs the real focus: losing it as the window goes is what would finish the
        // editing and bring up the message.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QLineEdit* field = view()->edtXSize;
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        // Whether the x joins the size shown or replaces it, the result is no number.
        QTest::keyClicks(field, "x");
        state().Modified = false;  // no save question
        QString shown;
        // Takes whatever dialog might come up and records its text, so that an unwanted message
        // fails the comparison below instead of blocking the run.
        answerNextModal([&shown](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            shown = box ? box->text() : modal->windowTitle();
            if (box) box->button(QMessageBox::Ok)->click();
        });
        if (freeTheMainWindow) {
            form.reset();
            // Lets events still queued run, so that a message coming late would be caught too.
            QCoreApplication::processEvents();
        } else {
            view()->subWindow()->close();
            QTRY_VERIFY(!view());
        }
        QCOMPARE(shown, QString());
        // The answer was never used, so no dialog opened. It also has to be taken off the queue
        // before the next test.
        QCOMPARE(testing::dropUnusedModalAnswers(), 1);
    }

    void aPastedTextKeepsItsFirstLine() {
        openDataView();
        // A Windows line break, so the carriage return has to go along with the second line.
        QApplication::clipboard()->setText("箱根\r\n2行目");
        view()->edtRegionName->clear();
        view()->edtRegionName->paste();
        QCOMPARE(view()->edtRegionName->text(), QString("箱根"));
        QCOMPARE(state().RegionName, "箱根");
    }

    void enteringAFieldOrTheGridSetsTheFocusNumber() {
        openDataView();
        form->activateWindow();
        // Each control differs from the one before it, so setFocus() really moves the focus each
        // time.
        const std::pair<QWidget*, int> controls[] = {{view()->edtUnitName, 2}, {view()->edtXSize, 3},
                                                     {view()->sgDataGrid, 5}, {view()->edtRegionName, 0}};
        for (const auto& [control, focus] : controls) {
            control->setFocus(Qt::OtherFocusReason);
            // Tried repeatedly because focus events arrive only once the window is active, which
            // was not waited for above.
            QTRY_COMPARE(state().DataViewFocus, focus);
        }
    }

    void theNewDataDialogTakesOnlyWholeCountsUpTo1200() {
        // Zero, one past the limit, a fraction, a word, an empty text and a negative number. Just
        // one field of each pair is bad, and each field has its turn, so both are shown to be
        // checked.
        const char* refused[][2] = {{"0", "10"}, {"10", "1201"}, {"2.5", "10"}, {"abc", "10"}, {"10", ""}, {"-3", "10"}};
        for (const auto& entry : refused) {
            TfrmNew dialog(form.get(), "新規データの要素数を入力してください。", {10, 10});
            // Shown without exec(), so the test keeps control and can see that the dialog is still
            // open after OK.
            dialog.show();
            dialog.edtXArraySize->setText(entry[0]);
            dialog.edtYArraySize->setText(entry[1]);
            answerNextModal(messageBox("Tessel2d", "要素数には 1 から 1200 までの整数を入力してください。"));
            dialog.btnOk->click();
            QVERIFY2(dialog.isVisible() && dialog.result() != QDialog::Accepted, entry[0]);
        }
        // Both ends of the allowed range, 1 and 1200, are accepted, and so is a blank before the
        // number.
        answerNextModal(newData(" 1200", "1"));
        form->action(menu::FileNewItem)->trigger();
        QVERIFY(view());
        QCOMPARE(view()->lblArraySize->text(), QString("1200 × 1"));
        QCOMPARE(view()->sgDataGrid->model()->columnCount(), 1200);
    }

    void theNewDataDialogShowsItsLabelAndCounts() {
        TfrmNew dialog(form.get(), "データの要素数を入力してください。", {600, 400});
        QCOMPARE(dialog.windowTitle(), QString("New Data"));
        QCOMPARE(dialog.Label1->text(), QString("データの要素数を入力してください。"));
        QCOMPARE(dialog.edtXArraySize->text(), QString("600"));
        QCOMPARE(dialog.edtYArraySize->text(), QString("400"));
        QCOMPARE(dialog.btnCancel->text(), QString("ｷｬﾝｾﾙ"));
        QVERIFY(dialog.btnOk->isDefault());
    }

    void theCloseBoxAsksAndCancelKeepsTheView() {
        openDataView();
        state().Modified = true;
        state().FileTitle = "a.ts2";
        const QString question = "\"a.ts2\" は変更されています。保存しますか？";
        // Cancel at the question stops the closing: the view stays visible and the dataset still
        // counts as modified.
        answerNextModal(messageBox("Close", question, QMessageBox::Cancel));
        view()->subWindow()->close();
        QVERIFY(view());
        QVERIFY(view()->isVisible());
        QVERIFY(state().Modified);

        // No closes without saving and clears Modified all the same. The view is deleted some time
        // after close() returns, hence the QTRY_VERIFY.
        answerNextModal(messageBox("Close", question, QMessageBox::No));
        view()->subWindow()->close();
        QTRY_VERIFY(!view());
        QVERIFY(!state().Modified);
        QVERIFY(!state().DataViewOpen);
    }
};

QTEST_MAIN(DataViewTest)
#include "data_view_test.moc"
