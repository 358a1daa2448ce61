// The import centre dialogs, and an import run from the menu, on Qt's
// offscreen platform.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/imports/dlg_gtopo30.h"
#include "app/dialogs/imports/dlg_raster_window.h"
#include "app/dialogs/imports/dlg_reduce.h"
#include "app/dialogs/imports/dlg_srtm.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "commands/files/files_menu.h"
#include "commands/imports/imports_menu.h"
#include "commands/masks/masks_menu.h"
#include "support/import_fixtures.h"
#include "support/survey_fixtures.h"
#include "window_test_support.h"

using namespace tessel2;
using testing::answerModals;
using testing::chooseFile;
using testing::answerNextModal;
using testing::messageBox;
using testing::ModalAnswer;
using tessel2::qs;

namespace {

// The message a centre dialog shows for an entry that is no whole number.
ModalAnswer notAWholeNumber(const QString& text) {
    // The expected title is Tessel2d, while the range message in gtopo30ImportFromTheMenu comes in
    // a box titled Tessel2, so the two expectations cannot share a title.
    return messageBox("Tessel2d", "'" + text + "' は有効な整数ではありません。");
}

// Enters texts into the GTOPO30 dialog and presses OK.
ModalAnswer enterCenter(const QString& lat, const QString& lon) {
    // The texts are captured by value because the answer runs later, when the dialog opens, and
    // the caller's temporaries are gone by then.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<TDlgGtopo30*>(modal);
        // A failed check here returns from this answer alone. The test function goes on, although
        // the failure is recorded.
        QVERIFY(dialog);
        dialog->edtLat->setText(lat);
        dialog->edtLon->setText(lon);
        dialog->OKBtn->click();
    };
}

// A GTOPO30 tile of the full size, all -9999 but for its south-east window.
void writeTile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Gives the file its full length at once: 4800 cells of two bytes make a row of 9600 bytes,
    // and 6000 rows make 57,600,000 bytes. Only the window's cells are written one by one.
    QVERIFY(file.resize(9600LL * 6000));
    // The window is 240 x 240 cells in the last rows and columns. At 120 cells to a degree it
    // spans 138 to 140 degrees east and 8 to 10 south, so its middle is the centre (-9, 139) that
    // the import test enters.
    for (int row = 5760; row < 6000; ++row) {
        // A row's window starts at column 4560, which is byte 9120 of the row. The first write
        // goes to 5760 * 9600 + 9120 = 55,305,120, and the last one ends exactly at the end of the
        // file.
        QVERIFY(file.seek(row * 9600LL + 4560 * 2));
        QByteArray cells;
        // Cells are signed 16-bit numbers, high byte first: d8f1 is 55537, and 55537 - 65536 =
        // -9999. Only the window's first column gets that value, so a test can tell column 0 from
        // column 1.
        for (int col = 0; col < 240; ++col) cells += QByteArray::fromHex(col == 0 ? "d8f1" : "0064");  // -9999, 100
        file.write(cells);
    }
}

}  // namespace

// In these tests an answer is queued first, and then the call that opens the dialog is made. The
// checks inside an answer therefore run during that later call, and the lines after the call check
// what came out of it.
class ImportDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initialiseApplication(*qobject_cast<QApplication*>(qApp)); }
    // Runs after each test function. An answer left over means that an expected dialog never
    // opened, and this makes the test fail.
    void cleanup() { QCOMPARE(testing::dropUnusedModalAnswers(), 0); }

    void gtopo30DialogShowsTheRangesAndAcceptsOnlyWholeNumbers() {
        TDlgGtopo30 dialog(nullptr);
        answerNextModal([](QWidget* modal) {
            auto* d = qobject_cast<TDlgGtopo30*>(modal);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("GTOPO30"));
            QCOMPARE(d->lblLat->text(), QString("緯度（39 ～ -9）"));
            QCOMPARE(d->lblLon->text(), QString("経度（101 ～ 139）"));
            QCOMPARE(d->edtLat->text(), QString("39"));
            QCOMPARE(d->edtLon->text(), QString("101"));
            // Focus may arrive only after some events have been handled, so this check retries
            // instead of looking once.
            QTRY_COMPARE(d->focusWidget(), d->edtLat);
            QVERIFY(d->OKBtn->isDefault());
            QVERIFY(!d->findChild<QPushButton*>("btnCancel"));
            QVERIFY(d->findChildren<QLabel*>().size() >= 4);
            // Esc does nothing: the dialog stays open with what it shows.
            QTest::keyClick(d->edtLon, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            // 35.5 is no whole number: the message, and the dialog stays with the texts.
            d->edtLat->setText("35.5");
            d->edtLon->setText("x");
            // The message box opens inside the click on OK, so its answer has to be queued before
            // the click. Both entries are bad here, but only the latitude is reported: the fields
            // are checked in order, up to the first failure.
            answerNextModal(notAWholeNumber("35.5"));
            d->OKBtn->click();
            QVERIFY(d->isVisible());
            QCOMPARE(d->edtLat->text(), QString("35.5"));
            QCOMPARE(d->edtLon->text(), QString("x"));
            // After the message the focus is on the entry that was refused.
            QCOMPARE(d->focusWidget(), d->edtLat);
            d->edtLat->setText("-9");
            // With the latitude now valid, the same press of OK gets as far as the longitude and
            // reports that one.
            answerNextModal(notAWholeNumber("x"));
            d->OKBtn->click();
            QVERIFY(d->isVisible());
            // Spaces around the number are accepted: " 139 " comes back as 139.
            d->edtLon->setText(" 139 ");
            d->OKBtn->click();
        });
        // The texts are the two labels, then the two entries the dialog starts with, each latitude
        // first.
        const auto center = dialog.run({"緯度（39 ～ -9）", "経度（101 ～ 139）", "39", "101"});
        QVERIFY(center);
        QCOMPARE(center->lat, -9);
        QCOMPARE(center->lon, 139);

        // Closed without OK: no centre.
        answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        // The same dialog object is run a second time, and the result must be empty, not the
        // centre accepted in the first run.
        QVERIFY(!dialog.run({"a", "b", "1", "2"}));
    }

    void srtmDialogTakesDegreesAndMinutes() {
        TDlgSrtm dialog(nullptr);
        answerNextModal([](QWidget* modal) {
            auto* d = qobject_cast<TDlgSrtm*>(modal);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("SRTM"));
            QCOMPARE(d->lblLat->text(), QString("北緯（35_15 ～ 39_45）"));
            QCOMPARE(d->lblLon->text(), QString("東経（135_15 ～ 139_45）"));
            // Comparing the four entries as one list also fixes their order: latitude degrees and
            // minutes, then longitude degrees and minutes.
            QCOMPARE(QStringList({d->edtLatDeg->text(), d->edtLatMin->text(), d->edtLonDeg->text(), d->edtLonMin->text()}),
                     QStringList({"37", "30", "137", "30"}));
            QTRY_COMPARE(d->focusWidget(), d->edtLatDeg);
            QTest::keyClick(d->edtLatDeg, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            d->edtLonMin->setText("");
            answerNextModal(notAWholeNumber(""));
            d->OKBtn->click();
            QVERIFY(d->isVisible());
            // The refused entry is the last of the four, so the focus must have moved there from
            // the latitude degrees.
            QCOMPARE(d->focusWidget(), d->edtLonMin);
            d->edtLatMin->setText("44");
            d->edtLonMin->setText("16");
            d->OKBtn->click();
        });
        const auto center = dialog.run({"北緯（35_15 ～ 39_45）", "東経（135_15 ～ 139_45）", "37", "30", "137", "30"});
        QVERIFY(center);
        // The degrees were not touched and come back as proposed, 37 and 137. The minutes are the
        // ones typed, 44 and 16.
        QCOMPARE(*center, (SrtmCenter{37, 44, 137, 16}));
    }

    void rasterWindowDialogTakesCentreAndReduction() {
        TDlgRasterWindow dialog(nullptr);
        answerNextModal([](QWidget* modal) {
            auto* d = qobject_cast<TDlgRasterWindow*>(modal);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("GDALラスタ"));
            QCOMPARE(d->lblSize->text(), QString("ラスタの大きさ：5000 × 3000 セル"));
            QCOMPARE(d->lblCol->text(), QString("中心の列（0 ～ 4999）"));
            QCOMPARE(QStringList({d->edtCol->text(), d->edtRow->text(), d->edtReduce->text()}),
                     QStringList({"2500", "1500", "5"}));
            QTRY_COMPARE(d->focusWidget(), d->edtCol);
            d->edtReduce->setText("2.5");
            answerNextModal(notAWholeNumber("2.5"));
            d->OKBtn->click();
            QVERIFY(d->isVisible());
            // The column and row are still valid, so the focus skips both and lands on the
            // reduction.
            QCOMPARE(d->focusWidget(), d->edtReduce);
            d->edtReduce->setText("3");
            d->edtRow->setText("10");
            d->OKBtn->click();
        });
        const RasterWindowDialogTexts texts{"ラスタの大きさ：5000 × 3000 セル", "中心の列（0 ～ 4999）",
                                            "中心の行（0 ～ 2999）", "縮小率（1 以上）", "2500", "1500", "5"};
        const auto entries = dialog.run(texts);
        QVERIFY(entries);
        // The column keeps the proposed 2500, while the row and the reduction are the typed 10 and
        // 3.
        QCOMPARE(*entries, (RasterWindowEntries{2500, 10, 3}));

        // Cancel gives nothing.
        answerNextModal([](QWidget* modal) { qobject_cast<TDlgRasterWindow*>(modal)->CancelBtn->click(); });
        // Running again with the same texts shows that Cancel discards even valid proposals.
        QVERIFY(!dialog.run(texts));
    }

    void reduceDialogTakesAWholeNumber() {
        TDlgReduce dialog(nullptr);
        answerNextModal([](QWidget* modal) {
            auto* d = qobject_cast<TDlgReduce*>(modal);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("基盤地図情報DEM"));
            QCOMPARE(d->lblSize->text(), QString("格子の大きさ：2250 × 1500 セル"));
            QCOMPARE(d->lblReduce->text(), QString("縮小率（2 以上）"));
            QCOMPARE(d->edtReduce->text(), QString("2"));
            QTRY_COMPARE(d->focusWidget(), d->edtReduce);
            d->edtReduce->setText("x");
            answerNextModal(notAWholeNumber("x"));
            d->OKBtn->click();
            QVERIFY(d->isVisible());
            d->edtReduce->setText("3");
            d->OKBtn->click();
        });
        const ReduceDialogTexts texts{"基盤地図情報DEM", "格子の大きさ：2250 × 1500 セル", "縮小率（2 以上）", "2"};
        // The answer types 3 over the proposed 2, so a dialog that returned its proposal unchanged
        // would fail here.
        QCOMPARE(dialog.run(texts), std::optional<int>(3));
        answerNextModal([](QWidget* modal) { qobject_cast<TDlgReduce*>(modal)->CancelBtn->click(); });
        QVERIFY(!dialog.run(texts));
    }

    // Several FG-GML files chosen at once in the file dialog, then a folder
    // of elevation tiles: the Data View, the caption and the masked menus.
    void surveyImportsFromTheMenu() {
        QTemporaryDir dir;
        const auto model = [&](const std::string& code) {
            const QString path = dir.filePath(qs("FG-GML-" + code + "-DEM5A.xml"));
            QFile file(path);
            // QVERIFY cannot be used in a lambda that returns a value, because it leaves with a
            // bare return. A file that cannot be opened gives an empty path instead.
            if (!file.open(QIODevice::WriteOnly)) return QString();
            // Each model is 3 cells wide and 2 high, and its values depend on the column only:
            // 100, 101, 102.
            file.write(QByteArray::fromStdString(testing::demXml(
                testing::meshDem(code, 3, 2, [](int x, int) { return std::optional<double>(100 + x); }))));
            return path;
        };
        // The two codes are neighbouring meshes, the second east of the first. Their common first
        // six digits, 533946, become the region name and part of the caption.
        const QString a = model("53394600"), b = model("53394601");
        // Tiles lie in folders by zoom level and column, with the row as the file name:
        // 15/29103/12903.png. The folders must exist before the script writes the picture.
        QVERIFY(QDir(dir.path()).mkpath("tiles/15/29103"));
        // In an elevation tile the colour is a number in hundredths of a metre, with blue as its
        // lowest byte, so (0, 0, 250) stands for 2.50 m.
        QCOMPARE(QProcess::execute("python3", {QString(TESSEL2_TEST_SUPPORT) + "/make_tile.py",
                                               dir.filePath("tiles/15/29103/12903.png"), "rgb", "(0, 0, 250)"}),
                 0);
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
            QCOMPARE(dialog->nameFilters(), QStringList({"基盤地図情報DEM(*.xml *.zip)"}));
            dialog->setDirectory(dir.path());
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            // QFileSystemModel reads a folder in the background. The names are entered only once
            // all three entries are listed.
            QTRY_VERIFY(model->rowCount(model->index(dir.path())) == 3);  // the two models and the folder of tiles
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            // Several files are given to the dialog's name field as quoted names with a space
            // between them.
            name->setText("\"" + QFileInfo(a).fileName() + "\" \"" + QFileInfo(b).fileName() + "\"");
            // QFileDialog::accept is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        form.action(menu::ImportFgdemItem)->trigger();
        QVERIFY(form.dataView());
        QCOMPARE(form.windowTitle(), QString("Tessel2 [533946_DEM5m.ts2] -masked"));
        QCOMPARE(form.dataView()->edtRegionName->text(), QString("533946"));
        // Column 3 is the first one past the three columns of the western model, so the value 100
        // here, after 100, 101, 102, shows that the eastern model was joined beside it.
        QCOMPARE(form.dataView()->sgDataGrid->model()->index(0, 3).data().toString(), QString("     100"));
        QVERIFY(form.action(menu::RemoveMaskItem)->isEnabled());
        QVERIFY(!form.action(menu::FileSaveItem)->isEnabled());
        form.action(menu::FileCloseItem)->trigger();
        // The view may go only when the event loop runs again, so the check retries. The second
        // import must start without it.
        QTRY_VERIFY(!form.dataView());

        answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
            dialog->setDirectory(dir.path());
            dialog->selectFile(dir.filePath("tiles"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        form.action(menu::ImportGsiTilesItem)->trigger();
        QVERIFY(form.dataView());
        // The caption is made from the tile's path: zoom level, column and row, joined by
        // underscores.
        QCOMPARE(form.windowTitle(), QString("Tessel2 [15_29103_12903_DEMtile.ts2] -masked"));
        QCOMPARE(form.dataView()->sgDataGrid->model()->index(0, 0).data().toString(), QString("     2.5"));
        // An override cursor still set here would mean that the import left its own cursor on the
        // application.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void gtopo30ImportFromTheMenu() {
        QTemporaryDir dir;
        const QString path = dir.filePath("E100N40.DEM");
        writeTile(path);
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The file dialog lists the upper-case tile under "*dem"; a centre off the
        // tile gets the range message in a box of its own.
        auto chooseTile = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->nameFilters(), QStringList({"USGS GTOPO30ﾌｧｲﾙ(*dem)"}));
            dialog->setDirectory(dir.path());
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            // Waits until the filtered listing holds the tile and nothing else, since selecting it
            // depends on the folder having been read.
            QTRY_VERIFY(model->index(path).isValid() && model->rowCount(model->index(dir.path())) == 1);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        };
        // The answers are used in the order the dialogs open. -10 is a whole number, so the centre
        // dialog accepts it, and the range (39 to -9) is checked only afterwards, hence the third
        // box.
        answerModals({chooseTile, enterCenter("-10", "139"), [](QWidget* modal) {
                          auto* box = qobject_cast<QMessageBox*>(modal);
                          QVERIFY(box);
                          QCOMPARE(box->windowTitle(), QString("Tessel2"));
                          QCOMPARE(box->text(), QString("指定された緯度・経度がデータの範囲にありません。"));
                          QCOMPARE(box->icon(), QMessageBox::Critical);
                          box->button(QMessageBox::Ok)->click();
                      }});
        form.action(menu::ImportGtopo30Item)->trigger();
        // A refused centre leaves the form as it was: no Data View, and the bare program name as
        // caption.
        QVERIFY(!form.dataView());
        QCOMPARE(form.windowTitle(), QString("Tessel2"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // -9 and 139 are the last centre the range allows, so the window read ends at the tile's
        // south-east corner.
        answerModals({chooseTile, enterCenter("-9", "139")});
        form.action(menu::ImportGtopo30Item)->trigger();
        QVERIFY(form.dataView());
        QCOMPARE(form.windowTitle(), QString("Tessel2 [USGSdata.ts2] -masked"));
        QCOMPARE(form.dataView()->edtRegionName->text(), QString("E139S9"));
        // Column 1 holds an ordinary cell of the window. Column 0, checked next, is the -9999
        // cell, which the grid shows as 0.
        QCOMPARE(form.dataView()->sgDataGrid->model()->index(0, 1).data().toString(), QString("     100"));
        QCOMPARE(form.dataView()->sgDataGrid->model()->index(0, 0).data().toString(), QString("       0"));
        QVERIFY(form.action(menu::RemoveMaskItem)->isEnabled());
        QVERIFY(!form.action(menu::FileSaveItem)->isEnabled());
        QVERIFY(form.action(menu::FileSaveAsItem)->isEnabled());
        QVERIFY(!form.action(menu::FileImportItem)->isEnabled());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        form.state().Modified = false;
    }

    // Every import item: the file dialog, the centre dialog where there is one
    // (OK on what it proposes, or on a centre the small SRTM fixture holds),
    // then the Data View, the caption and the menu state.
    void everyImportFromTheMenu() {
        QTemporaryDir dir;
        const auto fixtures = testing::writeImportFixtures(dir.path().toStdString());
        // Expected menu item and caption by fixture kind. A kind that is not listed here makes
        // items.at throw, so a new fixture needs an entry.
        const std::map<std::string, std::pair<MenuId, QString>> items = {
            {"gsi50", {menu::ImportGSI50Item, "Tessel2 [富士_ELV50m.ts2] -masked"}},
            {"gsi250", {menu::ImportGSI250Item, "Tessel2 [富士_ELV250m.ts2] -masked"}},
            {"gsi1km", {menu::ImportGSI1000Item, "Tessel2 [富士_ELV1km.ts2] -masked"}},
            {"gsi5m", {menu::ImportGSI5Item, "Tessel2 [5339451] -masked"}},
            {"landuse100", {menu::ImportGSI_LU100Item, "Tessel2 [533900.ts2]"}},
            {"ddi", {menu::ImportDDIItem, "Tessel2 [53394611.ts2]"}},
            {"gtopo30", {menu::ImportGtopo30Item, "Tessel2 [USGSdata.ts2] -masked"}},
            {"glcc", {menu::ImportGlccItem, "Tessel2 [USGSdata.ts2]"}},
            {"srtm", {menu::ImportSrtmItem, "Tessel2 [N39_45_E135_15.ts2] -masked"}},
            {"bmp", {menu::ImportBMPItem, "Tessel2 [Untitled.ts2]"}},
        };
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const auto& fixture : fixtures) {
            const auto& [item, caption] = items.at(fixture.kind);
            std::deque<ModalAnswer> answers{chooseFile(QString::fromStdString(fixture.path))};
            // Both kinds use the same centre dialog, and pressing OK takes its proposal as it
            // stands.
            if (fixture.kind == "gtopo30" || fixture.kind == "glcc")
                answers.push_back([](QWidget* modal) { qobject_cast<TDlgGtopo30*>(modal)->OKBtn->click(); });
            if (fixture.kind == "srtm")
                answers.push_back([](QWidget* modal) {
                    auto* d = qobject_cast<TDlgSrtm*>(modal);
                    QVERIFY(d);
                    // The caption repeats this centre: 39, 45, 135 and 15 give N39_45_E135_15.
                    d->edtLatDeg->setText("39");
                    d->edtLatMin->setText("45");
                    d->edtLonDeg->setText("135");
                    d->edtLonMin->setText("15");
                    d->OKBtn->click();
                });
            answerModals(answers);
            form.action(item)->trigger();
            QVERIFY2(form.dataView(), fixture.kind.c_str());
            QCOMPARE(form.windowTitle(), caption);
            // The caption's ending decides what the mask menu must look like: with a mask, only
            // removing is enabled, and without one, only making a new one.
            const bool masked = caption.endsWith("-masked");
            QCOMPARE(form.action(menu::RemoveMaskItem)->isEnabled(), masked);
            QCOMPARE(form.action(menu::NewMaskItem)->isEnabled(), !masked);
            // Of these imports, only the bitmap leaves Save enabled. The others offer Save As,
            // like the bitmap, but not Save.
            QCOMPARE(form.action(menu::FileSaveItem)->isEnabled(), fixture.kind == "bmp");
            QVERIFY(form.action(menu::FileSaveAsItem)->isEnabled());
            QVERIFY(!form.action(menu::FileImportItem)->isEnabled());
            QVERIFY(!form.state().Modified);
            // FileImportItem is disabled while a dataset is open, so each round closes its own and
            // waits for the view to go before the next import.
            form.action(menu::FileCloseItem)->trigger();
            QTRY_VERIFY(!form.dataView());
        }
    }
};

// Supplies main with the QApplication that initTestCase casts qApp to. The moc file is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(ImportDialogsTest)
#include "import_dialogs_test.moc"
