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

#include "app/application.h"
#include "app/data_grid_model.h"
#include "app/data_view.h"
#include "app/main_form.h"
#include "app/new_dialog.h"
#include "support/fixtures.h"
#include "support/modal_dialogs.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::answerNextModal;

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Enters counts into the New Data dialog and confirms it.
testing::ModalAnswer newData(const QString& x, const QString& y) {
    return [x, y](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmNew*>(modal);
        QVERIFY(dialog);
        dialog->edtXArraySize->setText(x);
        dialog->edtYArraySize->setText(y);
        dialog->btnOk->click();
    };
}

testing::ModalAnswer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    bool usable(MenuId id) const { return form->action(id)->isEnabled(); }

    // Every action enabled exactly when its item can be chosen.
    void verifyMenuMirrorsState() {
        for (const MenuEntry& entry : MenuEntries)
            if (!entry.isSeparator())
                QVERIFY2(usable(entry.id) == form->session().Menu.usable(entry.id), entry.name.data());
    }

    TfrmData* dataView() const { return form->dataView(); }

private slots:
    void initTestCase() { initialiseApplication(*qobject_cast<QApplication*>(qApp)); }

    void init() {
        form = std::make_unique<TMainForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() {
        // Leave without the save question.
        form->state().Modified = false;
        form.reset();
    }

    void menuIsBuiltFromTheTableWithTheStartStates() {
        QCOMPARE(form->windowTitle(), QString("Tessel2"));
        QStringList bar;
        for (QAction* a : form->menuBar()->actions()) bar << a->text();
        QCOMPARE(bar, QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "描画(&D)", "演算(&O)", "統計(&S)", "ﾍﾙﾌﾟ(&H)"}));
        for (const MenuEntry& entry : MenuEntries) {
            QAction* a = form->action(entry.id);
            QVERIFY2(a, entry.name.data());
            QCOMPARE(a->objectName(), qs(entry.name));
            QCOMPARE(a->isSeparator(), entry.isSeparator());
            if (entry.isSeparator()) continue;
            QCOMPARE(a->text(), qs(entry.caption));
            QCOMPARE(a->shortcut(), QKeySequence(qs(entry.shortcut)));
            // The item sits in its parent's menu, in table order.
            const MenuId parent = parentOf(entry.id);
            if (parent != MenuId::Count) QVERIFY(form->menu(parent)->actions().contains(a));
        }
        const QList<QAction*> file = form->menu(MenuId::FileItem)->actions();
        QCOMPARE(file.size(), 13);
        QVERIFY(file[6]->isSeparator());
        QCOMPARE(file[7]->text(), QString("ファイル貼り込み(&F)"));
        verifyMenuMirrorsState();
        QVERIFY(usable(MenuId::FileNewItem));
        QVERIFY(!usable(MenuId::FileSaveItem));
        QVERIFY(!usable(MenuId::CopyItem));  // its own state is on, its menu is off
        QVERIFY(!usable(MenuId::DrawItem));
    }

    void fileNewShowsAnEmptyDatasetInTheDataView() {
        answerNextModal(newData("3", "2"));
        form->action(MenuId::FileNewItem)->trigger();

        QVERIFY(dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2 [Untitled.ts2]"));
        QAbstractItemModel* model = dataView()->sgDataGrid->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("       1"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("       3"));
        QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QString("       2"));
        QCOMPARE(model->index(1, 2).data().toString(), QString("       0"));
        QCOMPARE(dataView()->lblArraySize->text(), QString("3 × 2"));
        QCOMPARE(dataView()->edtXSize->text(), QString("10"));
        QVERIFY(form->state().Modified);
        verifyMenuMirrorsState();
        QVERIFY(usable(MenuId::FileSaveItem));
        QVERIFY(!usable(MenuId::FileNewItem));
        QVERIFY(usable(MenuId::CopyItem));  // the Data View is the active child
        QVERIFY(usable(MenuId::DrawPlaneMapGrayItem));
    }

    void fileOpenThenCloseReturnsToTheStartState() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ts2");
        testing::writeGridFile(path.toStdString(), 4, 3, testing::cellCode);
        answerNextModal(chooseFile(path));
        form->action(MenuId::FileOpenItem)->trigger();

        QVERIFY(dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));
        QCOMPARE(dataView()->edtRegionName->text(), QString("試験"));
        QCOMPARE(dataView()->sgDataGrid->model()->index(2, 3).data().toString(), QString("     403"));
        QVERIFY(!form->state().Modified);
        verifyMenuMirrorsState();

        form->action(MenuId::FileCloseItem)->trigger();  // unmodified: nothing is asked
        QTRY_VERIFY(!dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2"));
        QCOMPARE(form->session().Menu, MenuState());
        verifyMenuMirrorsState();
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
