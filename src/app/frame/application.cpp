/*
 * Sets up the running application, catches exceptions that leave event handlers, and finds the
 * guide and the sample dataset. Both path functions build on the program's own folder, which Qt
 * knows once the application object exists, so construct that first.
 */
#include "app/frame/application.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "app/dialogs/dialog_support.h"
#include "app/dialogs/dialog_widths.h"
#include "app/frame/fonts.h"
#include "commands/frame/session.h"

// Q_INIT_RESOURCE declares a function, which has to be in the global namespace, so this wrapper
// stays outside tessel2.
static void initialiseResources() { Q_INIT_RESOURCE(tessel2); }

namespace tessel2 {

Tessel2Application::Tessel2Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Tessel2Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showMessageBox(nullptr, QString("予期しないエラーが発生しました: ") + QString::fromUtf8(e.what()),
                       QMessageBox::Critical);
    } catch (...) {
        showMessageBox(nullptr, "予期しないエラーが発生しました。", QMessageBox::Critical);
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

void initialiseApplication(QApplication& application) {
    initialiseResources();
    QApplication::setApplicationName(ApplicationTitle);
    // The desktop shows the window with the menu entry's name and icon.
    QGuiApplication::setDesktopFileName("tessel2");
    installFontSubstitutions();
    QApplication::setFont(windowFont(ProportionalFontName, 12));
    fitDialogsAsTheyShow(application);
    // The buttons and file dialogs of Qt itself speak Japanese too.
    auto* translator = new QTranslator(&application);
    // Looks for qtbase_ja_JP before the shorter qtbase_ja. When neither loads, Qt keeps its
    // built-in texts, and the translator is freed with the application.
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

std::string userGuidePath() {
    const QString installed =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(TESSEL2_GUIDE_INSTALLED "/index.html"));
    const QString built = TESSEL2_GUIDE_BUILT "/index.html";
    // The built copy wins in one case only: the installed page is missing and the built one
    // exists.
    return (QFileInfo::exists(installed) || !QFileInfo::exists(built) ? installed : built).toStdString();
}

std::string sampleDatasetPath() {
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(TESSEL2_SAMPLE_INSTALLED "/volcano.ts2");
    // The fallback is returned without a test, so a caller can receive a path where no file
    // exists.
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed).toStdString()
                                        : std::string(TESSEL2_SAMPLE_BUILT "/volcano.ts2");
}

}  // namespace tessel2
