// Every dialog of the program, as its command shows it, is wide enough for
// its caption in a desktop's title bar and shows each of its texts whole.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QtTest>
#include <functional>

#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/overlay_list.h"
#include "commands/imports/global_tile_imports.h"
#include "commands/imports/raster_imports.h"
#include "commands/imports/survey_download_imports.h"
#include "core/mask/mask_drawing.h"
#include "core/render/scene/viewpoint_window.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"

using namespace tessel2;

namespace {

// Drops each ampersand that stands before a character other than an ampersand: "&OK" becomes "OK",
// and "A && B" becomes "A & B", as a button draws it. An ampersand at the end of the text stays.
QString withoutMnemonics(QString text) { return text.remove(QRegularExpression("&(?=[^&])")); }

// How wide a text widget must be to show its text whole.
int widthForText(const QWidget* widget) {
    // A push button is measured from its text plus margin and frame on both sides, not from
    // sizeHint(), where a style may ask for more room than the text needs.
    if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
        const QStyle* style = push->style();
        return push->fontMetrics().horizontalAdvance(withoutMnemonics(push->text())) +
               2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                    style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push));
    }
    // The minimum size hint of a group box covers its title and also the minimum of a layout
    // inside it, if it has one.
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->minimumSizeHint().width();
    return widget->sizeHint().width();
}

// Picks the widgets whose text can be measured on one line. A label that wraps is left out, since
// its text has no single needed width, and so is a widget with an empty text.
bool isTextWidget(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return !label->text().isEmpty() && !label->wordWrap();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return !button->text().isEmpty();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return !box->title().isEmpty();
    return false;
}

// What keeps a dialog from showing its caption and texts whole, one line each.
QStringList cutTexts(QWidget* dialog) {
    // Problems are gathered rather than asserted, so that one run can report them all. An empty
    // list means that everything fits.
    QStringList cuts;
    // A frameless window has no title bar, so its caption is never drawn and needs no room.
    if (!(dialog->windowFlags() & Qt::FramelessWindowHint)) {
        // A desktop draws the caption in its title font, mostly bold, and
        // centres it between the window icon and the close box, each about
        // as wide as the title bar is high.
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        // The bar is taken as twice the font's height. With a font 16 pixels high it is 32, so a
        // caption of 100 pixels needs 100 + 2 * 32 = 164.
        const int titleBarHeight = 2 * QFontMetrics(titleFont).height();
        const int need = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + 2 * titleBarHeight;
        if (dialog->width() < need)
            cuts << QString("caption \"%1\" needs %2 px, the dialog is %3")
                        .arg(dialog->windowTitle())
                        .arg(need)
                        .arg(dialog->width());
    }
    // findChildren() descends through all levels, so texts inside group boxes and panels are met
    // as well.
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // isVisibleTo() leaves out widgets hidden within the dialog, which the user does not see.
        // Qt builds the inside of a file dialog, so only its caption is judged.
        if (!widget->isVisibleTo(dialog) || !isTextWidget(widget) || qobject_cast<QFileDialog*>(dialog)) continue;
        const QString name = widget->metaObject()->className() + QString(" ") + widget->objectName();
        const int need = widthForText(widget);
        if (widget->width() < need) cuts << QString("%1 needs %2 px, has %3").arg(name).arg(need).arg(widget->width());
        // A nested widget's position counts from its own parent, so it is mapped to the dialog
        // before the two rectangles are compared.
        const QRect place(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
        if (!dialog->rect().contains(place))
            cuts << QString("%1 at %2,%3 %4x%5 leaves the dialog of %6x%7")
                        .arg(name)
                        .arg(place.x())
                        .arg(place.y())
                        .arg(place.width())
                        .arg(place.height())
                        .arg(dialog->width())
                        .arg(dialog->height());
    }
    return cuts;
}

QString shortClassName(const QObject* object) {
    const QString name = object->metaObject()->className();
    // Without a colon lastIndexOf() gives -1 and mid(0) keeps the whole name; "a::TfrmNew" gives
    // "TfrmNew".
    return name.mid(name.lastIndexOf(':') + 1);
}

}  // namespace

// QtTest calls init() before and cleanup() after each test function, so no test sees a form that
// another one has used.
class DialogWidthsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

private slots:
    // Runs once, before the first form is made, so that forms and dialogs are built under the
    // program's own application settings.
    void initTestCase() { initialiseApplication(*qobject_cast<QApplication*>(qApp)); }
    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
        // The dialogs are opened over a form that holds a dataset of 40 by 30 values, and the
        // small maps below take their extent from its state.
        testing::fillDataset(form->state(), 40, 30, testing::hill);
    }
    void cleanup() { testing::closeMainForm(form); }

    // Opens the dialogs one after another through the form's QtUi, measures each while it is on
    // the screen and closes it again. At the end it compares the classes met with those declared
    // in the sources.
    void everyDialogShowsItsCaptionAndTextsWhole() {
        QtUi& ui = form->ui();
        AppState& s = form->state();
        const SmallMapWindow eyeMap{RgbImage(100, 100), SmallMapRect(s.XSizeKm, s.YSizeKm), ViewpointPrompt};
        const SmallMapWindow lightMap{eyeMap.map, eyeMap.place, LightPrompt};
        // The map windows call back on clicks and moves. None happen here, so empty callbacks are
        // enough.
        const auto noClick = [](int, int) { return WindowClickResult{}; };
        const auto noMove = [](int, int) {};
        MaskDrawing drawing(s);
        // The longest texts the commands put in the dialogs they fill.
        const struct {
            // The class name expected of the dialog, without namespace. A name may come twice when
            // a dialog has variants with different texts.
            const char* dialog;
            // Blocks until the dialog is closed, so the answer has to be set up before it is
            // called.
            std::function<void()> open;
        } cases[] = {
            {"TfrmNew", [&] { ui.askArraySize("データの要素数を入力してください。", {1200, 1200}); }},
            {"TfrmEditDialog", [&] { ui.runEditDialog(1200, 1200, "-123456.7", true); }},
            {"TfrmSetConst", [&] { ui.askConstant("掛ける数を入力してください。", "-123456.7"); }},
            {"TdlgSetThres", [&] { ui.askThreshold("-123456.7"); }},
            {"TfrmSetRange", [&] { ui.chooseRange({.lowest = "-123456.7", .highest = "-123456.7"}); }},
            {"TdlgContour", [&] { ui.askContours({contourSettings(0.0001234567), ValueRange{-12345.67f, -1234.567f}}); }},
            {"TdlgContour", [&] { ui.askContours({contourSettings(0.0001234567), ValueRange{-12345.67f, -1234.567f}, true}); }},
            {"TfrmMissing", [&] { ui.askNegativeAsMissing(); }},
            {"TdlgDivider", [&] { ui.chooseDividingValues("-123456.7 ～ -123456.7"); }},
            {"TdlgMapLayout", [&] { ui.askMapLayout({true, true, true, "富士山の登山道と周辺の地形"}); }},
            {"TdlgOverlayStyle",
             [&] { ui.askOverlayStyle({"/tmp/遠足の記録_2027年1月4日.gpx", {}, {"name", "description"}}); }},
            {"TfrmSetMagni", [&] { ui.askMagnification("1"); }},
            {"TfrmSetLightSource", [&] { ui.runLightSourceWindow(lightMap, noClick, noMove); }},
            {"TfrmSetViewpoint2", [&] { ui.runViewpointWindow(eyeMap, noClick, noMove); }},
            {"TfrmSetAngle", [&] { ui.askElevationAndAngle("-123456.7", "35"); }},
            {"TdlgHist1", [&] { ui.askHistogramAxis("-123456.7", "-123456.7"); }},
            {"TdlgHist2", [&] { ui.askFrequencyAxis("1440000"); }},
            {"TdlgScat1", [&] { ui.askScattergramAxes({"-123456.7", "-123456.7", "-123456.7", "-123456.7"}); }},
            {"TfrmNewMask", [&] { ui.runNewMaskWindow(drawing); }},
            {"TDlgGtopo30", [&] { ui.runGtopo30Dialog(gtopo30DialogTexts({-10, -180})); }},
            {"TDlgGtopo30", [&] { ui.runGtopo30Dialog(glccDialogTexts()); }},
            {"TDlgSrtm", [&] { ui.runSrtmDialog(srtmDialogTexts({-55, -180})); }},
            {"TDlgRasterWindow",
             [&] { ui.runRasterWindowDialog(rasterWindowDialogTexts(4294967295LL, 4294967295LL)); }},
            {"TDlgReduce",
             [&] { ui.runReduceDialog(reduceDialogTexts("基盤地図情報DEM", 4294967295LL, 4294967295LL)); }},
            {"TdlgViewshed",
             [&] {
                 // Heights and distance get a long negative number, so that the dialog is filled
                 // with wide values, whether or not they make sense as settings.
                 ViewshedSettings v;
                 v.observerHeight = v.targetHeight = -123456.7;
                 v.maxDistanceKm = -123456.7;
                 ui.askViewshed(v);
             }},
            {"TdlgPanorama",
             [&] {
                 PanoramaEntries p;
                 p.settings.eyeHeight = p.settings.azimuth = -123456.7;
                 p.settings.maxDistanceKm = -123456.7;
                 p.peaksFile = "/usr/share/tessel2/samples/peaks.csv";
                 ui.askPanorama(p);
             }},
            {"TdlgProfileLine", [&] { ui.askProfileLine({"139.123456789, 35.123456789\n", true}, true); }},
            {"TdlgProfileValue",
             [&] { ui.askProfileValue("垂直倍率", "垂直倍率を入力してください（1 で等倍、「自動」で枠いっぱい）。", "自動"); }},
            {"TAboutBox", [&] { ui.showAboutBox(); }},
            {"QMessageBox", [&] { ui.showMessage("保存しました。"); }},
            {"QMessageBox", [&] { ui.askYesNoCancel("Close", "\"a.ts2\" は変更されています。保存しますか？"); }},
            {"QFileDialog", [&] { ui.runOpenDialog({"Tessel2ﾌｧｲﾙ(*ts2)|*ts2", "ts2", "", "."}); }},
        };
        // A set, so the dialogs with two variants count once when the classes are compared.
        QSet<QString> met;
        QStringList cuts;
        for (const auto& c : cases) {
            QString shown;
            // Must come before open(), which returns only when the dialog has closed. The
            // references stay valid because the answer is used within this turn of the loop.
            testing::answerNextModal([&](QWidget* modal) {
                shown = shortClassName(modal);
                for (const QString& cut : cutTexts(modal)) cuts << shown + ": " + cut;
                // Rejecting ends the dialog's own event loop and lets open() return, as if the
                // user had cancelled.
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
            });
            c.open();
            // If no dialog came up, shown is still empty and the comparison fails here, before the
            // next case is opened.
            QCOMPARE(shown, QString(c.dialog));
            met << shown;
        }
        // The layer list is no modal dialog: shown beside the main window.
        ui.showOverlayList();
        // The list is looked up as a child of the form and measured directly, since no modal loop
        // has to be answered.
        if (auto* list = form->findChild<TfrmOverlays*>()) {
            for (const QString& cut : cutTexts(list)) cuts << "TfrmOverlays: " + cut;
            met << "TfrmOverlays";
            list->hide();
        }
        // Comes after all dialogs, so the message lists the cuts of every one of them, a line
        // each.
        QVERIFY2(cuts.isEmpty(), qPrintable("\n" + cuts.join("\n")));

        // Every dialog class of the program is among them.
        const QRegularExpression dialogClass(R"(class (T\w+) : public (QDialog|NoEscapeDialog|TfrmSetViewpoint2)\b)");
        QStringList missing;
        // The headers are read as text, so a new dialog declared in the form the pattern expects
        // makes the test fail until a case above opens it.
        for (QDirIterator files(TESSEL2_SOURCE_DIR "/src/app", {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            QFile header(files.next());
            // A header that cannot be read fails the test, as its classes would otherwise go
            // unnoticed.
            QVERIFY(header.open(QIODevice::ReadOnly));
            for (const auto& match : dialogClass.globalMatch(QString::fromUtf8(header.readAll())))
                // The splash has neither caption nor texts.
                if (!met.contains(match.captured(1)) && match.captured(1) != "TfrmStartUp")
                    missing << match.captured(1);
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not tested: " + missing.join(", ")));
    }

    // Gives each dialog a size of 200 by 100 and then only shows it, so a greater width afterwards
    // comes from showing it.
    void aDialogGrowsToTheRightOfItsTextsAroundItsCentre() {
        const QString longText = "マイナスの値を欠損値としますか？ マイナスの値を欠損値としますか？";
        const struct {
            const char* name;
            QString caption;
            QString label;  // at x = 16, sized to its text
            bool fixed, frameless;
            // Whether the shown dialog must be wider than the 200 pixels it was given.
            bool grows;
        } cases[] = {
            {"short caption and text", "Range", "下限：", true, false, false},
            {"long caption, fixed", "Viewpoint Elevation and Angle, Long", "下限：", true, false, true},
            {"long caption, resizable", "Viewpoint Elevation and Angle, Long", "下限：", false, false, true},
            {"text beyond the edge", "Range", longText, true, false, true},
            {"no title bar", "Viewpoint Elevation and Angle, Long", "下限：", true, true, false},
        };
        for (const auto& c : cases) {
            QDialog dialog(form.get(), c.frameless ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Dialog);
            dialog.setWindowTitle(c.caption);
            auto* label = new QLabel(c.label, &dialog);
            // With its left edge at 16, a label wider than 184 pixels reaches beyond the dialog's
            // edge.
            label->move(16, 16);
            label->adjustSize();
            if (c.fixed)
                dialog.setFixedSize(200, 100);
            else
                dialog.resize(200, 100);
            // For a window move() places the corner of the frame, not of the contents, which is
            // why the centre below is worked out from the frame.
            dialog.move(300, 200);
            dialog.show();
            // The frame and the final size can be relied on only once the window is on the screen.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(dialog.width() > 200, c.grows);
            if (!c.frameless) QCOMPARE(cutTexts(&dialog), QStringList());
            // Placed with its frame's left at 300, the frame as wide as the window and its borders.
            const int border = dialog.frameGeometry().width() - dialog.width();
            // Without borders the expected centre is 300 + 200 / 2 = 400. QRect's centre of the
            // columns 300 to 499 is 399, so one pixel of rounding is allowed. Growth to one side
            // only would move the centre further.
            QVERIFY2(std::abs(dialog.frameGeometry().center().x() - (300 + (200 + border) / 2)) <= 1, c.name);
            // Growing must not change the kind of dialog: a fixed one still has equal minimum and
            // maximum widths, a resizable one does not.
            QCOMPARE(dialog.minimumWidth() == dialog.maximumWidth(), c.fixed);
        }
    }
};

QTEST_MAIN(DialogWidthsTest)
#include "dialog_widths_test.moc"
