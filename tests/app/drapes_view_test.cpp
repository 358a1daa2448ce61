// The drapes in the windows on Qt's offscreen platform: the dialogs on the
// way, the views' labels and legends, the pictures against tessel2-cli's,
// and every way out that leaves no view.

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "app/dialogs/maps/divider_dialog.h"
#include "app/dialogs/maps/missing_dialog.h"
#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "commands/files/files_menu.h"
#include "commands/views3d/views3d_menu.h"
#include "core/render/color_scales.h"
#include "imageio/image_io.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;
using tessel2::testing::messageBox;
using tessel2::testing::ModalAnswer;
using tessel2::testing::angle;
using tessel2::testing::clickAt;
using tessel2::testing::closeMessage;
using tessel2::testing::hill;
using tessel2::testing::lightClick;
using tessel2::testing::magnification;
using tessel2::testing::shown;
using tessel2::testing::viewpointClicks;

namespace {

ModalAnswer message(const QString& text) { return messageBox("Tessel2d", text); }

// Checks that the modal window is a file dialog before cancelling it. A failed QVERIFY records the
// failure and returns from the lambda only.
ModalAnswer cancelFileDialog() {
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->reject();
    };
}

}  // namespace

// The input files are made once and shared by the tests, while each test gets a main form of its
// own. The tests queue the answers to the coming dialogs first and then trigger a menu action,
// which runs through those dialogs.
class DrapesViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Holds inputs and pictures, and deletes them with the test object.
    QTemporaryDir dir;
    // Paths of the input files, set in initTestCase(): two grids of equal size, and a picture
    // whose size fits neither.
    QString dem, second, picture;

    // Null both when the form has no such view and when the view is of another class, so one check
    // covers both.
    TfrmRelief* reliefView() const { return qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView)); }
    TfrmSurface* surfaceView() const { return qobject_cast<TfrmSurface*>(form->view(ViewKind::SurfaceView)); }

    void openDataset() {
        // The answer is queued before the action is triggered, because trigger() does not return
        // while the file dialog is open.
        answerModals({chooseFile(dem)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    // What tessel2-cli writes for the arguments: the picture and the legend area.
    std::pair<RgbImage, RgbImage> cliPictures(const QString& subcommand, const QStringList& arguments) {
        // The names follow the subcommand, so the pictures of relief and surface do not overwrite
        // each other.
        const QString out = dir.filePath(subcommand + ".png"), legend = dir.filePath(subcommand + "-legend.png");
        QProcess cli;
        // The program reads the same grid file that the window has open, so a difference in the
        // pictures can only come from the drawing or its settings.
        cli.start(TESSEL2_CLI, QStringList{subcommand, dem, "-o", out, "--legend-out", legend} + arguments);
        // Also taken when the program cannot be started or needs more than a minute. Its error
        // output goes to the log and the caller gets two empty pictures, which then differ from
        // the window's.
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning() << cli.readAllStandardError();
            return {};
        }
        return {readImage(out.toStdString()), readImage(legend.toStdString())};
    }

    // Besides the views it checks the state's flags: a cancelled command must leave neither a view
    // marked as open nor the cancel flag set.
    void verifyNoView() {
        QVERIFY(!reliefView());
        QVERIFY(!surfaceView());
        QVERIFY(!form->state().ReliefOpen);
        QVERIFY(!form->state().SurfaceOpen);
        QVERIFY(!form->state().DialogCancelled);
    }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
        dem = dir.filePath("hill.ts2");
        // Writes 40 by 30 values, the size which the second variable shares and the small picture
        // does not.
        testing::writeGridFile(dem.toStdString(), 40, 30, hill, "標高", 1.2f, 0.9f);
        second = dir.filePath("slope.ts2");
        // The range of -13.3 to 22.7 expected below fits coordinates that count from 1: (7 + 3 -
        // 143) / 10 = -13.3 at the first point and (280 + 90 - 143) / 10 = 22.7 at the last.
        testing::writeGridFile(second.toStdString(), 40, 30,
                               [](int x, int y) { return float(x * 7 + y * 3 - 143) / 10; }, "傾斜", 1.2f, 0.9f);
        picture = dir.filePath("small.bmp");
        // 20 by 15 pixels against a grid of 40 by 30, for the case that must be refused because of
        // its size.
        writeBmpImage(picture.toStdString(), RgbImage(20, 15));
    }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
    }

    void cleanup() { testing::closeMainForm(form); }

    void reliefSpectralDrapeIsTessel2ClisPicture() {
        openDataset();
        QStringList rangeTexts;
        // The answers stand in the order in which the command opens its dialogs: message, file,
        // missing values, range, magnification, light source.
        answerModals({message("第２の変数のファイルを開いてください。"), chooseFile(second),
                      [](QWidget* modal) {
                          auto* dialog = qobject_cast<TfrmMissing*>(modal);
                          QVERIFY(dialog);
                          // Taking negative values as missing is what --negative-missing tells the
                          // command-line program further down.
                          dialog->rbYes->setChecked(true);
                          dialog->btnOk->click();
                      },
                      [&](QWidget* modal) {
                          auto* dialog = qobject_cast<TfrmSetRange*>(modal);
                          QVERIFY(dialog);
                          for (QLabel* l : {dialog->Label1, dialog->Label4, dialog->Label5, dialog->lblMin, dialog->lblMax})
                              rangeTexts << l->text();
                          // Typed after the labels have been read, so that rangeTexts holds what
                          // the dialog offered and not an effect of the input.
                          dialog->edtSetMin->setText("-5");
                          dialog->edtSetMax->setText("30");
                          dialog->btnOk->click();
                      },
                      magnification("2"), lightClick(90, 110)});
        // Returns when the last dialog has been answered, so the view can be examined right after
        // it. The lowest value left is exactly 0, for example at x = 20, y = 1: 140 + 3 - 143 = 0.
        form->action(menu::DrawReliefDrapeItem)->trigger();
        // Negative values are missing: the range starts at 0.
        QCOMPARE(rangeTexts, (QStringList{"第２の変数（色相）の下限と上限を入力してください。", "下限（青）：",
                                          "上限（赤）：", "0", "22.7"}));
        TfrmRelief* view = reliefView();
        QVERIFY(view);
        QCOMPARE(view->size(), QSize(816, 688));
        QCOMPARE(view->lblRegionName->text(), QString("試験"));
        QCOMPARE(view->lblVar2Name->text(), QString("傾斜(m)"));
        // The legend shows the limits that were typed in, not the range of the data.
        QCOMPARE(view->lblMin->text(), QString("-5"));
        QCOMPARE(view->lblMax->text(), QString("30"));
        QVERIFY(view->imgLegend->isVisible());
        QCOMPARE(view->imgLegend->geometry(), QRect(168, 624, 256, 25));
        // Each option repeats an answer given in the dialogs above, so a changed answer needs the
        // same change here.
        const auto [relief, legend] = cliPictures("relief", {"--magnification", "2", "--light-click", "90,110", "--drape",
                                                             "spectral", "--second", second, "--negative-missing",
                                                             "--range", "-5,30"});
        // The pictures must agree in every pixel; no tolerance is given.
        QCOMPARE(shown(view->imgRelief), relief);
        // The strip of the legend row as the window shows it.
        const RgbImage strip = shown(view->imgLegend);
        QCOMPARE(strip.at(0, 0), (Rgb{124, 100, 198}));
        // The strip starts at column 168 and row 8 of the legend picture. Steps of 15 sample it
        // from its first column to its last, 255 = 17 * 15.
        for (int x = 0; x < 256; x += 15) QCOMPARE(legend.at(168 + x, 8 + 12), strip.at(x, 12));
        QVERIFY(form->state().ReliefOpen);
    }

    void surfaceClassDrapeIsTessel2ClisPicture() {
        openDataset();
        QString range;
        answerModals({message("第２の変数のファイルを開いてください。"), chooseFile(second),
                      [&](QWidget* modal) {
                          auto* dialog = qobject_cast<TdlgDivider*>(modal);
                          QVERIFY(dialog);
                          range = dialog->lblMinMax->text();
                          // Field 1 between the two is left as it was, and the result must still
                          // equal the classes "0,10": two dividing values, hence three classes.
                          dialog->edtDivider[0]->setText("0");
                          dialog->edtDivider[2]->setText("10");
                          dialog->btnOk->click();
                      },
                      magnification("1"), viewpointClicks({200, 320}, angle("35"), {330, 60})});
        form->action(menu::DrawSurfaceDrapeClassSpeItem)->trigger();
        // No question about missing values comes in this command, so the range includes the
        // negative ones.
        QCOMPARE(range, QString("-13.3 ～ 22.7"));
        TfrmSurface* view = surfaceView();
        QVERIFY(view);
        QCOMPARE(view->size(), QSize(1100, 616));
        QVERIFY(!view->imgLegend->isVisible());
        // Three classes: boxes 02..04 at 976, the region and the variable above them.
        for (int k = 2; k <= 4; ++k) {
            QVERIFY(view->shpCatBox[k]->isVisible());
            // Tops at 72, 104 and 136: the boxes are 33 high at a distance of 32, so neighbours
            // share one row of pixels.
            QCOMPARE(view->shpCatBox[k]->geometry(), QRect(976, 8 + 32 * k, 25, 33));
        }
        QVERIFY(!view->shpCatBox[5]->isVisible());
        const QColor box = view->shpCatBox[3]->palette().color(QPalette::Window);
        // Box 3 is the middle one of three classes, so its colour comes from the middle of the
        // scale, index 127, shaded like the surface.
        const Rgb expected = ShadeColor(SpectralScale()[127], 200);
        QCOMPARE(box, QColor(expected.r, expected.g, expected.b));
        QCOMPARE(view->lblCat[0]->text(), QString("試験"));
        QCOMPARE(view->lblCat[1]->text(), QString("傾斜（m）"));
        QCOMPARE(view->lblCat[2]->text(), QString("0"));
        // The label of the first dividing value starts at 96, just above the line at 104 where box
        // 2 ends and box 3 begins, so it stands beside the border it names.
        QCOMPARE(view->lblCat[2]->pos(), QPoint(1008, 8 + 64 + 24));
        const auto [surface, legend] =
            cliPictures("surface", {"--eye-click", "200,320", "--light-click", "330,60", "--drape", "classes", "--scale",
                                    "spectral", "--classes", "0,10", "--second", second});
        QCOMPARE(shown(view->imgSurface), surface);
        // The legend picture begins at the window's column 968, so the sample lies at 13, 114.
        // That is inside box 3, which spans the rows from 104 to 136.
        QCOMPARE(legend.at(976 - 968 + 5, 8 + 96 + 10), expected);
    }

    void reliefLegendTextsAreAllInTheViewsFont() {
        openDataset();
        answerModals({message("第２の変数のファイルを開いてください。"), chooseFile(second),
                      [](QWidget* modal) {
                          auto* dialog = qobject_cast<TdlgDivider*>(modal);
                          QVERIFY(dialog);
                          // One dividing value is enough, as only the labels 0 to 2 are looked at.
                          dialog->edtDivider[0]->setText("0");
                          dialog->btnOk->click();
                      },
                      magnification("1"), lightClick(90, 110)});
        form->action(menu::DrawReliefDrapeClassSpeItem)->trigger();
        TfrmRelief* view = reliefView();
        QVERIFY(view);
        // The region name leads the texts, in the same 12-pixel font as the rest
        // (only the plane map writes its first text small).
        QCOMPARE(view->lblCat[0]->text(), QString("試験"));
        for (int k : {0, 1, 2}) {
            QVERIFY(view->lblCat[k]->isVisible());
            QCOMPARE(view->lblCat[k]->font().pixelSize(), 12);
        }
    }

    // Leaves the drape commands at different dialogs, by cancelling or with a picture that does
    // not fit, all on one form with the dataset open.
    void everyWayOutLeavesNoView() {
        openDataset();
        const ModalAnswer cancelRange = [](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetRange*>(modal);
            QVERIFY(dialog);
            dialog->btnCancel->click();
        };
        const ModalAnswer cancelDivider = [](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgDivider*>(modal);
            QVERIFY(dialog);
            dialog->btnCancel->click();
        };
        const QString secondPrompt = "第２の変数のファイルを開いてください。";
        const struct {
            const char* name;
            MenuId item;
            // One answer per dialog in order of appearance, the last being the one that ends the
            // command.
            std::deque<ModalAnswer> answers;
        } exits[] = {
            {"file chooser of the relief drape", menu::DrawReliefDrapeNewAgeItem,
             {message(secondPrompt), cancelFileDialog()}},
            {"Range dialog of the surface drape", menu::DrawSurfaceDrapeNewAgeItem,
             {message(secondPrompt), chooseFile(second), cancelRange}},
            {"Dividing Values dialog", menu::DrawReliefDrapeClassNewAgeItem,
             {message(secondPrompt), chooseFile(second), cancelDivider}},
            {"legend file chooser", menu::DrawSurfaceCatDrapeItem,
             {message("カテゴリー変数のファイルを開いてください。"), chooseFile(second),
              message("凡例ファイルを開いてください。"), cancelFileDialog()}},
            {"picture chooser", menu::DrawSurfaceDrapeImageItem,
             {message("画像ファイルを開いてください。"), cancelFileDialog()}},
            {"picture of another size", menu::DrawReliefDrapeImageItem,
             {message("画像ファイルを開いてください。"), chooseFile(picture), message("ピクセル数が一致しません。")}},
            {"magnification after the range", menu::DrawSurfaceDrapeSHItem,
             {message(secondPrompt), chooseFile(second),
              [](QWidget* modal) { qobject_cast<TfrmSetRange*>(modal)->btnOk->click(); },
              [](QWidget* modal) { qobject_cast<TfrmSetMagni*>(modal)->btnCancel->click(); }}},
        };
        for (const auto& exit : exits) {
            answerModals(exit.answers);
            form->action(exit.item)->trigger();
            // An answer left over means that the command ended before reaching the dialog meant
            // for it. Dropping the rest also keeps it from answering a dialog of the next case.
            QVERIFY2(testing::dropUnusedModalAnswers() == 0, exit.name);
            // Checked after each case and not once at the end, so that a flag left behind by one
            // command cannot be hidden by the next.
            verifyNoView();
        }
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included after
// it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(DrapesViewTest)
#include "drapes_view_test.moc"
