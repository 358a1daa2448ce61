#pragma once

#include <QSettings>
#include <QString>
#include <string>
#include <vector>

namespace tessel2 {

// What the program keeps between runs, in ~/.config/Tessel2/tessel2.conf (the
// freedesktop.org place; XDG_CONFIG_HOME moves it): the recent files, the
// last folder of each file dialog, the main window's place and size.
class ProgramSettings {
public:
    ProgramSettings();

    std::vector<std::string> recentFiles() const;
    void setRecentFiles(const std::vector<std::string>& files);

    // The folder a file dialog with this filter ("description|pattern") was
    // last left in; the one any dialog was last left in for a filter not
    // used before; empty when there is none or it has gone away.
    QString dialogFolder(const std::string& filter) const;
    void setDialogFolder(const std::string& filter, const QString& folder);

    QByteArray mainWindowGeometry() const;
    void setMainWindowGeometry(const QByteArray& geometry);

private:
    mutable QSettings settings_;
};

}  // namespace tessel2
