#pragma once

#include <QApplication>
#include <string>

namespace tessel2 {

// The program's QApplication. Every command already shows its own errors
// (runCommand); this is the last guard: an exception that escapes any event
// handler is shown in the error box and the program goes on.
class Tessel2Application : public QApplication {
public:
    Tessel2Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// What every part of the program needs before the first window: the
// application title, the pictures, the font names, Qt's own texts in Japanese.
void initialiseApplication(QApplication& application);

// The sample dataset the program ships: where an installation puts it beside
// the program (share/tessel2/samples), else the source tree's samples folder.
std::string sampleDatasetPath();
// The first page of the user's guide: where an installation puts it beside the
// program (share/doc/tessel2/guide), else where the build made it; where the
// installation would put it when neither is there.
std::string userGuidePath();

}  // namespace tessel2
