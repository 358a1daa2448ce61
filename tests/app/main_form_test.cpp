// The main window on Qt's offscreen platform: the menu as built from the
// menu table, its states after New, Open and Close, and the Data View.

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dataview/data_grid_model.h"
#include "app/dataview/data_view.h"
#include "app/dataview/new_dialog.h"
#include "app/frame/application.h"
#include "app/frame/child_form.h"
#include "app/frame/main_form.h"
#include "commands/files/files_menu.h"
#include "commands/frame/help_menu.h"
#include "commands/frame/main_menu.h"
#include "commands/imports/imports_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/masks/masks_menu.h"
#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/import_fixtures.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::answerNextModal;

using testing::chooseFile;
using testing::messageBox;
using testing::newData;
using tessel2::qs;

// Each test drives a real main window: init() shows a fresh one and cleanup() closes it, so no
// dataset carries over between tests. The tests trigger menu actions as a user would, then compare
// the window title, the enabled actions, the Data View and the session state. An action that opens
// a modal dialog does not return from trigger() until the dialog is finished, so the answer to
// that dialog is queued first. verifyMenuMirrorsState() ties the visible menu to the session's own
// menu state and is repeated after the steps that change it.
class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    // Reads the QAction, which is what the user sees, and not the session's menu state; the two
    // are compared in verifyMenuMirrorsState().
    bool usable(MenuId id) const { return form->action(id)->isEnabled(); }

    // Every action enabled exactly when its item can be chosen.
    void verifyMenuMirrorsState() {
        // A failing QVERIFY2 leaves this helper but not the test that called it: the test is
        // marked as failed, the entries after the bad one go unchecked, and the caller carries on.
        // The entry's name is the failure message, since the loop gives no other clue to which
        // item differed.
        for (const MenuEntry& entry : mainMenu().entries())
            if (!entry.isSeparator())
                QVERIFY2(usable(entry.id) == form->session().Menu.usable(entry.id), entry.name().data());
    }

    // Null while no dataset is open, so the tests also use it to ask whether anything is open.
    TfrmData* dataView() const { return form->dataView(); }

    // File Open of a 4 x 3 "a.ts2" made in `dir`.
    void openSmallDataset(const QTemporaryDir& dir) {
        // `dir` belongs to the caller and must outlive the use of the file, because QTemporaryDir
        // deletes its contents when it goes out of scope.
        const QString path = dir.filePath("a.ts2");
        testing::writeGridFile(path.toStdString(), 4, 3, testing::cellCode);
        // Queued before the trigger: the file dialog runs inside trigger(), and nothing after that
        // call could answer it.
        answerNextModal(chooseFile(path));
        form->action(menu::FileOpenItem)->trigger();
    }

private slots:
    // Runs once before the first test. QTEST_MAIN has already created the application object, so
    // qApp only needs the cast.
    void initTestCase() { initialiseApplication(*qobject_cast<QApplication*>(qApp)); }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
    }

    void cleanup() { testing::closeMainForm(form); }

    // Checks the built menu against the menu table in both content and nesting, then pins a few
    // positions and start states by hand, so that an error in the table itself would also show.
    void menuIsBuiltFromTheTableWithTheStartStates() {
        QCOMPARE(form->windowTitle(), QString("Tessel2"));
        QStringList bar;
        for (QAction* a : form->menuBar()->actions()) bar << a->text();
        QCOMPARE(bar, QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "描画(&D)", "演算(&O)", "統計(&S)", "ﾍﾙﾌﾟ(&H)"}));
        for (const MenuEntry& entry : mainMenu().entries()) {
            QAction* a = form->action(entry.id);
            // Stops here on a missing action, since the lines below dereference it.
            QVERIFY2(a, entry.name().data());
            QCOMPARE(a->objectName(), qs(entry.name()));
            QCOMPARE(a->isSeparator(), entry.isSeparator());
            // A separator has no caption or shortcut to compare, and its place in the menu is not
            // checked here.
            if (entry.isSeparator()) continue;
            QCOMPARE(a->text(), qs(entry.caption));
            // Comparing the whole list as one string covers items without a shortcut too: an empty
            // list gives an empty string.
            QCOMPARE(QKeySequence::listToString(a->shortcuts()), qs(entry.shortcut));
            // The item sits in its parent's menu, in table order.
            if (const auto parent = mainMenu().parentOf(entry.id)) QVERIFY(form->menu(*parent)->actions().contains(a));
        }
        // The positions count from 0 and include separators, so file[5] is the sixth line of the
        // menu.
        const QList<QAction*> file = form->menu(menu::FileItem)->actions();
        QCOMPARE(file.size(), 17);  // with the recent files and their separator
        QCOMPARE(file[5]->text(), QString("GeoTIFF書き出し(&G)"));  // after Save As
        QCOMPARE(file[6]->text(), QString("等高線書き出し(&K)…"));
        QVERIFY(file[8]->isSeparator());
        QCOMPARE(file[9]->text(), QString("ファイル貼り込み(&F)"));
        verifyMenuMirrorsState();
        QVERIFY(usable(menu::FileNewItem));
        QVERIFY(!usable(menu::FileSaveItem));
        QVERIFY(!usable(menu::CopyItem));  // its own state is on, its menu is off
        QVERIFY(!usable(menu::DrawItem));
    }

    // Follows a 3 by 2 dataset from the New dialog into the grid, the labels and the menu.
    void fileNewShowsAnEmptyDatasetInTheDataView() {
        answerNextModal(newData("3", "2"));
        form->action(menu::FileNewItem)->trigger();

        QVERIFY(dataView());
        // A new dataset is not saved.
        QCOMPARE(form->windowTitle(), QString("*Tessel2 [Untitled.ts2]"));
        QAbstractItemModel* model = dataView()->sgDataGrid->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->rowCount(), 2);
        // Headers count from 1 while the model counts from 0, so section 0 reads 1 and section 2
        // reads 3. Headers and cells are padded on the left to eight characters, and the padding
        // is part of the comparison.
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("       1"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("       3"));
        QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QString("       2"));
        // Row 1, column 2 is the last cell of the grid; the model takes the row first, the dataset
        // takes x first.
        QCOMPARE(model->index(1, 2).data().toString(), QString("       0"));
        QCOMPARE(dataView()->lblArraySize->text(), QString("3 × 2"));
        QCOMPARE(dataView()->edtXSize->text(), QString("10"));
        QVERIFY(form->state().Modified);
        verifyMenuMirrorsState();
        QVERIFY(usable(menu::FileSaveItem));
        // New is off while a dataset is open; it has to be closed before another can be made.
        QVERIFY(!usable(menu::FileNewItem));
        QVERIFY(usable(menu::CopyItem));  // the Data View is the active child
        QVERIFY(usable(menu::DrawPlaneMapGrayItem));
    }

    void fileOpenThenCloseReturnsToTheStartState() {
        QTemporaryDir dir;
        openSmallDataset(dir);

        QVERIFY(dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));
        QCOMPARE(dataView()->edtRegionName->text(), QString("試験"));
        // Row 2, column 3 from zero is the cell x = 4, y = 3, the far corner of the 4 x 3 grid.
        // Its value 403 holds both coordinates, so swapped axes or an index off by one would give
        // another number.
        QCOMPARE(dataView()->sgDataGrid->model()->index(2, 3).data().toString(), QString("     403"));
        QVERIFY(!form->state().Modified);
        verifyMenuMirrorsState();

        form->action(menu::FileCloseItem)->trigger();  // unmodified: nothing is asked
        // Retries while events are processed, because the Data View may go away only after the
        // action has returned.
        QTRY_VERIFY(!dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2"));
        // A default MenuState is the start state, so this comparison covers the whole menu at
        // once, whatever was switched on in between.
        QCOMPARE(form->session().Menu, MenuState());
        verifyMenuMirrorsState();
    }

    void aMnemonicTwoItemsShareMovesBetweenThem() {
        QTemporaryDir dir;
        openSmallDataset(dir);
        QVERIFY(dataView());
        // 描画 > 平面分布図: 階級区分(&D) and ２変数(&D); the keys go where the keyboard is.
        QMenu* planeMaps = form->menu(menu::DrawPlaneMap0Item);
        // popup() returns at once, unlike exec(), so the test can go on to send keys; the next
        // line waits until the menu is really the active popup.
        planeMaps->popup(QPoint(0, 0));
        QTRY_COMPARE(QApplication::activePopupWidget(), planeMaps);
        QAction* classes = form->action(menu::DrawPlaneMapClassItem);
        QAction* twoVariables = form->action(menu::PlaneMapDualItem);
        // Two full rounds, so the step back from the second item to the first is checked as well
        // as the step forward.
        for (QAction* highlighted : {classes, twoVariables, classes, twoVariables}) {
            // The key goes to whichever popup is active, not to planeMaps by name, so a submenu
            // opened by mistake would receive it, as it would from a real keyboard.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_D);
            QCOMPARE(planeMaps->activeAction(), highlighted);
            QCOMPARE(QApplication::activePopupWidget(), planeMaps);  // no submenu opened
        }
        // Return takes the one highlighted.
        QTest::keyClick(planeMaps, Qt::Key_Return);
        // The highlighted item has a submenu of its own, so taking it opens that submenu instead
        // of running a command.
        QTRY_COMPARE(QApplication::activePopupWidget(), twoVariables->menu());
        planeMaps->close();
        // No popup may stay open when the test ends, or it would still hold the keyboard while the
        // window is being closed.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void fileFiltersBecomeQtNameFilters() {
        // A caption that already shows its pattern in brackets is kept as it is, without a second
        // pattern added.
        QCOMPARE(qtNameFilters("Tessel2ﾌｧｲﾙ(*ts2)|*ts2"), QStringList{"Tessel2ﾌｧｲﾙ(*ts2)"});
        // The text is read as caption and pattern in turn, split at the bars. Here the pattern is
        // added in brackets and its semicolons become spaces, which is how Qt separates patterns:
        // *.bmp;*.png becomes (*.bmp *.png).
        QCOMPARE(qtNameFilters("BMP画像|*.bmp|全て|*.bmp;*.png"), QStringList({"BMP画像 (*.bmp)", "全て (*.bmp *.png)"}));
    }

    void saveAsAddsTheExtensionAndWritesTheDataset() {
        QTemporaryDir dir;
        answerNextModal(newData("10", "10"));
        form->action(menu::FileNewItem)->trigger();
        // Data is indexed from 1, so [10][10] is the last cell of the 10 by 10 grid. 2.5 has an
        // exact binary form, so the value read back can be compared for equality.
        form->state().Data[10][10] = 2.5f;
        answerNextModal([&dir](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->nameFilters(), QStringList{"Tessel2ﾌｧｲﾙ(*ts2)"});
            QCOMPARE(dialog->defaultSuffix(), QString("ts2"));
            // The dialog's own question before overwriting a file has to stay switched on.
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            // The name is given without an extension; the default suffix turns new1 into new1.ts2,
            // the name expected in the title and on disk below.
            dialog->selectFile(dir.filePath("new1"));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        form->action(menu::FileSaveAsItem)->trigger();
        QCOMPARE(form->windowTitle(), QString("Tessel2 [new1.ts2]"));
        QVERIFY(!form->state().Modified);
        const DataFile saved = readDataFile(dir.filePath("new1.ts2").toStdString());
        QCOMPARE(saved.header.XCount, 10);
        QCOMPARE(saved.at(10, 10), 2.5f);
    }

    // Exits twice with the same unsaved dataset: Cancel must leave the window, the data and the
    // modified mark as they were, and No must let the program close without saving.
    void exitAsksTheDataViewAndCancelKeepsTheProgram() {
        answerNextModal(newData("2", "2"));
        form->action(menu::FileNewItem)->trigger();
        answerNextModal(messageBox("Close", "\"Untitled.ts2\" は変更されています。保存しますか？", QMessageBox::Cancel));
        form->action(menu::FileExitItem)->trigger();
        QVERIFY(form->isVisible());
        QVERIFY(dataView());
        QCOMPARE(form->windowTitle(), QString("*Tessel2 [Untitled.ts2]"));

        answerNextModal(messageBox("Close", "\"Untitled.ts2\" は変更されています。保存しますか？", QMessageBox::No));
        form->action(menu::FileExitItem)->trigger();
        QVERIFY(!form->isVisible());
    }

    void theVersionBoxShowsAndCloses() {
        QString caption;
        answerNextModal([&caption](QWidget* modal) {
            // Kept in a variable because the box is finished once trigger() returns. The
            // comparison afterwards also fails if no box appeared, since the caption would still
            // be empty.
            caption = modal->windowTitle();
            QVERIFY(modal->findChild<QLabel*>("ProductName"));
            QCOMPARE(modal->findChild<QLabel*>("ProductName")->text(), QString("Tessel2"));
            QVERIFY(!modal->findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
            modal->findChild<QPushButton*>("OKButton")->click();
        });
        form->action(menu::HelpAboutItem)->trigger();
        QCOMPARE(caption, QString("ﾊﾞｰｼﾞｮﾝ情報"));
    }

    void activatingAnotherChildTurnsTheEditMenuOff() {
        answerNextModal(newData("2", "2"));
        form->action(menu::FileNewItem)->trigger();
        QVERIFY(usable(menu::CopyItem));

        auto* other = new ChildForm(*form);
        form->showView(ViewKind::Histogram, other);
        // Showing a view makes it the active child, which is what takes the Edit items away from
        // the Data View.
        QCOMPARE(form->mdiArea()->activeSubWindow(), other->subWindow());
        QVERIFY(!usable(menu::CopyItem));
        QVERIFY(!usable(menu::PasteItem));

        // Reactivating the Data View must bring Copy back, so the state follows the active child
        // and is not switched off for good.
        form->mdiArea()->setActiveSubWindow(dataView()->subWindow());
        QVERIFY(usable(menu::CopyItem));

        // Closing the Data View closes the views with it.
        QPointer<ChildForm> view = other;
        answerNextModal(messageBox("Close", "\"Untitled.ts2\" は変更されています。保存しますか？", QMessageBox::No));
        dataView()->subWindow()->close();
        // `view` is a QPointer, which turns null when its object is deleted; the plain pointer
        // `other` would dangle here and could not be tested.
        QTRY_VERIFY(!view);
        QVERIFY(!dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2"));
        verifyMenuMirrorsState();
    }

    void theHourglassGivesWayToMessages() {
        QtUi& ui = form->ui();
        ui.setBusy(true);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        bool normalDuringMessage = false;
        answerNextModal([&normalDuringMessage](QWidget* modal) {
            // Recorded while the message is open, the one moment when the normal cursor must show.
            // The result is checked after showMessage() returns.
            normalDuringMessage = QGuiApplication::overrideCursor() == nullptr;
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        ui.showMessage("要素数が一致しません。");
        QVERIFY(normalDuringMessage);
        // The wait cursor must come back after the message, because the program is still busy
        // until setBusy(false).
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        ui.setBusy(false);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Bad files of every kind: each is told in a message box naming it, nothing
    // opens, and the program goes on (a good file opens afterwards).
    void anUnreadableFileIsReportedAndNothingOpens() {
        QTemporaryDir dir;
        // Writes raw bytes, so line ends and broken content reach the disk exactly as given; text
        // mode could change them on some platforms.
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // Has an x in the fifth line, where good.ts2 below has a number.
        write("bad.ts2", "R\r\nV\r\nU\r\n1\r\nx\r\n");
        // Differs from good.ts2 in the fifth line, 1201 instead of 1, and has no value after the
        // dashes.
        write("big.ts2", "R\r\nV\r\nU\r\n1\r\n1201\r\n1\r\n1\r\n1\r\n--------\r\n");
        write("nul.ts2", QByteArray("R\r\nV\r\nU\r\n1\r\n1\r\n1\r\n1\r\n1\r\n--------\r\n\0\r\n", 33));
        // A complete 4 x 4 picture of 24 bits per pixel loses its last five bytes, so the file
        // ends too early although its start is intact.
        write("short.bmp", QByteArray::fromStdString(testing::bmpFile(4, 4, 24, [](int, int) { return Rgb{1, 2, 3}; })).chopped(5));
        write("empty.mem", "");
        const std::pair<QString, MenuId> bad[] = {
            {"bad.ts2", menu::FileOpenItem},   {"big.ts2", menu::FileOpenItem},
            {"nul.ts2", menu::FileOpenItem},   {"short.bmp", menu::ImportBMPItem},
            {"empty.mem", menu::ImportGSI50Item},
        };
        for (const auto& [name, item] : bad) {
            QString text;
            // The answers are used in order: the first picks the file, the second closes the
            // message that reports it.
            answerModals({chooseFile(dir.filePath(name)), [&text](QWidget* modal) {
                              auto* box = qobject_cast<QMessageBox*>(modal);
                              QVERIFY(box);
                              QCOMPARE(box->windowTitle(), QString("Tessel2d"));
                              text = box->text();
                              box->button(QMessageBox::Ok)->click();
                          }});
            form->action(item)->trigger();
            QVERIFY2(text.contains(name), qPrintable(name + ": " + text));
            QVERIFY(!dataView());
            QCOMPARE(form->session().Menu, MenuState());
            // A failed read must not leave the hourglass on.
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        }
        // One cell holding 7. It runs in the same window as the failures above, so it shows that
        // none of them left the program unable to open a file.
        write("good.ts2", "R\r\nV\r\nU\r\n1\r\n1\r\n1\r\n1\r\n1\r\n--------\r\n7\r\n");
        answerNextModal(chooseFile(dir.filePath("good.ts2")));
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2 [good.ts2]"));
    }
};

// Supplies main() with the application object that the tests need. The generated moc file is
// included below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
