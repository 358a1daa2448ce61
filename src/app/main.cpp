#include <QTimer>
#include <cstdio>

#include "app/frame/application.h"
#include "app/frame/command_line.h"
#include "app/frame/main_form.h"
#include "app/frame/splash.h"

namespace {

void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

}  // namespace

int main(int argc, char** argv) {
    // --version and --help are answered before Qt starts: they need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const tessel2::CommandLine early = tessel2::parseCommandLine(arguments); early.version || early.help) {
        print(stdout, early.version ? tessel2::versionText() : tessel2::usageText());
        return 0;
    }

    tessel2::Tessel2Application application(argc, argv);
    const tessel2::CommandLine line = tessel2::parseCommandLine(QApplication::arguments().mid(1));
    if (!line.error.isEmpty()) {
        print(stderr, "tessel2: " + line.error + "\n" + tessel2::usageText());
        return 2;
    }
    tessel2::initialiseApplication(application);
    tessel2::TMainForm mainForm;
    tessel2::TfrmStartUp splash;
    splash.run(3000, [&mainForm] { mainForm.show(); });
    // What an earlier run left unsaved comes first; a file named then opens after its save question.
    QTimer::singleShot(0, &mainForm, [&mainForm] { mainForm.offerRecovery(); });
    if (!line.file.isEmpty()) QTimer::singleShot(0, &mainForm, [&mainForm, file = line.file] { mainForm.openFile(file); });
    return QApplication::exec();
}
