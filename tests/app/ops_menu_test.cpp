// The 演算 menu in the window: the real dialogs and message boxes in the
// order the commands show them, and the files they write.

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dataview/new_dialog.h"
#include "app/dialogs/ops/set_const_dialog.h"
#include "app/dialogs/ops/set_thres_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "commands/files/files_menu.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;
using tessel2::testing::ModalAnswer;
using tessel2::qs;

namespace {

// Passes "Tessel2d" along with the text, so each test spells out the wording alone.
ModalAnswer message(const QString& text) { return testing::messageBox("Tessel2d", text); }

// Answers a save dialog with the given path. The path is captured by value because the answer runs
// later, once the command has opened its dialog. The accept mode is compared first, so an open
// dialog in this place fails the test instead of taking the path.
ModalAnswer saveAs(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->selectFile(path);
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

}  // namespace

// Each test starts from a form that already has a.ts2 open. It queues the answers in the order the
// dialogs will appear, triggers the command, and then reads back the file the command wrote. The
// queue has to be filled before trigger(), which returns after the modal dialogs have been closed.
class OpsMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Made anew for each test, so a file saved by one test cannot be found by the next.
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return dir->filePath(name); }
    // Reads the file back from disk, so the name must be the one actually written, extension
    // included.
    DataFile result(const QString& name) const { return readDataFile(path(name).toStdString()); }

private slots:
    void initTestCase() { initialiseApplication(*qobject_cast<QApplication*>(qApp)); }

    // The directory must exist before path() is used, and the answer for the Open dialog is queued
    // before the action that shows it.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        form = testing::showMainForm();
        QVERIFY(form);
        // A small grid of 4 by 3 cells; its counts come back as the preset numbers of the
        // resampling dialog.
        testing::writeGridFile(path("a.ts2").toStdString(), 4, 3, testing::cellCode);
        answerModals({chooseFile(path("a.ts2"))});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    // The form is closed first, because its dataset was opened from the directory that reset()
    // deletes.
    void cleanup() {
        testing::closeMainForm(form);
        dir.reset();
    }

    void gradientAnnouncesAndSaves() {
        // The dataset opened in init() is enough to enable the command.
        QVERIFY(form->action(menu::OpeGradientItem)->isEnabled());
        // The notice comes before the save dialog. The name is given without an extension, and the
        // file is then read as slope.ts2, so the command has to add it.
        answerModals({message(qs("傾斜の計算結果をファイルに保存します。\"a.ts2\" とは異なる名前で保存してください。")),
                      saveAs(path("slope"))});
        form->action(menu::OpeGradientItem)->trigger();
        const DataFile r = result("slope.ts2");
        // The result's variable name is the source's name with the operation appended; the unit is
        // replaced by degrees.
        QCOMPARE(qs(r.header.VariableName), qs("標高・傾斜"));
        QCOMPARE(qs(r.header.UnitName), qs("度"));
        // Saving a result does not open it: the title still names the source dataset.
        QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));
        // The status line says where it went; the recent files' first item opens it.
        QCOMPARE(form->statusLabel()->text(), qs("傾斜を slope.ts2 に保存しました"));
        QAction* first = form->findChild<QAction*>("FileRecentFile1");
        QVERIFY(first);
        // The item's text begins with its number as a mnemonic. Only the beginning is compared, so
        // text after the file name does not matter.
        QVERIFY2(first->text().startsWith("&1 slope.ts2"), qPrintable(first->text()));
        // No answer is queued, since a recent file opens without a file dialog.
        first->trigger();
        QCOMPARE(form->windowTitle(), QString("Tessel2 [slope.ts2]"));
    }

    void arbitraryResamplingUsesTheCountDialog() {
        // The dialog for new data is reused here. It must come up with the current counts, 4 and
        // 3, before the test doubles both.
        answerModals({[](QWidget* modal) {
                          auto* dialog = qobject_cast<TfrmNew*>(modal);
                          QVERIFY(dialog);
                          QCOMPARE(dialog->Label1->text(), qs("データの要素数を入力してください。"));
                          QCOMPARE(dialog->edtXArraySize->text(), QString("4"));
                          QCOMPARE(dialog->edtYArraySize->text(), QString("3"));
                          dialog->edtXArraySize->setText("8");
                          dialog->edtYArraySize->setText("6");
                          dialog->btnOk->click();
                      },
                      message(qs("リサンプリングの計算結果をファイルに保存します。\"a.ts2\" とは異なる名前で保存してください。")),
                      saveAs(path("big.ts2"))});
        form->action(menu::OpeResample2ArbItem)->trigger();
        // Both counts are read from the saved header: 4 x 3 has become 8 x 6.
        QCOMPARE(result("big.ts2").header.XCount, 8);
        QCOMPARE(result("big.ts2").header.YCount, 6);

        // 2 is below the present 4 while 6 is above the present 3. The command refuses this pair
        // with a message, and no save answer is queued because no file is to be written.
        answerModals({testing::newData("2", "6"), message(qs("要素数が不適切です。"))});
        form->action(menu::OpeResample2ArbItem)->trigger();
    }

    void multiplyConstantAndPercent() {
        answerModals({[](QWidget* modal) {
                          auto* dialog = qobject_cast<TfrmSetConst*>(modal);
                          QVERIFY(dialog);
                          QCOMPARE(dialog->Label1->text(), qs("掛ける数を入力してください。"));
                          // The box offers 1, which would leave the values as they are.
                          QCOMPARE(dialog->edtConst->text(), QString("1"));
                          dialog->edtConst->setText("0.5");
                          dialog->btnOk->click();
                      },
                      message(qs("掛け算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。")),
                      saveAs(path("half.ts2"))});
        form->action(menu::OpeMultiplyConItem)->trigger();
        // The last cell of the 4 x 3 grid, as at() counts from 1. It holds 403, and 403 * 0.5 =
        // 201.5, which a float holds exactly.
        QCOMPARE(result("half.ts2").at(4, 3), 201.5f);

        // The percent command asks for a number, announces the denominator, opens its file and
        // then saves. The number is left at the 1 it offers.
        answerModals({[](QWidget* modal) {
                          auto* dialog = qobject_cast<TdlgSetThres*>(modal);
                          QVERIFY(dialog);
                          QCOMPARE(dialog->edtThres->text(), QString("1"));
                          dialog->btnOk->click();
                      },
                      message(qs("分母の変数のファイルを開いてください。")), chooseFile(path("a.ts2")),
                      message(qs("比率計算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。")),
                      saveAs(path("pct.ts2"))});
        form->action(menu::OpePercentItem)->trigger();
        const DataFile r = result("pct.ts2");
        QCOMPARE(qs(r.header.VariableName), qs("標高率"));
        // a.ts2 is divided by itself, so the ratio is 1 and the cell reads 100 percent.
        QCOMPARE(r.at(2, 2), 100.0f);
    }

    void lookupOffersTextFiles() {
        QFile table(path("t.txt"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        // The file is opened without the Text flag, so these bytes reach the disk unchanged, with
        // CR LF line ends on every platform.
        table.write("10\r\n20\r\n30\r\n");
        // Closing flushes the buffer; the command opens the table by its path and must find all
        // three lines.
        table.close();
        answerModals({message(qs("ルックアップテーブルのファイルを開いてください。")),
                      [this](QWidget* modal) {
                          auto* dialog = qobject_cast<QFileDialog*>(modal);
                          QVERIFY(dialog);
                          // The pattern has no dot before txt, so it matches any name that ends in
                          // those letters.
                          QCOMPARE(dialog->nameFilters(), QStringList{qs("ﾃｷｽﾄﾌｧｲﾙ(*txt)")});
                          dialog->selectFile(path("t.txt"));
                          QMetaObject::invokeMethod(dialog, "accept");
                      },
                      message(qs("対照の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。")),
                      saveAs(path("l.ts2"))});
        form->action(menu::OpeLookupItem)->trigger();
        // The saved variable name is the source's name with the suffix joined on directly.
        QCOMPARE(qs(result("l.ts2").header.VariableName), qs("標高Lookupped"));
    }
};

QTEST_MAIN(OpsMenuTest)
#include "ops_menu_test.moc"
