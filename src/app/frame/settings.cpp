/*
 * Reads and writes the kept values through one QSettings object, with no copy beside it. A
 * dialog's folder is stored twice, under a key made from its filter's patterns and under a shared
 * one, which answers when the filter's own folder is missing or gone.
 */
#include "app/frame/settings.h"

#include <QDir>

#include "app/frame/qt_strings.h"

namespace tessel2 {

namespace {

constexpr const char* RecentFilesKey = "RecentFiles";
constexpr const char* LastFolderKey = "FileDialogs/last";
constexpr const char* GeometryKey = "MainWindow/geometry";

// A filter's patterns as a key: "Tessel2ﾌｧｲﾙ(*ts2)|*ts2" keeps "ts2", "*.*" "all".
QString folderKey(const std::string& filter) {
    // Takes the text between the first and second bar, so only the first file type of a filter
    // counts: "Data|*.xml;*.zip" gives "*.xml;*.zip" and then "xml_zip". Without a bar it is
    // empty, which ends as "all".
    const QString patterns = qs(filter).section('|', 1);
    QString key;
    for (const QChar c : patterns.toLower())
        if (c.isLetterOrNumber()) key += c;
        else if (c == ';' || c == ' ') key += '_';
    return "FileDialogs/" + (key.isEmpty() ? QString("all") : key);
}

QString existingFolder(const QVariant& value) {
    const QString folder = value.toString();
    // The empty name is ruled out first because QDir takes it for the current directory, which
    // would pass as existing.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

}  // namespace

ProgramSettings::ProgramSettings() : settings_("Tessel2", "tessel2") {}

std::vector<std::string> ProgramSettings::recentFiles() const {
    std::vector<std::string> files;
    for (const QString& file : settings_.value(RecentFilesKey).toStringList()) files.push_back(file.toStdString());
    return files;
}

void ProgramSettings::setRecentFiles(const std::vector<std::string>& files) {
    QStringList list;
    for (const std::string& file : files) list << qs(file);
    settings_.setValue(RecentFilesKey, list);
}

QString ProgramSettings::dialogFolder(const std::string& filter) const {
    const QString own = existingFolder(settings_.value(folderKey(filter)));
    return own.isEmpty() ? existingFolder(settings_.value(LastFolderKey)) : own;
}

void ProgramSettings::setDialogFolder(const std::string& filter, const QString& folder) {
    settings_.setValue(folderKey(filter), folder);
    settings_.setValue(LastFolderKey, folder);
}

QByteArray ProgramSettings::mainWindowGeometry() const { return settings_.value(GeometryKey).toByteArray(); }

void ProgramSettings::setMainWindowGeometry(const QByteArray& geometry) { settings_.setValue(GeometryKey, geometry); }

}  // namespace tessel2
