// The Histogram and Scattergram windows and their dialogs on Qt's offscreen
// platform: texts, focus and defaults of the dialogs, their entry checks,
// the windows' controls, and Save Picture against tessel2-cli.

#include <QClipboard>
#include <QFileDialog>
#include <QHelpEvent>
#include <QToolTip>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/stats/dlg_hist1.h"
#include "app/dialogs/stats/dlg_hist2.h"
#include "app/dialogs/stats/dlg_scat1.h"
#include "app/dialogs/stats/statistics_dialog_parts.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/statistics_view.h"
#include "commands/files/files_menu.h"
#include "commands/masks/masks_menu.h"
#include "commands/stats/stats_menu.h"
#include "core/stats/statistics_picture.h"
#include "imageio/image_io.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::ModalAnswer;

namespace {

// Runs the statistics commands of a real main form by scripting their modal dialogs: each answer
// is a function that fills in one dialog and presses its button, and a list of them is handed over
// before the menu action that opens the dialogs. Some answers first record what the dialog
// displayed, for the test to compare once the command has returned. Every test gets a main form of
// its own, while the temporary folder is shared. Expected values come from the formula that fills
// the grid, from fixed window geometry, or from tessel2-cli run with the same parameters.
ModalAnswer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// A failed check returns from the lambda alone: the box is then not accepted here, and the test
// function itself runs on to its own checks.
ModalAnswer message(const QString& text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->text(), text);
        box->accept();
    };
}

// What a dialog showed when it came up.
struct Shown {
    QString title, min, max;
    // The two widget pointers are only compared with each other, never dereferenced, so they may
    // outlast the dialog.
    QWidget* focus = nullptr;
    QWidget* expectedFocus = nullptr;
    // One entry for each edit field, in the order in which the answer lists them.
    std::vector<bool> emptyEdits;
    // One entry for each division group, true if its first button, the one for 2 divisions, was
    // checked; hist1 records one group and scat1 two.
    std::vector<bool> twoChecked;
};

// Fills TdlgHist1 and presses OK; `shown` records what it showed first.
ModalAnswer hist1(const QString& lower, const QString& upper, const QString& width, int divisions,
                  Shown* shown = nullptr) {
    // The texts are captured by value because the lambda runs after this function has returned;
    // the Shown behind the pointer must live until the command has finished.
    return [=](QWidget* modal) {
        auto* d = qobject_cast<TdlgHist1*>(modal);
        QVERIFY(d);
        // This has to come before the fields are filled, or the record would hold the test's own
        // entries instead of the dialog's initial state.
        if (shown) {
            *shown = {d->windowTitle(), d->lblMin->text(), d->lblMax->text(), d->focusWidget(),
                      d->edtHmin,       {},          {d->divisionGroup->buttons[0]->isChecked()}};
            for (QLineEdit* e : {d->edtHmin, d->edtHmax, d->edtInterval}) shown->emptyEdits.push_back(e->text().isEmpty());
        }
        d->edtHmin->setText(lower);
        d->edtHmax->setText(upper);
        d->edtInterval->setText(width);
        // The buttons start at 2 divisions, so 4 divisions is buttons[2]; a value below 2 would
        // index before the first.
        d->divisionGroup->buttons[divisions - 2]->setChecked(true);
        d->btnOk->click();
    };
}

// Answers the second histogram dialog, where limit is the top of the frequency axis. It checks the
// initial state on the spot instead of recording it, so every test that uses it checks the
// defaults too; only the text with the highest frequency is handed back, and only if asked for.
ModalAnswer hist2(const QString& limit, int divisions, QString* maxFreq = nullptr) {
    return [=](QWidget* modal) {
        auto* d = qobject_cast<TdlgHist2*>(modal);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("Histogram Setting"));
        QCOMPARE(d->focusWidget(), d->edtVmax);
        QVERIFY(d->edtVmax->text().isEmpty());
        QVERIFY(d->divisionGroup->buttons[0]->isChecked());
        if (maxFreq) *maxFreq = d->lblMaxFreq->text();
        d->edtVmax->setText(limit);
        d->divisionGroup->buttons[divisions - 2]->setChecked(true);
        d->btnOk->click();
    };
}

// The bounds are the lower and upper x followed by the lower and upper y, and all four must be
// given. The x divisions go to vdivGroup, as the lines that divide the x axis are vertical, and
// the y divisions to hdivGroup.
ModalAnswer scat1(const QStringList& bounds, int xdiv, int ydiv, Shown* shown = nullptr) {
    return [=](QWidget* modal) {
        auto* d = qobject_cast<TdlgScat1*>(modal);
        QVERIFY(d);
        if (shown) {
            *shown = {d->windowTitle(), d->lblMin->text() + " " + d->lblMin2->text(),
                      d->lblMax->text() + " " + d->lblMax2->text(), d->focusWidget(), d->edtHmin, {},
                      {d->vdivGroup->buttons[0]->isChecked(), d->hdivGroup->buttons[0]->isChecked()}};
            for (QLineEdit* e : {d->edtHmin, d->edtHmax, d->edtVmin, d->edtVmax})
                shown->emptyEdits.push_back(e->text().isEmpty());
        }
        QLineEdit* edits[] = {d->edtHmin, d->edtHmax, d->edtVmin, d->edtVmax};
        for (int i = 0; i < 4; ++i) edits[i]->setText(bounds[i]);
        d->vdivGroup->buttons[xdiv - 2]->setChecked(true);
        d->hdivGroup->buttons[ydiv - 2]->setChecked(true);
        QVERIFY(d->OKBtn->isDefault());
        d->OKBtn->click();
    };
}

}  // namespace

class StatisticsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Shared by all the tests, so a grid or picture written under a name used before replaces the
    // earlier one.
    QTemporaryDir dir;

    // Null if the form has no such view, which the tests use to check that a window was not opened
    // or has gone.
    TfrmHistogram* histogram() const { return qobject_cast<TfrmHistogram*>(form->view(ViewKind::Histogram)); }
    TfrmScattergram* scattergram() const {
        return qobject_cast<TfrmScattergram*>(form->view(ViewKind::Scattergram));
    }

    // The grid is fixed at 20 x 15, which gives the 300 cells that the figures are checked
    // against.
    QString writeGrid(const char* name, const std::function<float(int, int)>& value, const char* variable) {
        const QString path = dir.filePath(name);
        tessel2::testing::writeGridFile(path.toStdString(), 20, 15, value, variable);
        return path;
    }

    // Cells count from 1, so the values run from 7 + 3 + 0.5 = 10.5 to 140 + 45 + 0.5 = 185.5, the
    // limits that the dialogs must show.
    void openDataset() {
        const QString path = writeGrid("dem.ts2", [](int x, int y) { return float(x * 7 + y * 3) + 0.5f; }, "標高");
        answerModals({chooseFile(path)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    // Save Picture of the active window into `name`.
    RgbImage savePicture(const QString& name) {
        // The answer has to be in place before the trigger, as the file dialog opens inside it;
        // the file is then read back, so the comparison covers what was really written.
        const QString out = dir.filePath(name);
        answerModals({chooseFile(out)});
        form->action(menu::FileSavePicItem)->trigger();
        return readImage(out.toStdString());
    }

    // What tessel2-cli writes with these arguments and -o name.
    RgbImage cliPicture(QStringList arguments, const QString& name) {
        QProcess cli;
        // arguments is this function's own copy, so appending the output name leaves the caller's
        // list alone.
        cli.start(TESSEL2_CLI, arguments << "-o" << dir.filePath(name));
        // A timeout after 60 seconds or a nonzero exit code is only reported as a warning, because
        // QVERIFY returns without a value and cannot be used in a function that returns a picture.
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) qWarning() << cli.readAllStandardError();
        return readImage(dir.filePath(name).toStdString());
    }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
    }
    void init() {
        form = tessel2::testing::showMainForm();
        QVERIFY(form);
    }
    void cleanup() { tessel2::testing::closeMainForm(form); }

    void histogramFromTheMenuMatchesTheBatchTool() {
        openDataset();
        Shown shown;
        QString maxFreq;
        // One command shows both dialogs, so the answers stand in the order in which the dialogs
        // come up.
        answerModals({hist1("10", "200", "10", 4, &shown), hist2("6", 3, &maxFreq)});
        form->action(menu::HistogramItem)->trigger();

        QCOMPARE(shown.title, QString("Histogram Parameters"));
        QCOMPARE(shown.min, QString("10.5"));
        QCOMPARE(shown.max, QString("185.5"));
        QCOMPARE(shown.focus, shown.expectedFocus);
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // commas inside the braces.
        QCOMPARE(shown.emptyEdits, (std::vector<bool>{true, true, true}));
        QCOMPARE(shown.twoChecked, std::vector<bool>{true});
        // The number comes from the form's state, so this checks the wording and that dialog and
        // state agree, not the count itself.
        QCOMPARE(maxFreq, QString("度数の最大値は、%1です。").arg(form->state().MaxFrequency));

        TfrmHistogram* view = histogram();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Histogram"));
        // The read-out of the figures under the 639 x 440 of the picture.
        QCOMPARE(view->size(), QSize(639, 496));
        // The 300 values x * 7 + y * 3 + 0.5, from 10.5 to 185.5, all counted.
        const QStringList figures = {"セル数：", "300", "平均：", "98m", "標準偏差（母集団）：", "42.39399m",
                                     "中央値：", "98m"};
        const char* names[] = {"Label6", "lblCells", "Label7", "lblMean", "Label8", "lblStandardDeviation",
                               "Label9", "lblMedian"};
        // The mean is 7 * 10.5 + 3 * 8 + 0.5 = 98. The population variance is 49 * (400 - 1) / 12
        // + 9 * (225 - 1) / 12 = 1797.25, whose root is 42.39399.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(view->label(names[i])->text(), figures[i]);
            QVERIFY(view->label(names[i])->geometry().top() >= 440);
        }
        QCOMPARE(view->plot()->objectName(), QString("imgHistogram"));
        QCOMPARE(view->plot()->geometry(), QRect(232, 8, 400, 400));
        QCOMPARE(view->label("lblRegionName")->geometry().topLeft(), QPoint(72, 16));
        QCOMPARE(view->label("lblInterval")->text(), QString("10m"));
        QCOMPARE(view->label("lblInterval")->geometry().topLeft(), QPoint(152, 144));
        // Left-aligned at 234; right-aligned ending at 632 and 224; centred on the lines.
        QCOMPARE(view->label("lblVdiv1")->geometry().left(), 234);
        QCOMPARE(view->label("lblVdiv7")->text(), QString("200"));
        // QRect::right() is left + width - 1, so 1 is added to get the edge itself, here the right
        // side of the plot at 232 + 400.
        QCOMPARE(view->label("lblVdiv7")->geometry().right() + 1, 632);
        QCOMPARE(view->label("lblHdiv7")->geometry().right() + 1, 224);
        QCOMPARE(view->label("lblHdiv7")->geometry().top(), 8);
        // A limit of 6 in 3 divisions puts lines at 0, 2, 4 and 6.
        QCOMPARE(view->label("lblHdiv3")->text(), QString("2"));
        const QRect half = view->label("lblVdiv4")->geometry();
        QCOMPARE(view->label("lblVdiv4")->text(), QString("105"));
        // left + right + 1 is twice the centre of the label, so the comparison is made in doubled
        // units; a difference of 1 is half a pixel, which a label of odd width cannot avoid.
        QVERIFY(std::abs(half.left() + half.right() + 1 - 2 * 431) <= 1);
        QVERIFY(form->action(menu::FileSavePicItem)->isEnabled());
        QVERIFY(form->state().HistogramOpen);

        const RgbImage saved = savePicture("histogram.bmp");
        QCOMPARE(saved.width(), 639);
        // The saved picture ends where the read-out begins, so the labels checked above at 440 and
        // below are not part of it.
        QCOMPARE(saved.height(), 440);
        // The arguments repeat the dialog entries given above and must be changed together with
        // them. BMP and PNG both keep pixels without loss, so the two pictures can be compared for
        // equality.
        QVERIFY(saved == cliPicture({"histogram", dir.filePath("dem.ts2"), "--min", "10", "--max", "200", "--width", "10",
                                     "--xdiv", "4", "--freq-limit", "6", "--ydiv", "3"},
                                    "histogram.png"));
    }

    // Ctrl+C with the Histogram active: a header, then the class lines
    // exactly as tessel2-cli histogram prints them; a tip over each class.
    void histogramCopiesItsClassTableAsTheBatchToolPrintsIt() {
        openDataset();
        answerModals({hist1("10.5", "185.7", "12.3", 2), hist2("9", 2)});
        form->action(menu::HistogramItem)->trigger();
        TfrmHistogram* view = histogram();
        QVERIFY(view);
        QVERIFY(form->action(menu::CopyItem)->isEnabled());
        QVERIFY(!form->action(menu::PasteItem)->isEnabled());
        // Emptied first so that text left from earlier cannot pass for the result of this copy.
        QGuiApplication::clipboard()->clear();
        form->activateWindow();
        // The shortcut acts only in the active window, and activation arrives through the event
        // loop, so the test waits for it before pressing the key.
        QTRY_VERIFY(form->isActiveWindow());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QStringList copied = QGuiApplication::clipboard()->text().split("\r\n");
        QCOMPARE(copied.takeFirst(), QString("下限\t上限\t度数"));
        // Each line ends in a line break, the last one too, so splitting leaves one empty piece at
        // the end.
        QCOMPARE(copied.takeLast(), QString());

        QProcess cli;
        cli.start(TESSEL2_CLI, {"histogram", dir.filePath("dem.ts2"), "--min", "10.5", "--max", "185.7", "--width", "12.3"});
        QVERIFY(cli.waitForFinished(60000));
        QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
        QCOMPARE(printed.takeLast(), QString());
        // The figures after an empty line, their numbers as the batch tool's
        // four lines after max-frequency give them.
        const QStringList figures = copied.mid(copied.size() - 4);
        // Captions and keys differ between the two outputs, so only the fields after the first tab
        // are compared with each other.
        const QStringList printedFigures = printed.mid(printed.size() - 4);
        const QStringList captions = {"セル数", "平均", "標準偏差（母集団）", "中央値"};
        const QStringList keys = {"cells", "mean", "population-sd", "median"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(figures[i].section('\t', 0, 0), captions[i]);
            QCOMPARE(printedFigures[i].section('\t', 0, 0), keys[i]);
            QCOMPARE(figures[i].section('\t', 1), printedFigures[i].section('\t', 1));
        }
        QCOMPARE(copied[copied.size() - 5], QString());
        // Drops the four figures and the empty line before them, leaving only the class lines.
        copied = copied.mid(0, copied.size() - 5);
        // The 7 lines taken off are two at the front, max-frequency and the four figures: 21
        // printed lines leave 14 classes.
        printed = printed.mid(2, printed.size() - 7);  // between min, max and max-frequency
        QCOMPARE(copied, printed);
        // The range of 175.2 divided by 12.3 is about 14.24; the remainder gets no class of its
        // own.
        QCOMPARE(copied.size(), 14);

        // The tip of the bar under the pointer: the class and its count.
        const QStringList second = copied[1].split('\t');
        // One and a half class widths from the left: 600 / 14 gives 42, and the second class spans
        // about 28.6 to 57.1.
        const int x = 400 * 3 / 2 / 14;  // in the second of 14 classes
        QHelpEvent tip(QEvent::ToolTip, QPoint(x, 390), view->plot()->mapToGlobal(QPoint(x, 390)));
        // The event is sent straight to the plot, so the test does not depend on a real pointer or
        // on the hover delay.
        QApplication::sendEvent(view->plot(), &tip);
        QTRY_COMPARE(QToolTip::text(), second[0] + " ～ " + second[1] + "：" + second[2]);
    }

    void dialogsRefuseEntriesAndStayOpen() {
        openDataset();
        // Each refused entry shows its message; the dialog stays until a good one.
        const auto refuse = [](const QString& lower, const QString& upper, const QString& width, const QString& says) {
            return [=](QWidget* modal) {
                auto* d = qobject_cast<TdlgHist1*>(modal);
                QVERIFY(d);
                d->edtHmin->setText(lower);
                d->edtHmax->setText(upper);
                d->edtInterval->setText(width);
                // Set up only now, because the message opens inside the click on OK, while this
                // answer is still running.
                answerModals({message(says)});
                d->btnOk->click();
                QVERIFY(d->isVisible());
                // An accepted entry of two classes lets the command go on to the second dialog;
                // its width of 50 is what the state is checked for afterwards.
                d->edtHmin->setText("0");
                d->edtHmax->setText("100");
                d->edtInterval->setText("50");
                d->btnOk->click();
            };
        };
        const struct {
            const char *lower, *upper, *width, *says;
        } cases[] = {
            {"a", "100", "10", "'a' は有効な数値ではありません。"},
            {"0", "100", "0", "度数クラスの幅には正の数を入力してください。"},
            {"0", "1000", "1", "度数クラスの数が1000になります。200以下になるよう、幅を広げるか範囲を狭めてください。"},
        };
        // The cases are a text that is no number, a width that is not positive, and 1000 / 1 =
        // 1000 classes against the limit of 200.
        for (const auto& c : cases) {
            answerModals({refuse(c.lower, c.upper, c.width, QString::fromUtf8(c.says)),
                          [](QWidget* modal) {
                              auto* d = qobject_cast<TdlgHist2*>(modal);
                              QVERIFY(d);
                              d->edtVmax->setText("0");
                              answerModals({message("グラフ表示の上限には正の整数を入力してください。")});
                              d->btnOk->click();
                              QVERIFY(d->isVisible());
                              // Cancelling the second dialog ends the command without a window.
                              d->btnCancel->click();
                          }});
            form->action(menu::HistogramItem)->trigger();
            QVERIFY(!histogram());
            // The width accepted in the first dialog stays in the state although the second was
            // cancelled.
            QCOMPARE(form->state().ClassWidth, 50.0f);
        }
    }

    void eachShowingStartsAfresh() {
        openDataset();
        answerModals({hist1("0", "300", "10", 4), hist2("5", 4)});
        form->action(menu::HistogramItem)->trigger();
        QVERIFY(histogram());
        // A QPointer turns null when its object is destroyed, so it can tell that the old window
        // is really gone.
        QPointer<TfrmHistogram> first = histogram();
        Shown shown;
        answerModals({hist1("0", "300", "20", 2, &shown), hist2("5", 2)});
        form->action(menu::HistogramItem)->trigger();
        // The first showing had filled the fields and chosen 4 divisions, so blank fields and 2
        // divisions mean that nothing was carried over.
        QCOMPARE(shown.emptyEdits, (std::vector<bool>{true, true, true}));
        QCOMPARE(shown.twoChecked, std::vector<bool>{true});
        QCOMPARE(shown.focus, shown.expectedFocus);
        QTRY_VERIFY(!first);  // the first window went
        int histograms = 0;
        // Adds 1 for each subwindow that holds a histogram, so a leftover window would raise the
        // count.
        for (QMdiSubWindow* w : form->mdiArea()->subWindowList()) histograms += qobject_cast<TfrmHistogram*>(w->widget()) != nullptr;
        QCOMPARE(histograms, 1);

        // Closing the window clears its flag; activating the Data View and then
        // the window again makes its picture savable again.
        form->mdiArea()->setActiveSubWindow(form->dataView()->subWindow());
        QVERIFY(!form->action(menu::FileSavePicItem)->isEnabled());
        form->mdiArea()->setActiveSubWindow(histogram()->subWindow());
        QVERIFY(form->action(menu::FileSavePicItem)->isEnabled());
        histogram()->subWindow()->close();
        QTRY_VERIFY(!histogram());
        QVERIFY(!form->state().HistogramOpen);
    }

    void scattergramFromTheMenuMatchesTheBatchTool() {
        openDataset();
        // The remainders 0 to 16 all lie within reach, for example 17 * 1 and 16 * 1, so the
        // values run from -2 to 14.
        const QString second =
            writeGrid("slope.ts2", [](int x, int y) { return float((x * y) % 17) - 2; }, "傾斜");
        Shown shown;
        // The command first announces the second file, then asks for it, and only then shows the
        // parameters; the dataset already open supplies the x axis.
        answerModals({message("第２の変数（縦軸）のファイルを開いてください。"), chooseFile(second),
                      scat1({"0", "200", "-5", "15"}, 3, 4, &shown)});
        form->action(menu::ScattergramItem)->trigger();

        QCOMPARE(shown.title, QString("Scattergram Parameters"));
        // The first number belongs to the open dataset and the second to the file just chosen.
        QCOMPARE(shown.min, QString("10.5 -2"));
        QCOMPARE(shown.max, QString("185.5 14"));
        QCOMPARE(shown.focus, shown.expectedFocus);
        QCOMPARE(shown.emptyEdits, (std::vector<bool>{true, true, true, true}));
        QCOMPARE(shown.twoChecked, (std::vector<bool>{true, true}));
        TfrmScattergram* view = scattergram();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Scattergram"));
        QCOMPARE(view->size(), QSize(639, 440));
        QCOMPARE(view->plot()->objectName(), QString("imgScattergram"));
        QCOMPARE(view->label("lblRegionName")->geometry().topLeft(), QPoint(64, 16));
        QCOMPARE(view->label("lblVariableName2")->text(), QString("傾斜"));
        QCOMPARE(view->label("lblVariableName2")->geometry().topLeft(), QPoint(128, 112));
        QCOMPARE(view->label("lblUnitName2")->geometry().topLeft(), QPoint(104, 144));
        QCOMPARE(view->label("lblHdiv1")->text(), QString("-5"));
        // From -5 to 15 in 4 divisions the lines stand at -5, 0, 5, 10 and 15, and lblHdiv4
        // carries the middle one.
        QCOMPARE(view->label("lblHdiv4")->text(), QString("5"));
        QVERIFY(form->state().ScattergramOpen);

        const RgbImage saved = savePicture("scattergram.bmp");
        QCOMPARE(saved.width(), 639);
        QVERIFY(saved == cliPicture({"scattergram", dir.filePath("dem.ts2"), second, "--x", "0,200", "--y", "-5,15",
                                     "--xdiv", "3", "--ydiv", "4"},
                                    "scattergram.png"));
    }

    void scattergramRefusesASecondFileOfAnotherSize() {
        openDataset();
        const QString other = dir.filePath("other.ts2");
        // 15 x 20 has the same 300 cells as the open 20 x 15 grid, so comparing the totals alone
        // would not refuse it; the sides have to be compared.
        tessel2::testing::writeGridFile(other.toStdString(), 15, 20, [](int, int) { return 1.0f; });
        // No answer for the parameters dialog is given, since the command ends with the message.
        answerModals({message("第２の変数（縦軸）のファイルを開いてください。"), chooseFile(other),
                      message("要素数が一致しません。")});
        form->action(menu::ScattergramItem)->trigger();
        QVERIFY(!scattergram());
        // The refusal is not recorded as a dialog cancelled by the user.
        QVERIFY(!form->state().DialogCancelled);
    }
};

QTEST_MAIN(StatisticsViewTest)
#include "statistics_view_test.moc"
