// The profile on Qt's offscreen platform: the line drawn on the Plane View
// and the Relief View through 描画 > 断面図, its keys, the Profile window's
// graph, markers, copy and Save Picture.

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/maps/set_range_dialog.h"
#include "app/dialogs/profile/profile_value_dialog.h"
#include "app/dialogs/terrain/viewshed_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/plane_map_view.h"
#include "app/views/profile_view.h"
#include "app/views/relief_view.h"
#include "commands/files/files_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/masks/masks_menu.h"
#include "commands/profile/profile_commands.h"
#include "commands/profile/profile_menu.h"
#include "commands/terrain/terrain_menu.h"
#include "commands/terrain/viewshed_layer.h"
#include "commands/views3d/views3d_menu.h"
#include "imageio/image_io.h"
#include "imageio/terrain_pictures.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;
using tessel2::testing::closeMessage;
using tessel2::testing::ModalAnswer;

namespace {

// Drives the main window with menu actions, clicks and keys, and checks the outcome against
// profiles taken afresh from the same state. A test starts a line on a map view, then reads it
// back from the view's line tool or from the Profile window's document. Answers to modal dialogs
// are handed over before the action or click that opens them, since that call does not return
// while a dialog is up. What follows the pointer is mostly waited for with the QTRY macros,
// because it may arrive only through the event loop.
ModalAnswer grayRange() {
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmSetRange*>(modal);
        QVERIFY(dialog);
        dialog->edtSetMin->setText("80");
        dialog->edtSetMax->setText("200");
        dialog->btnOk->click();
    };
}

}  // namespace

// The form is a member, not a local, so that cleanup can still close it when a failed check
// returns early from a test.
class ProfileViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Lives as long as the test object, so files written by one test stay for the later ones;
    // hill.ts2 is simply written again.
    QTemporaryDir dir;

    // Null when no such window is open, which the tests use to check that it is gone. Looked up
    // anew on each call, because Esc can close the window and leave a kept pointer dangling.
    TfrmProfile* profileWindow() const { return qobject_cast<TfrmProfile*>(form->view(ViewKind::Profile)); }

    // The hill of 40 x 30 cells over 8 x 6 km: a map of 800 x 600 pixels.
    void openHill() {
        const QString path = dir.filePath("hill.ts2");
        testing::writeGridFile(path.toStdString(), 40, 30, testing::hill, "標高", 8, 6);
        answerModals({chooseFile(path)});
        form->action(menu::FileOpenItem)->trigger();
        // A failing check returns from this helper only and not from the test that called it, so
        // the callers check the view they get for themselves.
        QVERIFY(form->dataView());
    }
    // The gray range dialog comes up inside trigger(), so its answer is in place first. Null if
    // the view did not open.
    TfrmPlaneMap* openPlaneView() {
        openHill();
        answerModals({grayRange()});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        return qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
    }
    static void click(QWidget* picture, QPoint at) { QTest::mouseClick(picture, Qt::LeftButton, {}, at); }
    static void key(QWidget* picture, Qt::Key k) { QTest::keyClick(picture, k); }
    // The items of the picture's right-click menu, closed then (none: no menu came up).
    static QStringList popupItems(QWidget* picture, QPoint at) {
        // The timer is started before the event is sent: a menu that runs its own event loop holds
        // up sendEvent, and the timer then fires inside that loop, reads the items and closes the
        // menu. If no menu comes up, sendEvent returns at once and the local timer is destroyed
        // unfired, which leaves the list empty.
        QStringList items;
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (const QAction* action : menu->actions())
                if (!action->isSeparator()) items << action->text();
            menu->close();
        });
        answer.start(0);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, picture->mapToGlobal(at));
        QApplication::sendEvent(picture, &request);
        return items;
    }
    // The pointer moved over a picture, whatever window lies over it on the screen.
    static void moveOver(QWidget* picture, QPoint at) {
        // No button is held, so this is a hover and not a drag. The event goes straight to the
        // widget, and its handler has run by the time sendEvent returns.
        QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
    }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
    }
    // Qt Test calls this before each test and cleanup after it, even after a failure, so that no
    // line, window or pending pick carries over.
    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
    }
    void cleanup() { testing::closeMainForm(form); }

    void aLineDrawnOnThePlaneViewOpensItsProfile() {
        // Checked before a map is open: with no view to draw on, the command has to be disabled.
        QVERIFY(!form->action(menu::DrawProfileItem)->isEnabled());
        TfrmPlaneMap* view = openPlaneView();
        QVERIFY(view);
        QVERIFY(form->action(menu::DrawProfileItem)->isEnabled());
        form->action(menu::DrawProfileItem)->trigger();
        ProfileLineTool& tool = view->profileLineTool();
        QVERIFY(tool.drawing());
        QWidget* picture = view->imgPlaneMap;
        click(picture, {100, 100});
        click(picture, {500, 300});
        click(picture, {700, 80});
        QCOMPARE(tool.vertices().size(), 3u);
        key(picture, Qt::Key_Backspace);  // the last vertex taken back
        QCOMPARE(tool.vertices().size(), 2u);
        // Takes the place of the vertex removed by Backspace, so the finished line has three
        // vertices and (700, 80) is not among them.
        click(picture, {400, 550});
        key(picture, Qt::Key_Return);
        QVERIFY(!tool.drawing());

        TfrmProfile* window = profileWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("断面図"));
        QCOMPARE(window->size(), QSize(ProfileGraphWidth, ProfileGraphHeight));
        QVERIFY(form->state().ProfileOpen);
        // The vertices are the pixels' middles, 100 pixels a km.
        const std::vector<PointKm> expected = {{1.005, 1.005}, {5.005, 3.005}, {4.005, 5.505}};
        // A click at pixel 100 stands for (100 + 0.5) / 100 = 1.005 km, and one at 550 for 5.505
        // km. The comparison allows for rounding in floating point only.
        const std::vector<PointKm>& line = window->document().line.vertices;
        QCOMPARE(line.size(), expected.size());
        for (size_t i = 0; i < line.size(); ++i) {
            QVERIFY(std::abs(line[i].x - expected[i].x) < 1e-9);
            QVERIFY(std::abs(line[i].y - expected[i].y) < 1e-9);
        }
        // The expected profile is computed from the state along the window's own line, so the
        // picture, the copied table and the saved file are all held against one independent
        // result.
        const ProfileDocument d = takeDatasetProfile(form->state(), window->document().line);
        QCOMPARE(fromQImage(window->imgProfile->pixmap().toImage()), drawProfileGraph(d.profile, d.graph));

        // While the window is active its table is copied and its picture saved.
        QVERIFY(form->action(menu::CopyItem)->isEnabled());
        QVERIFY(form->action(menu::FileSavePicItem)->isEnabled());
        form->action(menu::CopyItem)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), profileDocumentTable(d, TableFormat::Tabs));
        const QString saved = dir.filePath("profile.png");
        answerModals({chooseFile(saved)});
        form->action(menu::FileSavePicItem)->trigger();
        QCOMPARE(readImage(saved.toStdString()), drawProfileGraph(d.profile, d.graph));
    }

    void escapeCancelsAndADoubleClickEnds() {
        TfrmPlaneMap* view = openPlaneView();
        QVERIFY(view);
        QWidget* picture = view->imgPlaneMap;
        form->action(menu::DrawProfileItem)->trigger();
        click(picture, {100, 100});
        click(picture, {300, 100});
        // Two vertices are already enough for a line, so this shows that Esc discards even one
        // that could have been ended.
        key(picture, Qt::Key_Escape);
        QVERIFY(!view->profileLineTool().drawing());
        QVERIFY(!profileWindow());

        // Enter and a double click on one vertex do not end a line.
        form->action(menu::DrawProfileItem)->trigger();
        click(picture, {100, 100});
        key(picture, Qt::Key_Enter);
        // A double click also delivers ordinary presses at the same pixel. They must not add a
        // vertex on top of the one already there, or the line would count as having two and end
        // here.
        QTest::mouseDClick(picture, Qt::LeftButton, {}, {100, 100});
        QVERIFY(view->profileLineTool().drawing());
        click(picture, {300, 200});
        QTest::mouseDClick(picture, Qt::LeftButton, {}, {300, 200});
        QVERIFY(profileWindow());
        // Four clicks or double clicks at two places give two vertices: the repeated ones at (100,
        // 100) and (300, 200) add none.
        QCOMPARE(profileWindow()->document().line.vertices.size(), 2u);
    }

    void theGraphFollowsTheLineWhileItIsDrawn() {
        TfrmPlaneMap* view = openPlaneView();
        QVERIFY(view);
        QWidget* picture = view->imgPlaneMap;
        // The picture expected for a line given by its vertices alone, with the line's other
        // settings left empty as they are for a newly drawn one.
        const auto graphOf = [&](std::vector<PointKm> line) {
            const ProfileDocument d = takeDatasetProfile(form->state(), {std::move(line), {}, {}});
            return drawProfileGraph(d.profile, d.graph);
        };
        // Dereferences the window unchecked, so it may be called only while a Profile window is
        // open.
        const auto shown = [&] { return fromQImage(profileWindow()->imgProfile->pixmap().toImage()); };
        const ProfileLineTool& tool = view->profileLineTool();
        // The first line: a window opens on the line so far, the map keeps the keyboard.
        form->action(menu::DrawProfileItem)->trigger();
        click(picture, {100, 100});
        moveOver(picture, {500, 300});
        QVERIFY(profileWindow());
        // If the new window took the activation, the keys that end or cancel the line would no
        // longer belong to the map.
        QCOMPARE(form->mdiArea()->activeSubWindow(), view->subWindow());
        // The line so far is the one clicked vertex plus the place under the pointer, which is not
        // a vertex yet.
        QTRY_COMPARE(shown(), graphOf({tool.vertices()[0], tool.placeAt({500, 300})}));
        key(picture, Qt::Key_Escape);  // it goes with the line
        QTRY_VERIFY(!profileWindow());
        QVERIFY(!form->state().ProfileOpen);

        // A window already open follows the new line and shows its own again on Esc.
        form->action(menu::DrawProfileItem)->trigger();
        click(picture, {100, 100});
        click(picture, {500, 300});
        key(picture, Qt::Key_Return);
        QVERIFY(profileWindow());
        // Kept as the picture to come back to, since the window's contents are replaced while the
        // second line is drawn.
        const RgbImage first = shown();
        // Ending a line leaves the Profile window active, so the map is brought forward again
        // before the next line is begun on it.
        form->mdiArea()->setActiveSubWindow(view->subWindow());
        form->action(menu::DrawProfileItem)->trigger();
        click(picture, {200, 500});
        moveOver(picture, {700, 100});
        QTRY_COMPARE(shown(), graphOf({tool.placeAt({200, 500}), tool.placeAt({700, 100})}));
        key(picture, Qt::Key_Escape);
        // Unlike the window opened by the first line, this one was there before the drawing began,
        // so cancelling must not close it.
        QVERIFY(profileWindow());
        QTRY_COMPARE(shown(), first);
    }

    void theMarkersFollowThePointerBothWays() {
        TfrmPlaneMap* view = openPlaneView();
        QVERIFY(view);
        QWidget* picture = view->imgPlaneMap;
        form->action(menu::DrawProfileItem)->trigger();
        click(picture, {100, 300});
        click(picture, {700, 300});
        key(picture, Qt::Key_Return);
        TfrmProfile* window = profileWindow();
        QVERIFY(window);
        // Over the map near the line: the graph marks the distance there.
        moveOver(picture, {400, 304});
        QTRY_VERIFY(window->marker().has_value());
        // The line starts at 1.005 km and runs level, so pixel 400, at 4.005 km, lies 3 km along
        // it: 3000 m. The pointer is 4 pixels below the line and still counts as near; the next
        // move, 100 pixels below, clears the marker.
        QVERIFY2(std::abs(*window->marker() - 3000) <= 25, qPrintable(QString::number(*window->marker())));
        moveOver(picture, {400, 400});
        QTRY_VERIFY(!window->marker().has_value());
        // Over the graph: the place at the distance under the pointer.
        const ProfileGraph graph = profileGraph(window->document().profile, window->document().graph);
        // Cutting the position to a whole pixel moves the distance slightly off 1500 m, so the
        // place is worked out from the marker the window reports. It should be near 1.005 + 1.5 =
        // 2.505 km, with 20 m allowed for the pixel, while y stays exact on a level line.
        const int px = static_cast<int>(graph.x(1500));
        moveOver(window->imgProfile, {px, 200});
        QTRY_VERIFY(window->marker().has_value());
        const auto place = profilePlaceAt(window->document().profile, *window->marker());
        QVERIFY(place && std::abs(place->x - 2.505) < 0.02 && std::abs(place->y - 3.005) < 1e-9);
        QCOMPARE(view->profileLineTool().marker(), place);
    }

    void theReliefsLightStaysWhileALineIsDrawn() {
        openHill();
        answerModals({testing::magnification("1"), testing::lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        auto* view = qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView));
        QVERIFY(view);
        QVERIFY(form->action(menu::DrawProfileItem)->isEnabled());
        const std::string light = view->statusText();
        form->action(menu::DrawProfileItem)->trigger();
        QWidget* picture = view->imgRelief;
        // A press, drag and release rather than a plain click: while a line is drawn the drag must
        // neither turn the light nor draw a frame. It adds a single vertex, so the click after it
        // makes two.
        QTest::mousePress(picture, Qt::LeftButton, {}, {100, 100});
        QTest::mouseMove(picture, {400, 300});
        QTest::mouseRelease(picture, Qt::LeftButton, {}, {400, 300});
        click(picture, {600, 500});
        key(picture, Qt::Key_Return);
        QCOMPARE(view->statusText(), light);
        QCOMPARE(view->framesDrawn(), 0);
        QVERIFY(profileWindow());
        QCOMPARE(profileWindow()->document().line.vertices.size(), 2u);
    }

    // The Relief View's left button and right-click menu are shared with
    // 可視域 and 展望図: a point asked for in the middle of a line takes the
    // next click, and the line goes on after it; a line begun drops a point
    // still asked for. While a line is drawn no menu comes up.
    void aPointAskedForTakesTheClickFromALine() {
        openHill();
        answerModals({testing::magnification("1"), testing::lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        auto* view = qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView));
        QVERIFY(view);
        QWidget* picture = view->imgRelief;
        const QStringList menuItems = {"可視域(&V)…", "展望図(&A)…", "断面図(&X)"};
        // The list before any viewshed exists; once one has been computed, the same menu also
        // offers to save it.
        QCOMPARE(popupItems(picture, {100, 100}), menuItems);

        form->action(menu::DrawProfileItem)->trigger();
        const ProfileLineTool& tool = view->profileLineTool();
        click(picture, {100, 100});
        QCOMPARE(popupItems(picture, {200, 200}), QStringList());
        QString prompt, saveMessage;
        answerModals({closeMessage(&prompt)});
        form->action(menu::DrawViewshedItem)->trigger();
        QCOMPARE(form->session().Pick, PointPick::Viewshed);
        // Answers for the windows that the next click brings up, in their order: the viewshed
        // dialog, accepted with its values unchanged, comes first.
        answerModals({[](QWidget* modal) {
                          auto* dialog = qobject_cast<TdlgViewshed*>(modal);
                          QVERIFY(dialog);
                          dialog->btnOk->click();
                      },
                      closeMessage(&saveMessage), [](QWidget* modal) { QVERIFY(qobject_cast<QDialog*>(modal)); }});
        click(picture, {290, 290});
        QTRY_VERIFY(view->viewshed());
        // At 20 pixels a cell, pixel 290 falls in the cell covering 280 to 299, which is the 15th
        // counted from 1 in both directions.
        QCOMPARE(view->viewshed()->observer(), (GridCell{15, 15}));
        QVERIFY(tool.drawing());
        // Still only the first vertex: the click at (290, 290) went to the viewshed and was not
        // added to the line as well.
        QCOMPARE(tool.vertices(), std::vector<PointKm>{tool.placeAt({100, 100})});
        click(picture, {600, 500});
        key(picture, Qt::Key_Return);
        QVERIFY(!tool.drawing());
        QVERIFY(profileWindow());
        QCOMPARE(profileWindow()->document().line.vertices,
                 (std::vector<PointKm>{tool.placeAt({100, 100}), tool.placeAt({600, 500})}));
        QCOMPARE(popupItems(picture, {100, 100}), menuItems + QStringList{"可視域を保存(&S)…"});

        form->mdiArea()->setActiveSubWindow(view->subWindow());
        // The opposite order: a point is asked for first, and beginning a line then resets the
        // pick, so the next click belongs to the line.
        answerModals({closeMessage(&prompt)});
        form->action(menu::DrawPanoramaItem)->trigger();
        QCOMPARE(form->session().Pick, PointPick::Panorama);
        form->action(menu::DrawProfileItem)->trigger();
        QCOMPARE(form->session().Pick, PointPick::None);
        QVERIFY(tool.drawing());
    }

    void theWindowsMenuSetsTheExaggeration() {
        TfrmPlaneMap* view = openPlaneView();
        QVERIFY(view);
        form->action(menu::DrawProfileItem)->trigger();
        click(view->imgPlaneMap, {100, 300});
        click(view->imgPlaneMap, {700, 300});
        key(view->imgPlaneMap, Qt::Key_Return);
        QVERIFY(profileWindow());
        answerModals({[](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgProfileValue*>(modal);
            QVERIFY(dialog);
            // A new line has no exaggeration of its own, which the dialog shows as 自動; entering a
            // number stores that value in the line.
            QCOMPARE(dialog->edtValue->text(), QString("自動"));
            dialog->edtValue->setText("1");
            dialog->btnOk->click();
        }});
        form->run(ProfileExaggerationClick);
        QCOMPARE(profileWindow()->document().line.exaggeration, std::optional<double>(1));
    }
};

// Supplies main() and the application object that initTestCase sets up. The moc output is included
// after it because a Q_OBJECT class defined in a .cpp file has no header through which its
// meta-object code could be built.
QTEST_MAIN(ProfileViewTest)
#include "profile_view_test.moc"
