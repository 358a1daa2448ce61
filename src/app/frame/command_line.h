#pragma once

#include <QString>
#include <QStringList>

namespace tessel2 {

// The program's command line: tessel2 [--version] [--help] [FILE]. FILE
// opens as File > 開く or its import opens it; "--" ends the options, so that
// a FILE may begin with "-".
struct CommandLine {
    bool version = false;
    bool help = false;
    QString file;   // empty: start without a dataset
    QString error;  // what is wrong with the line; empty when nothing is
};

// The arguments after the program's name. Qt's own options (-platform, ...)
// are taken out by QApplication before the line is read for FILE; --version
// and --help are looked for first, before Qt starts, since they need no display.
CommandLine parseCommandLine(const QStringList& arguments);

QString usageText();
QString versionText();

}  // namespace tessel2
