// Linked into every window test: the program's settings (QSettings under
// XDG_CONFIG_HOME) and its recovery files (under XDG_STATE_HOME) go to a
// folder of the test's own, made when the test starts and removed when it
// ends, never to the user's ~/.config and ~/.local/state.

#include <QTemporaryDir>
#include <QtGlobal>

namespace {

struct TemporarySettings {
    QTemporaryDir folder;
    TemporarySettings() {
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
        qputenv("XDG_STATE_HOME", (folder.path() + "/state").toLocal8Bit());
    }
};

const TemporarySettings settings;

}  // namespace
