// The dialogs and windows that answer a command can be answered from the
// keyboard alone.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/maps/missing_dialog.h"
#include "app/dialogs/views3d/set_viewpoint_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "commands/views3d/views3d_menu.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"

using namespace tessel2;

namespace {

// Keys pressed where the window's focus is, one after the other.
void press(QWidget* window, const QList<QKeyCombination>& keys) {
    for (const QKeyCombination key : keys) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
}

// The pointer at a point of a window, as the window system reports it (the
// corner too: QTest takes the point (0, 0) for the middle).
void mouse(QWidget* window, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

QList<QKeyCombination> times(int count, QKeyCombination key) { return QList<QKeyCombination>(count, key); }

// A light or eye picked in a window, and what it drew.
struct Picked {
    QPoint at;       // the middle of the keys' mark when Return was pressed
    QString status;  // the status line then
    TVector3 light, eye;
    float focalLength = 0;
    RgbImage picture;
};

bool sameVector(TVector3 a, TVector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    QTemporaryDir dir;

    TfrmRelief* reliefView() const { return qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView)); }
    TfrmSurface* surfaceView() const { return qobject_cast<TfrmSurface*>(form->view(ViewKind::SurfaceView)); }

    // The hill of 40 x 30 cells on 10 x 10 km: the small map spans 150..249 on both axes.
    void openHill() {
        const QString path = dir.filePath("hill.ts2");
        testing::writeGridFile(path.toStdString(), 40, 30, testing::hill);
        form->openFile(path);
        QVERIFY(form->dataView());
    }

    // Keys in the window of a light or an eye, and where its mark and the
    // status line were at each Return.
    testing::ModalAnswer keys(const QList<QKeyCombination>& pressed, Picked& picked) {
        return [this, &pressed, &picked](QWidget* modal) {
            QVERIFY(qobject_cast<TfrmSetViewpoint2*>(modal));
            for (const QKeyCombination key : pressed) {
                if (key.key() == Qt::Key_Return) {
                    const QWidget* mark = modal->findChild<QWidget*>("shpKeyMark");
                    picked.at = mark && mark->isVisible() ? mark->geometry().center() : QPoint(-1, -1);
                    picked.status = form->statusLabel()->text();
                }
                press(modal, {key});
            }
        };
    }

    // A dialog answered by Return: it takes what it proposes.
    static testing::ModalAnswer returnKey() {
        return [](QWidget* modal) { press(modal, {Qt::Key_Return}); };
    }

    Picked result() const {
        const AppState& s = form->state();
        Picked picked{{}, {}, s.LightVector, s.Viewpoint, s.FocalLength, {}};
        if (reliefView()) picked.picture = testing::shown(reliefView()->imgRelief);
        if (surfaceView()) picked.picture = testing::shown(surfaceView()->imgSurface);
        return picked;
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

    void theMissingValueQuestionIsAnsweredByKeys() {
        const struct {
            const char* name;
            QList<QKeyCombination> keys;
            bool yes;
        } cases[] = {
            {"Return takes いいえ", {Qt::Key_Return}, false},
            {"Esc answers as OK", {Qt::Key_Escape}, false},
            {"Up chooses はい", {Qt::Key_Up, Qt::Key_Return}, true},
            {"Left chooses はい", {Qt::Key_Left, Qt::Key_Return}, true},
            {"and Esc keeps the choice", {Qt::Key_Up, Qt::Key_Escape}, true},
            {"Down goes back to いいえ", {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}, false},
            {"Right too", {Qt::Key_Up, Qt::Key_Right, Qt::Key_Escape}, false},
            {"Tab goes to OK", {Qt::Key_Tab, Qt::Key_Space}, false},
            {"Tab to OK and back to the choice",
             {Qt::Key_Up, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return},
             false},
            {"Shift+Tab from OK to the choice",
             {Qt::Key_Tab, Qt::SHIFT | Qt::Key_Tab, Qt::Key_Up, Qt::Key_Return},
             true},
        };
        for (const auto& c : cases) {
            QString focusAtStart, focusAfterTab;
            bool stayedOpen = false;
            testing::answerNextModal([&](QWidget* modal) {
                auto* dialog = qobject_cast<TfrmMissing*>(modal);
                QVERIFY(dialog);
                focusAtStart = dialog->focusWidget() ? dialog->focusWidget()->objectName() : "";
                press(dialog, c.keys);
                stayedOpen = dialog->isVisible();
                if (stayedOpen) dialog->done(QDialog::Rejected);
            });
            const bool yes = form->ui().askNegativeAsMissing();
            QVERIFY2(!stayedOpen, c.name);
            QCOMPARE(focusAtStart, QString("rbNo"));
            QVERIFY2(yes == c.yes, c.name);
        }
        // Tab from the choice lands on OK, and from OK on the choice, never
        // on the button not chosen.
        QStringList stops;
        testing::answerNextModal([&](QWidget* modal) {
            for (int i = 0; i < 4; ++i) {
                press(modal, {Qt::Key_Tab});
                stops << modal->focusWidget()->objectName();
            }
            press(modal, {Qt::Key_Escape});
        });
        form->ui().askNegativeAsMissing();
        QCOMPARE(stops, (QStringList{"btnOk", "rbNo", "btnOk", "rbNo"}));
    }

    void theReliefsLightIsPickedByKeysAsByAClickThere() {
        openHill();
        const QKeyCombination left = Qt::Key_Left, up = Qt::Key_Up, right = Qt::Key_Right, down = Qt::Key_Down;
        const QKeyCombination shiftLeft = Qt::SHIFT | Qt::Key_Left, shiftUp = Qt::SHIFT | Qt::Key_Up,
                              shiftRight = Qt::SHIFT | Qt::Key_Right, shiftDown = Qt::SHIFT | Qt::Key_Down;
        const QKeyCombination enter = Qt::Key_Return;
        const struct {
            const char* name;
            QList<QKeyCombination> keys;
            QPoint at;
        } cases[] = {
            // It starts where the light comes from the north-west, 45 degrees up.
            {"at once", {enter}, {129, 129}},
            {"a pixel a press, ten with Shift",
             {shiftLeft, shiftLeft, left, up, right, right, down, down, enter},
             {110, 130}},
            {"no further than the window's corner", times(15, shiftUp) + times(15, shiftLeft) + QList{enter}, {0, 0}},
            {"nor the opposite one", times(30, shiftRight) + times(30, shiftDown) + QList{enter}, {399, 399}},
            // Over the map a click does nothing, and so does Return.
            {"not over the map",
             times(5, shiftDown) + times(7, shiftRight) + QList{enter} + times(6, shiftUp) + QList{enter},
             {199, 119}},
        };
        for (const auto& c : cases) {
            Picked byKeys;
            testing::answerModals({returnKey(), keys(c.keys, byKeys)});
            form->action(menu::DrawReliefNormalItem)->trigger();
            QVERIFY2(reliefView(), c.name);
            QCOMPARE(byKeys.at, c.at);
            const Picked keysDrew = result();

            QString hovered;
            testing::answerModals({testing::magnification("1"), [&](QWidget* modal) {
                                       mouse(modal, QEvent::MouseMove, c.at);
                                       hovered = form->statusLabel()->text();
                                       mouse(modal, QEvent::MouseButtonPress, c.at);
                                       mouse(modal, QEvent::MouseButtonRelease, c.at);
                                   }});
            form->action(menu::DrawReliefNormalItem)->trigger();
            const Picked clickDrew = result();
            QVERIFY2(sameVector(keysDrew.light, clickDrew.light), c.name);
            QVERIFY2(keysDrew.picture == clickDrew.picture, c.name);
            // The line told the light before Return, as it does under the pointer.
            if (c.keys.size() > 1) QCOMPARE(byKeys.status, hovered);
        }
    }

    void theSurfacesEyeAndLightArePickedByKeysAsByClicksThere() {
        openHill();
        // The eye starts south of the region; once it is put, the light
        // starts from the north-west.
        const QList<QKeyCombination> eyeThenLight = QList<QKeyCombination>{Qt::Key_Left, Qt::Key_Return} +
                                                    times(20, Qt::SHIFT | Qt::Key_Right) +
                                                    QList<QKeyCombination>{Qt::Key_Return};
        Picked byKeys;
        testing::answerModals({returnKey(), [&](QWidget* modal) {
                                   testing::answerModals({returnKey()});  // the eye height and angle it proposes
                                   keys(eyeThenLight, byKeys)(modal);
                               }});
        form->action(menu::DrawSurface2Item)->trigger();
        QVERIFY(surfaceView());
        QCOMPARE(byKeys.at, QPoint(329, 129));
        const Picked keysDrew = result();

        testing::answerModals(
            {testing::magnification("1"), testing::viewpointClicks({199, 300}, testing::angle("35"), {329, 129})});
        form->action(menu::DrawSurface2Item)->trigger();
        const Picked clickDrew = result();
        QVERIFY(sameVector(keysDrew.eye, clickDrew.eye));
        QVERIFY(sameVector(keysDrew.light, clickDrew.light));
        QCOMPARE(keysDrew.focalLength, 35.0f);
        QVERIFY(keysDrew.picture == clickDrew.picture);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
