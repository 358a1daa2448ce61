// The program's start and its last guard, with the program's own QApplication.

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <stdexcept>

#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/frame/splash.h"
#include "window_test_support.h"

using namespace tessel2;

namespace {

// An object whose event handler fails in a way no command catches.
class Failing : public QObject {
public:
    // Other events go to QObject as usual, so the object fails just when the test sends it
    // QEvent::User.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) throw std::runtime_error("boom");
        return QObject::event(event);
    }
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function: an answer left over means that a message box the test
    // expected did not appear.
    void cleanup() { QCOMPARE(testing::dropUnusedModalAnswers(), 0); }

    void anEscapedErrorIsShownAndTheProgramGoesOn() {
        Failing failing;
        QString text;
        // Prepared before the event is sent, because the modal box appears inside sendEvent, which
        // does not return until the box is closed.
        testing::answerNextModal([&text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("Tessel2d"));
            // Copied before the click, which closes the box.
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QEvent event(QEvent::User);
        // That the call returns at all shows that the exception was caught on the way; false says
        // the event was not handled.
        QCOMPARE(QCoreApplication::sendEvent(&failing, &event), false);
        QVERIFY2(text.contains("boom"), qPrintable(text));
        QCOMPARE(QApplication::applicationName(), QString("Tessel2d"));
    }

    void theSplashShowsThePictureThenTheMainWindow() {
        TMainForm form;
        TfrmStartUp splash;
        QCOMPARE(splash.size(), QSize(640, 400));
        const auto* picture = splash.findChild<QLabel*>();
        QVERIFY(picture);
        QCOMPARE(picture->pixmap().size(), QSize(640, 400));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        bool shownFromTheSplash = false;
        QElapsedTimer clock;
        clock.start();
        // The callback notes whether the splash is still visible at the moment the main window is
        // shown, so that no gap appears between the two.
        splash.run(300, [&] {
            shownFromTheSplash = splash.isVisible();
            form.show();
        });
        // A lower bound alone, so a slow machine cannot make it fail.
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY(shownFromTheSplash);
        QVERIFY(!splash.isVisible());
        QVERIFY(form.isVisible());
        // The main window fills the work area from its top left corner.
        QTRY_COMPARE(form.frameGeometry(), form.screen()->availableGeometry());
        QCOMPARE(form.windowTitle(), QString("Tessel2"));
    }
};

int main(int argc, char** argv) {
    // main is written out because QTEST_MAIN would create a plain QApplication, without the guard
    // under test.
    Tessel2Application application(argc, argv);
    initialiseApplication(application);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
