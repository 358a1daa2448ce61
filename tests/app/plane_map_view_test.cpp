// The Plane View and its dialogs on Qt's offscreen platform: the controls'
// places and sizes, the dialogs' texts and entry checks, the distance click
// and Save Picture.

#include <QAbstractItemView>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/maps/divider_dialog.h"
#include "app/dialogs/maps/missing_dialog.h"
#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/plane_map_view.h"
#include "commands/files/files_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/data_file.h"
#include "core/render/plane_maps.h"
#include "imageio/image_io.h"
#include "imageio/qimage_pixels.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"
#include "support/state_pictures.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::ModalAnswer;

namespace {

// Serves open and save dialogs alike, as it does not look at the accept mode. The path replaces
// whatever the dialog offers, and accept() is called by name because QFileDialog declares it
// protected.
ModalAnswer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// Types a name into a save dialog's name box, as a user does, with the
// file type number `type` chosen, and saves.
ModalAnswer typeFileName(const QString& name, int type) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // The type counts from 0. value() gives an empty string for a number beyond the list, so a
        // wrong number does not crash here.
        dialog->selectNameFilter(dialog->nameFilters().value(type));
        // fileNameEdit is the object name in Qt's own file dialog; a native dialog has no such
        // child.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        edit->setFocus();
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// Checks a message box's text and closes it.
ModalAnswer message(const QString& text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // QCOMPARE returns from the answer when the texts differ, so the box is accepted only if
        // its wording is right.
        QCOMPARE(box->text(), text);
        box->accept();
    };
}

// Stores the text instead of comparing it, for messages of which a test looks at a part. The
// string must outlive the command that shows the box.
ModalAnswer closeMessage(QString* text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *text = box->text();
        box->accept();
    };
}

// Types the bounds into the Range dialog and presses OK.
ModalAnswer range(const QString& lower, const QString& upper, RangeDialogRequest* shown = nullptr) {
    // The pointer `shown` is copied, not what it points to, so the caller's request gets filled in
    // when the dialog opens.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmSetRange*>(modal);
        QVERIFY(dialog);
        // Read before the bounds are typed, because the lower one overwrites the value the dialog
        // came up with.
        if (shown) {
            shown->prompt = dialog->Label1->text().toStdString();
            shown->lowerLabel = dialog->Label4->text().toStdString();
            shown->upperLabel = dialog->Label5->text().toStdString();
            // The lowest value is taken from the prefilled entry box, the highest from a label
            // beside the other box.
            shown->lowest = dialog->edtSetMin->text().toStdString();
            shown->highest = dialog->lblMax->text().toStdString();
        }
        dialog->edtSetMin->setText(lower);
        dialog->edtSetMax->setText(upper);
        dialog->btnOk->click();
    };
}

}  // namespace

// Each test opens a small synthetic dataset, queues the dialogs' answers, triggers a map command
// and then inspects the Plane View's widgets and the form's state. The form is new for every test,
// while the directory is shared.
class PlaneMapViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Shared by all tests of the run. openDataset() overwrites dem.ts2 each time; other files
    // stay, so tests that need a name to be free must choose their own.
    QTemporaryDir dir;

    // Null when no Plane View is open. Fetch it again after each map command, since the command
    // replaces the view.
    TfrmPlaneMap* planeView() const { return qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView)); }

    // Opens a dataset of xCount by yCount cells over xKm by yKm.
    void openDataset(int xCount, int yCount, float xKm, float yKm) {
        const QString path = dir.filePath("dem.ts2");
        // Each cell holds the sum of its indexes, which count from 1. A grid of 100 x 100
        // therefore runs from 1 + 1 = 2 to 100 + 100 = 200, and one of 10 x 10 from 2 to 20.
        testing::writeGridFile(path.toStdString(), xCount, yCount, [](int x, int y) { return float(x + y); }, "標高",
                               xKm, yKm);
        answerModals({chooseFile(path)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    // Counts the windows themselves, as planeView() would not reveal a second one.
    int planeViewCount() const {
        int n = 0;
        // The comparison adds 1 for a Plane View and 0 for any other window.
        for (QMdiSubWindow* w : form->mdiArea()->subWindowList()) n += qobject_cast<TfrmPlaneMap*>(w->widget()) != nullptr;
        return n;
    }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
    }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
    }

    void cleanup() { testing::closeMainForm(form); }

    // Pins down the layout of a map with a continuous scale, then checks that a second map takes
    // the first one's place.
    void grayMapLaysOutTheContinuousView() {
        openDataset(100, 100, 10, 10);
        RangeDialogRequest shown;
        // The bounds typed are the same as those offered, so the labels under the legend show the
        // data's own range.
        answerModals({range("2", "200", &shown)});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();

        QCOMPARE(shown.prompt, std::string("グレイスケールの下限と上限を入力してください。"));
        QCOMPARE(shown.lowerLabel, std::string("下限（黒）："));
        QCOMPARE(shown.upperLabel, std::string("上限（白）："));
        // The offered bounds are the extremes of the data: 1 + 1 and 100 + 100.
        QCOMPARE(shown.lowest, std::string("2"));
        QCOMPARE(shown.highest, std::string("200"));
        TfrmPlaneMap* view = planeView();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Plane View"));
        // The map is 600 pixels square with a margin of 8 all round, hence 616 across; the legend
        // and labels add 72 below, hence 688.
        QCOMPARE(view->size(), QSize(616, 688));
        QCOMPARE(view->imgPlaneMap->geometry(), QRect(8, 8, 600, 600));
        // Compares pixels with a map rendered from the same state, without going through the view.
        QCOMPARE(fromQImage(view->imgPlaneMap->pixmap().toImage()), testing::scalePlaneMapOf(form->state(), PlaneScale::Gray).map);
        QCOMPARE(view->imgLegend->geometry(), QRect(168, 624, 256, 25));
        QVERIFY(view->imgLegend->isVisible());
        QCOMPARE(view->lblRegionName->geometry().topLeft(), QPoint(16, 624));
        QCOMPARE(view->lblRegionName->width(), 137);
        QCOMPARE(view->lblVariableName->text(), QString("標高(m)"));
        QCOMPARE(view->lblVariableName->geometry().topLeft(), QPoint(16, 656));
        QCOMPARE(view->lblMin->geometry().topLeft(), QPoint(168, 656));
        QCOMPARE(view->lblMin->text(), QString("2"));
        // Right aligned and 81 wide from 344, so the text ends at the right end of the legend.
        QCOMPARE(view->lblMax->geometry().topLeft(), QPoint(344, 656));
        QCOMPARE(view->lblMax->width(), 81);
        QVERIFY(view->lblMax->alignment() & Qt::AlignRight);
        QCOMPARE(view->lblMax->text(), QString("200"));
        // These belong to the two-variable map and the class map. The casts give the list one
        // element type, which the loop needs to deduce it.
        for (QWidget* hidden : {static_cast<QWidget*>(view->imgLegend2), static_cast<QWidget*>(view->lblHVarName),
                                static_cast<QWidget*>(view->lblVmax), static_cast<QWidget*>(view->shpCatBox[0]),
                                static_cast<QWidget*>(view->lblCat[0])})
            QVERIFY(!hidden->isVisible());
        QVERIFY(form->state().PlaneMapOpen);
        QVERIFY(form->action(menu::FileSavePicItem)->isEnabled());
        QVERIFY(form->action(menu::OpeDistanceItem)->isEnabled());

        // The next plane map replaces it: never two Plane Views.
        answerModals({range("0", "1")});
        form->action(menu::DrawPlaneMapColorItem)->trigger();
        // Waits with the event loop running, since the old window may go away a little after the
        // command returns.
        QTRY_COMPARE(planeViewCount(), 1);
        // The old view may have been deleted by now, so only its address is compared.
        QVERIFY(planeView() != view);
    }

    // A bound that is not a number brings up a message and leaves the dialog open, and a second
    // try then succeeds.
    void rangeDialogKeepsABadEntryOpen() {
        openDataset(10, 10, 20, 10);
        QString complaint;
        bool stayedOpen = false;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetRange*>(modal);
            QVERIFY(dialog);
            // Queued inside the answer, because the message appears during the OK click two steps
            // down.
            answerModals({closeMessage(&complaint)});
            dialog->edtSetMin->setText("1");
            dialog->edtSetMax->setText("x1");
            dialog->btnOk->click();
            // Read before the entry is corrected, while the refused OK is the last thing that
            // happened.
            stayedOpen = dialog->isVisible();
            // Only the upper bound is typed again; the 1 in the lower box must have survived the
            // refusal.
            dialog->edtSetMax->setText("5");
            dialog->btnOk->click();
        }});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        QVERIFY(stayedOpen);
        QVERIFY(complaint.contains("x1"));
        QVERIFY(planeView());
        QCOMPARE(form->state().RangeMin, 1.0f);
        QCOMPARE(form->state().RangeMax, 5.0f);
        QCOMPARE(planeView()->size(), QSize(1216, 688));  // wider than high: MapWidth + 16
        // 20 km by 10 km at a height of 600 pixels gives a width of 600 * 20 / 10 = 1200.
        QCOMPARE(planeView()->imgPlaneMap->size(), QSize(1200, 600));
    }

    // With a negative value in the data, the spectral map first asks whether negatives count as
    // missing, and asks for the range afterwards.
    void spectralMapAsksTheMissingValueQuestion() {
        openDataset(10, 10, 10, 10);
        // Set straight in the open dataset. Indexes count from 1, so this is the corner cell that
        // holds pixel (0, 0).
        form->state().Data[1][1] = -5;
        bool noWasSelected = false;
        answerModals({[&](QWidget* modal) {
                          auto* dialog = qobject_cast<TfrmMissing*>(modal);
                          QVERIFY(dialog);
                          QCOMPARE(dialog->windowTitle(), QString("Missing Value"));
                          QCOMPARE(dialog->Label1->text(), QString("マイナスの値を欠損値としますか？"));
                          QCOMPARE(dialog->rgMissing->title(), QString("選んでください。"));
                          // Noted before Yes is chosen, to show that No is the preset answer.
                          noWasSelected = dialog->rbNo->isChecked();
                          dialog->rbYes->setChecked(true);
                          dialog->btnOk->click();
                      },
                      range("0", "20")});
        form->action(menu::DrawPlaneMapSColorItem)->trigger();
        QVERIFY(noWasSelected);
        QVERIFY(form->state().NegativeAsMissing);
        QVERIFY(planeView());
        // Ten cells over 600 pixels make each 60 pixels wide, so pixel (0, 0) lies in the changed
        // cell. It must be the grey for missing values and not a colour of the scale.
        QCOMPARE(planeView()->imgPlaneMap->pixmap().toImage().pixelColor(0, 0), QColor(127, 127, 127));
    }

    // Draws a class map from two dividing values, then cancels a second one. The map must show one
    // box per class, and cancelling must leave no Plane View.
    void classMapShowsItsBoxesBesideTheMap() {
        openDataset(10, 10, 10, 10);
        QString shownRange;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgDivider*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Dividing Values"));
            QCOMPARE(dialog->size(), QSize(216, 327));
            QCOMPARE(dialog->edtDivider[6]->geometry(), QRect(72, 242, 73, 21));
            shownRange = dialog->lblMinMax->text();
            // Boxes 1 and 3 are filled and box 2 is left blank, which the dialog accepts.
            dialog->edtDivider[0]->setText("5");
            dialog->edtDivider[2]->setText("12.5");
            dialog->btnOk->click();
        }});
        form->action(menu::DrawPlaneMapClassSpeItem)->trigger();
        QCOMPARE(shownRange, QString("2 ～ 20"));
        TfrmPlaneMap* view = planeView();
        QVERIFY(view);
        // There is no band below the map here, so the height is 600 + 16; the extra width holds
        // the class boxes.
        QCOMPARE(view->size(), QSize(780, 616));
        QVERIFY(!view->imgLegend->isVisible());
        QVERIFY(!view->lblRegionName->isVisible());
        QVERIFY(!view->shpCatBox[1]->isVisible());
        // Two dividing values make three classes, shown in boxes 2 to 4. Their tops lie at 72, 104
        // and 136; being 33 high at a step of 32, neighbours share a row of pixels.
        for (int k = 2; k <= 4; ++k) {
            QVERIFY(view->shpCatBox[k]->isVisible());
            QCOMPARE(view->shpCatBox[k]->geometry(), QRect(616, 8 + 32 * k, 25, 33));
        }
        QCOMPARE(view->shpCatBox[4]->palette().color(QPalette::Window), QColor(253, 3, 63));  // entry 254
        QCOMPARE(view->lblCat[0]->text(), QString("試験"));
        QCOMPARE(view->lblCat[1]->text(), QString("標高（m）"));
        QCOMPARE(view->lblCat[1]->pos(), QPoint(616, 40));
        // The blank entry takes up no label: 12.5 was typed into the third box but is the second
        // value used, and so follows directly after the first.
        QCOMPARE(view->lblCat[3]->text(), QString("12.5"));
        // Boxes 3 and 4 meet at 136, and the label starts 8 pixels above that, beside the border
        // its value stands for.
        QCOMPARE(view->lblCat[3]->pos(), QPoint(648, 128));
        QVERIFY(!view->lblCat[4]->isVisible());

        // The dialog lives on and is empty when it shows again; a bad box keeps it open.
        QString complaint;
        answerModals({[&](QWidget* modal) {
            // Queued for another class map command; finding the first box empty shows that the 5
            // typed earlier is gone.
            auto* dialog = qobject_cast<TdlgDivider*>(modal);
            QVERIFY(dialog);
            QVERIFY(dialog->edtDivider[0]->text().isEmpty());
            answerModals({closeMessage(&complaint)});
            dialog->edtDivider[1]->setText("abc");
            dialog->btnOk->click();
            // The refused entry must leave the dialog open, or there would be nothing for the
            // Cancel click to close.
            QVERIFY(dialog->isVisible());
            dialog->btnCancel->click();
        }});
        form->action(menu::DrawPlaneMapClassNewAgeItem)->trigger();
        QVERIFY(complaint.contains("abc"));
        // The map drawn earlier goes as well, although the new one was cancelled. The wait allows
        // for a window that closes after the command has returned.
        QTRY_VERIFY(!planeView());
        QVERIFY(!form->state().PlaneMapOpen);
    }

    // Each filled box must exceed the filled one before it, with blanks skipped. The refusal names
    // both boxes and puts the focus on the one at fault.
    void dividingValuesThatDoNotRiseAreRefusedAtTheirBox() {
        openDataset(10, 10, 10, 10);
        QString complaint;
        bool stayedOpen = false, focusOnTheBox = false;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgDivider*>(modal);
            QVERIFY(dialog);
            answerModals({closeMessage(&complaint)});
            // 400 and 600 lie far above the data's highest value of 20; only the order of the
            // values matters for the entry to be accepted.
            dialog->edtDivider[0]->setText("400");
            dialog->edtDivider[2]->setText("200");
            dialog->btnOk->click();
            stayedOpen = dialog->isVisible();
            // Taken while the dialog is still open, before the corrected value is typed.
            focusOnTheBox = dialog->focusWidget() == dialog->edtDivider[2];
            dialog->edtDivider[2]->setText("600");
            dialog->btnOk->click();
        }});
        form->action(menu::DrawPlaneMapClassSpeItem)->trigger();
        QVERIFY(stayedOpen);
        QVERIFY(focusOnTheBox);
        // Boxes are numbered from 1 in the message, so indexes 2 and 0 appear as 3 and 1. Box 2 is
        // blank and is passed over.
        QCOMPARE(complaint, QString("区分値 3 には区分値 1（400）より大きい数を入力してください。"));
        QVERIFY(planeView());
        // As in the class map test, the second value used appears in label 3.
        QCOMPARE(planeView()->lblCat[3]->text(), QString("600"));
    }

    // Combines the open dataset with a second file, whose grid may have other counts: 5 x 5
    // against 10 x 10.
    void twoVariableMapShowsTheLegendSquare() {
        openDataset(10, 10, 10, 10);
        const QString second = dir.filePath("half.ts2");
        // Each cell holds its column index, so the second variable runs from 1 to 5, the bounds
        // entered below.
        testing::writeGridFile(second.toStdString(), 5, 5, [](int x, int) { return float(x); }, "人口");
        // The second file is announced and chosen first. The ranges follow, the open dataset's
        // before the second file's.
        answerModals({message("第２の変数のファイルを開いてください。"), chooseFile(second), range("2", "20"),
                      range("1", "5")});
        form->action(menu::PlaneMapDualRGItem)->trigger();
        TfrmPlaneMap* view = planeView();
        QVERIFY(view);
        // The legend square and its labels need 40 pixels more than the continuous map's 688.
        QCOMPARE(view->size(), QSize(616, 728));
        QCOMPARE(view->imgLegend2->geometry(), QRect(264, 624, 64, 64));
        QVERIFY(view->imgLegend2->isVisible());
        // The top right corner stands for the highest value of both variables, where red and green
        // are both at their strongest and mix to yellow.
        QCOMPARE(view->imgLegend2->pixmap().toImage().pixelColor(63, 0), QColor(252, 252, 0));
        QCOMPARE(view->lblVVarName->text(), QString("人口(m)"));
        // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge
        // where the label ends.
        QCOMPARE(view->lblVVarName->geometry().right() + 1, 249);
        QCOMPARE(view->lblHVarName->geometry().right() + 1, 241);
        // The vertical axis belongs to the second variable, up to 5, and the horizontal one to the
        // open dataset, from 2.
        QCOMPARE(view->lblVmax->text(), QString("5"));
        QCOMPARE(view->lblHmin->text(), QString("2"));
        QVERIFY(!view->lblVariableName->isVisible());
        QVERIFY(!view->imgLegend->isVisible());
    }

    // The command only arms the view. The next click on the map gives the starting point, and the
    // distance grid is then computed and saved.
    void distanceClickSavesTheDistanceGrid() {
        // Cells of 2 km by 2 km. At 600 pixels for 6 km the map has 100 pixels to the kilometre.
        openDataset(4, 3, 8, 6);
        answerModals({range("0", "10")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        QVERIFY(planeView());
        QVERIFY(form->action(menu::OpeDistanceItem)->isEnabled());
        answerModals({message("平面分布図上で距離の始点をクリックしてください。")});
        form->action(menu::OpeDistanceItem)->trigger();
        // The prompt has been closed and nothing is saved yet; the form now waits for a click on
        // the map.
        QVERIFY(form->state().DistancePickMode);

        const QString out = dir.filePath("distance.ts2");
        // Queued before the click, because the click itself brings up the notice and the save
        // dialog.
        answerModals({message("一点からの距離をファイルに保存します。\"dem.ts2\" とは異なる名前で保存してください。"),
                      chooseFile(out)});
        QTest::mouseRelease(planeView()->imgPlaneMap, Qt::LeftButton, {}, QPoint(100, 0));  // 1 km right of the corner
        // One click uses the mode up, so a further click does not start another save.
        QVERIFY(!form->state().DistancePickMode);
        const DataFile result = readDataFile(out.toStdString());
        QCOMPARE(result.header.VariableName, std::string("距離"));
        // The first cell's centre lies 1 km right of and 1 km below the corner. The click was 1 km
        // right on the upper edge, so the two are exactly 1 km apart.
        QCOMPARE(result.at(1, 1), 1.0f);
    }

    // Saves the view and examines the file three ways: its size, a pixel of the map and the bytes
    // Qt's own writer produces.
    void savePictureWritesTheClientAreaAsBmp() {
        openDataset(100, 100, 10, 10);
        answerModals({range("0", "200")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        QVERIFY(planeView());
        QVERIFY(form->action(menu::FileSavePicItem)->isEnabled());
        const QString out = dir.filePath("view.bmp");
        answerModals({chooseFile(out)});
        form->action(menu::FileSavePicItem)->trigger();
        // size() works on the path without opening the file. A row of 616 * 3 = 1848 bytes is a
        // multiple of 4, so BMP adds no padding and the size below needs no term for it.
        QFile file(out);
        // A 24-bit BMP of the client area: 54 header bytes and 616 * 3 bytes per row.
        QCOMPARE(file.size(), qint64(54 + 616 * 3 * 688));
        const RgbImage saved = readImage(out.toStdString());
        QCOMPARE(saved.width(), 616);
        QCOMPARE(saved.height(), 688);
        // The map starts 8 pixels in from the left and the top of the client area, so its pixel
        // (300, 300) lies at (308, 308) in the picture.
        QCOMPARE(saved.at(8 + 300, 8 + 300), testing::scalePlaneMapOf(form->state(), PlaneScale::Gray).map.at(300, 300));
        // Byte for byte what Qt's own writer makes of those pixels on this
        // screen, whose resolution the file records.
        QByteArray qt;
        QBuffer buffer(&qt);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, "BMP").write(toQImage(saved)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), qt);
        // Saving a picture leaves the session's save dialog with the settings for data files, so a
        // later save does not offer picture types.
        QCOMPARE(form->session().SaveDialog.defaultExt, std::string("ts2"));
        QCOMPARE(form->session().SaveDialog.filter, std::string("Tessel2ﾌｧｲﾙ(*ts2)|*ts2"));
    }
    // An extension in the typed name decides the format, in either case of letters; otherwise the
    // chosen type does and its extension is added.
    void savePictureWritesTheTypeItsNameOrTheChosenTypeAsks() {
        openDataset(100, 100, 10, 10);
        answerModals({range("0", "200")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        QVERIFY(planeView());
        // The name typed, the type chosen (BMP, PNG), the file written and its first bytes.
        const struct {
            const char *typed;
            int type;
            // In the table, a.png stays PNG although BMP is chosen. In e.v2 the ending is no
            // picture type, so .png is appended, and f. gets bmp without a second dot.
            const char *written, *magic;
        } cases[] = {{"a.png", 0, "a.png", "\x89PNG"}, {"B.PNG", 0, "B.PNG", "\x89PNG"}, {"c", 1, "c.png", "\x89PNG"},
                     {"d", 0, "d.bmp", "BM"},           {"e.v2", 1, "e.v2.png", "\x89PNG"}, {"f.", 0, "f.bmp", "BM"}};
        for (const auto& c : cases) {
            answerModals({typeFileName(dir.filePath(c.typed), c.type)});
            form->action(menu::FileSavePicItem)->trigger();
            QFile file(dir.filePath(c.written));
            // Prints the expected file name on failure, which tells the cases of the loop apart.
            QVERIFY2(file.open(QIODevice::ReadOnly), c.written);
            // Reads as many bytes as the signature has, 4 for PNG and 2 for BMP, so the content is
            // tested and not just the name.
            QCOMPARE(file.read(qstrlen(c.magic)), QByteArray(c.magic));
        }
        // A name that gets its extension is asked about as the file it names.
        const QString kept = dir.filePath("kept.v2.bmp");
        QFile keptFile(kept);
        QVERIFY(keptFile.open(QIODevice::WriteOnly) && keptFile.write("kept") == 4);
        // Closed so that the four bytes are on disk before the save dialog meets the file.
        keptFile.close();
        QString question;
        // The overwrite question opens during accept(), so its answer is queued before the name is
        // typed. Answering No returns to the save dialog.
        answerModals({[&](QWidget* modal) {
            answerModals({[&](QWidget* box) {
                question = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
            }});
            // The answer is called directly on the dialog at hand. Typing kept.v2 with BMP chosen
            // must raise the question for kept.v2.bmp.
            typeFileName(dir.filePath("kept.v2"), 0)(modal);
            // The file dialog is still open after the No and has to be dismissed, or the command
            // would not return.
            qobject_cast<QFileDialog*>(modal)->reject();
        }});
        form->action(menu::FileSavePicItem)->trigger();
        QVERIFY2(question.contains("kept.v2.bmp"), qPrintable(question));
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), QByteArray("kept"));
    }

    // Clicks an existing entry in the file list and presses Save with the mouse. The picture must
    // go to the name with its extension, and the entry itself must stay as it was.
    void savePictureOfAnEntryClickedInTheListWritesTheNameTheBoxShows() {
        openDataset(100, 100, 10, 10);
        answerModals({range("0", "200")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        QVERIFY(planeView());
        // "*bmp" lists a file without the extension: clicked, it gets one,
        // as a name typed does, and the file clicked is left as it was.
        const QString entry = dir.filePath("old_bmp");
        QFile entryFile(entry);
        QVERIFY(entryFile.open(QIODevice::WriteOnly) && entryFile.write("kept") == 4);
        entryFile.close();
        QString shown, question;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // The dialog has to be active before it gets mouse clicks and focus as it would from a
            // user.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            dialog->setDirectory(dir.path());
            // Qt's dialog keeps one view for details and one for the list; only the one of the
            // current mode is visible and can be clicked.
            auto* list = dialog->findChild<QAbstractItemView*>(dialog->viewMode() == QFileDialog::Detail ? "treeView"
                                                                                                        : "listView");
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(list && model);
            // QFileSystemModel reads the directory in the background, so the entry has no place in
            // the view until it has been loaded and laid out.
            QTRY_VERIFY(!list->visualRect(model->index(entry)).isEmpty());
            // visualRect() is in viewport coordinates, so the click goes to the viewport and not
            // to the view around it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(entry)).center());
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            // The click puts the bare name in the box, still without an extension.
            QCOMPARE(edit->text(), QString("old_bmp"));
            // Set up in case an overwrite question does appear: it is then noted and answered No,
            // so the test fails below instead of hanging.
            answerModals({[&](QWidget* box) {
                question = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
            }});
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save),
                              Qt::LeftButton);
            // Read after the Save click to see which name the box was given for the file.
            shown = edit->text();
            // Without a question the answer above is still waiting, and it has to be taken back so
            // that no later dialog receives it.
            if (question.isEmpty()) testing::dropUnusedModalAnswers();
        }});
        form->action(menu::FileSavePicItem)->trigger();
        // The box now shows the full path with the extension added.
        QCOMPARE(shown, entry + ".bmp");
        // No file has the extended name yet, so there is nothing to ask about; a question here
        // would concern the clicked entry.
        QVERIFY2(question.isEmpty(), qPrintable(question));
        QFile written(entry + ".bmp");
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(2), QByteArray("BM"));
        QVERIFY(entryFile.open(QIODevice::ReadOnly));
        // The clicked file still holds its four bytes, so the picture went only to the new name.
        QCOMPARE(entryFile.readAll(), QByteArray("kept"));
    }
};

QTEST_MAIN(PlaneMapViewTest)
#include "plane_map_view_test.moc"
